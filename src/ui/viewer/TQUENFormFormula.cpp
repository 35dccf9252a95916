// The unit formula command: a new channel derived from the selected one by a free formula.
#include "analysis/UnitFormula.h"
#include "ui/common/DialogSeam.h"
#include "ui/viewer/TEinheitenform.h"
#include "ui/viewer/TQUENForm.h"

namespace vurodor
{

void TQUENForm::A_KEinheitExecute()
{
    if (SelectedChannel < 0 || SelectedChannel >= Recording.ChannelCount() ||
        !RoomForDerivedChannel())
        return;
    const TKanal& source = Recording.Channel(SelectedChannel);
    TEinheitenform dlg(this);
    dlg.Setup(PowerToFieldFormula(), kPowerToFieldUnit,
              {source.MinValue, source.MeanValue, source.MaxValue});
    if (Dialogs().run(dlg) != QDialog::Accepted)
        return;
    ShowDerivedChannel(FormulaChannel(Recording, SelectedChannel, dlg.Formula(), dlg.OutputUnit()));
}

} // namespace vurodor
