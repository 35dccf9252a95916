// Handlers of the comment, clipboard, edge criteria, time range, channel, KML and value table
// commands. Their actions exist with captions and shortcuts; the work is plugged in here as each
// feature arrives.
#include "ui/viewer/TQUENForm.h"

namespace vurodor
{

void TQUENForm::A_CommentExecute() {}
void TQUENForm::A_DeleteVisibleCommentsExecute() {}
void TQUENForm::K_loeschClick() {}
void TQUENForm::PopupMenuPPopup() {}
void TQUENForm::A_CopyImageExecute() {}
void TQUENForm::A_CopyAllExecute() {}
void TQUENForm::A_CopyHistoExecute() {}
void TQUENForm::A_CopyHistoDateExecute() {}
void TQUENForm::A_FlankenkritExecute() {}
void TQUENForm::A_vonbisExecute() {}
void TQUENForm::A_SettimeExecute() {}
void TQUENForm::A_KDeleteExecute() {}
void TQUENForm::A_KRenameExecute() {}
void TQUENForm::A_KFarbeaendernExecute() {}
void TQUENForm::A_KanaelesummierenExecute() {}
void TQUENForm::A_TeslaGausExecute() {}
void TQUENForm::A_KEinheitExecute() {}
void TQUENForm::A_HFumrechnenExecute() {}
void TQUENForm::PowerToFieldItemClick() {}
void TQUENForm::A_KMLerzeugen2Execute() {}
void TQUENForm::A_WertetabelleExecute() {}

} // namespace vurodor
