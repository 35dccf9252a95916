// SPDX-License-Identifier: GPL-3.0-or-later
// Handlers of the clipboard, HF conversion, time range, unit conversion, KML and value table
// commands. Their actions exist with captions and shortcuts; the work is plugged in here as each
// feature arrives.
#include "analysis/ChannelOps.h"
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
    const QImage picture =
        CopyAllPicture(GraphInputOf(false), Panel1->width(), RightPanel->width());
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
    if (SelectedChannel < 0 || SelectedChannel >= Recording.ChannelCount() ||
        !RoomForDerivedChannel())
        return;
    THFEinheitF dlg(this);
    if (Dialogs().run(dlg) != QDialog::Accepted)
        return;
    ShowDerivedChannel(HFConvertChannel(Recording, SelectedChannel, dlg.GetFactor()));
}

void TQUENForm::PowerToFieldClick()
{
    if (SelectedChannel < 0 || SelectedChannel >= Recording.ChannelCount() ||
        !RoomForDerivedChannel())
        return;
    ShowDerivedChannel(PowerToField(Recording, SelectedChannel));
}

bool TQUENForm::RoomForDerivedChannel()
{
    // A file with more channels than the reader takes could be saved but never opened again.
    try
    {
        RequireRoomForChannel(Recording);
        return true;
    }
    catch (const std::exception& e)
    {
        Dialogs().message(this, windowTitle(), QString::fromUtf8(e.what()));
        return false;
    }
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

} // namespace vurodor
