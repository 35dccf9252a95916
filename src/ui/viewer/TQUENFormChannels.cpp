// SPDX-License-Identifier: GPL-3.0-or-later
// Operations on the channels of the viewer: the vector sum of the shown channels, deleting,
// renaming, a temporary colour and the switch of all magnetic channels between nT and mG.
#include "analysis/ChannelOps.h"
#include "render/StatsPanel.h"
#include "text/Texte.h"
#include "ui/common/DialogSeam.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/TInputForm.h"
#include "ui/viewer/TChannelTree.h"
#include "ui/viewer/TQUENForm.h"

#include <QAction>
#include <exception>

namespace vurodor
{

namespace
{

constexpr int kTextQuestion = 17;
constexpr int kTextReallyDelete = 18;
constexpr int kTextChannelName = 19;

// A Qt colour in the model's form 0x00BBGGRR.
uint32_t RefFromColor(const QColor& c)
{
    return static_cast<uint32_t>(c.red()) | static_cast<uint32_t>(c.green()) << 8 |
           static_cast<uint32_t>(c.blue()) << 16;
}

} // namespace

void TQUENForm::A_KanaelesummierenExecute()
{
    std::vector<int> shown;
    for (int i = 0; i < Recording.ChannelCount() && i < kMaxChannels; ++i)
        if (ChannelVisible[static_cast<size_t>(i)])
            shown.push_back(i);
    const int before = Recording.ChannelCount();
    try
    {
        SumChannels(Recording, shown);
    }
    catch (const std::exception& e)
    {
        Dialogs().message(this, windowTitle(), QString::fromUtf8(e.what()));
    }
    // A sum whose statistics failed is there all the same and gets its entry.
    if (Recording.ChannelCount() == before)
        return;
    const auto k = static_cast<size_t>(Recording.ChannelCount() - 1);
    Recording.Channels[k]->Color = ChannelColors[k];
    // Shown only once the user opens its entry.
    ChannelVisible[k] = false;
    BuildChannelTree();
    RepaintGraph();
}

void TQUENForm::A_KDeleteExecute()
{
    const int k = SelectedChannel;
    if (k < 0 || k >= Recording.ChannelCount())
        return;
    QString text = Q(Txt(kTextReallyDelete));
    text.replace(QLatin1String("%0"), Q(Recording.Channel(k).DisplayName()));
    if (Dialogs().question(this, Q(Txt(kTextQuestion)), text, QMessageBox::Yes | QMessageBox::No,
                           QMessageBox::No) != QMessageBox::Yes)
        return;
    const int last = Recording.ChannelCount() - 1;
    Recording.DeleteChannel(k);
    // The last channel moves into the freed place and keeps being shown or hidden as it was; its
    // old place is free, so a channel added later starts hidden.
    const bool lastVisible = last < kMaxChannels && ChannelVisible[static_cast<size_t>(last)];
    if (last < kMaxChannels)
        ChannelVisible[static_cast<size_t>(last)] = false;
    if (k < kMaxChannels)
        ChannelVisible[static_cast<size_t>(k)] = k != last && lastVisible;
    SelectedChannel = -1;
    BuildChannelTree();
    RepaintGraph();
}

void TQUENForm::A_KRenameExecute()
{
    const int k = SelectedChannel;
    if (k < 0 || k >= Recording.ChannelCount())
        return;
    // Cancel leaves the proposal, which is then set as the name all the same.
    QString name = Q(Recording.Channel(k).DisplayName());
    InputText(Q(Txt(kTextChannelName)), Q(Txt(kTextChannelName)), name);
    try
    {
        RenameChannel(Recording, k, name.toStdString());
    }
    catch (const std::exception& e)
    {
        // A name the file cannot hold: said, and the channel keeps its name.
        Dialogs().message(this, windowTitle(), QString::fromUtf8(e.what()));
        return;
    }
    BuildChannelTree();
    RepaintGraph();
}

void TQUENForm::A_KFarbeaendernExecute()
{
    const int k = SelectedChannel;
    if (k < 0 || k >= Recording.ChannelCount())
        return;
    TKanal& channel = Recording.Channel(k);
    const QColor chosen = Dialogs().color(this, ColorFromRef(channel.Color));
    if (!chosen.isValid())
        return;
    // Not stored in the file: the next load gives the colour of the index again.
    channel.Color = RefFromColor(chosen);
    ChannelTree->viewport()->update();
    RepaintGraph();
}

void TQUENForm::A_TeslaGausExecute()
{
    if (SelectedChannel < 0 || SelectedChannel >= Recording.ChannelCount())
        return;
    const bool toMilligauss = A_TeslaGaus->property("Tag").toInt() == 1;
    try
    {
        SwitchMagneticUnit(Recording, toMilligauss);
    }
    catch (const std::exception& e)
    {
        ReportError(this, QString::fromUtf8(e.what()));
    }
    A_TeslaGaus->setText(toMilligauss ? QStringLiteral("mG -> nT") : QStringLiteral("nT -> mG"));
    A_TeslaGaus->setProperty("Tag", toMilligauss ? 2 : 1);
    BuildChannelTree();
    RepaintGraph();
}

} // namespace vurodor
