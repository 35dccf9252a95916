// Handlers of the comment, clipboard, edge criteria, time range, channel, KML and value table
// commands. Their actions exist with captions and shortcuts; the work is plugged in here as each
// feature arrives.
#include "analysis/HFConvert.h"
#include "render/ClipboardPictures.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/DialogSeam.h"
#include "ui/common/THFEinheitF.h"
#include "ui/viewer/TNeuPaintbox.h"
#include "ui/viewer/TQUENForm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>

namespace vurodor
{

// --- Clipboard ---------------------------------------------------------------------------------

void TQUENForm::A_CopyImageExecute()
{
    if (!GraphPaintbox->Bitmap.isNull())
        QGuiApplication::clipboard()->setImage(GraphPaintbox->Bitmap);
}

void TQUENForm::A_CopyAllExecute()
{
    const BusyCursor busy;
    GraphInput in;
    in.Recording = &Recording;
    in.ChannelVisible = ChannelVisible;
    in.SelectedChannel = SelectedChannel;
    in.EdgeDisplay = A_Edge->isChecked();
    in.OnScreen = false;
    in.WhiteBackground = A_schraffierung->isChecked();
    in.ManualTop = ManualTop;
    in.Locale = QLocale::system();
    const QImage picture = CopyAllPicture(in, Panel1->width(), RightPanel->width());
    if (!picture.isNull())
        QGuiApplication::clipboard()->setImage(picture);
}

void TQUENForm::A_CopyHistoExecute()
{
    GraphInput in;
    in.Recording = &Recording;
    in.ChannelVisible = ChannelVisible;
    in.SelectedChannel = SelectedChannel;
    in.Locale = QLocale::system();
    // With no visible channel the picture is empty, and so is what the clipboard receives.
    QGuiApplication::clipboard()->setImage(
        HistogramPicture(in, Panel1->width(), GraphPaintbox->width(), font()));
}

void TQUENForm::A_CopyHistoDateExecute()
{
    QGuiApplication::clipboard()->setText(
        HistogramDataText(Recording, ChannelVisible, QLocale::system()));
}

// --- High-frequency conversions ------------------------------------------------------------------

void TQUENForm::A_HFumrechnenExecute()
{
    if (SelectedChannel < 0 || SelectedChannel >= Recording.ChannelCount())
        return;
    THFEinheitF dlg(this);
    if (Dialogs().run(dlg) != QDialog::Accepted)
        return;
    ShowDerivedChannel(HFConvertChannel(Recording, SelectedChannel, dlg.GetFactor()));
}

void TQUENForm::PowerToFieldClick()
{
    if (SelectedChannel < 0 || SelectedChannel >= Recording.ChannelCount())
        return;
    ShowDerivedChannel(PowerToField(Recording, SelectedChannel));
}

void TQUENForm::ShowDerivedChannel(int k)
{
    if (k < 0)
        return;
    // The colour and visibility tables end at kMaxChannels; a channel beyond keeps its defaults.
    if (k < kMaxChannels)
    {
        Recording.Channel(k).Color = ChannelColors[static_cast<size_t>(k)];
        ChannelVisible[static_cast<size_t>(k)] = true;
    }
    BuildChannelTree();
    RepaintGraph();
}

// --- Other commands ----------------------------------------------------------------------------

void TQUENForm::A_CommentExecute() {}
void TQUENForm::A_DeleteVisibleCommentsExecute() {}
void TQUENForm::K_loeschClick() {}
void TQUENForm::PopupMenuPPopup() {}
void TQUENForm::A_FlankenkritExecute() {}
void TQUENForm::A_vonbisExecute() {}
void TQUENForm::A_SettimeExecute() {}
void TQUENForm::A_KDeleteExecute() {}
void TQUENForm::A_KRenameExecute() {}
void TQUENForm::A_KFarbeaendernExecute() {}
void TQUENForm::A_KanaelesummierenExecute() {}
void TQUENForm::A_TeslaGausExecute() {}
void TQUENForm::A_KEinheitExecute() {}
void TQUENForm::A_WertetabelleExecute() {}

} // namespace vurodor
