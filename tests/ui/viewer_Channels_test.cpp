// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer's channel operations end to end: sum, delete, rename, colour and the nT/mG switch,
// with their questions and dialogs answered through the seam.
#include "analysis/RefusalTexts.h"
#include "render/StatsPanel.h"
#include "ui/common/TInputForm.h"
#include "viewer_fixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

namespace vurodor
{
namespace
{

// The axes fixture: X, Y and 3D in nT, E in V/m; at sample 5 the axes read 3, 4 and 12.
class ViewerChannelsTest : public test::ViewerFixture
{
protected:
    void SetUp() override
    {
        ViewerFixture::SetUp();
        Open("viewer_axes.txt");
        ASSERT_EQ(form_->Recording.ChannelCount(), 4);
    }

    void Show(std::initializer_list<int> channels)
    {
        form_->ChannelVisible.fill(false);
        for (int i : channels)
            form_->ChannelVisible[static_cast<size_t>(i)] = true;
    }

    // Answers the rename dialog: types text, then OK or Cancel.
    void AnswerRename(const char* text, bool ok)
    {
        script.dialogs.push_back(
            [=](QDialog& d)
            {
                auto& input = dynamic_cast<TInputForm&>(d);
                EXPECT_EQ(input.windowTitle(), QStringLiteral("Channel name"));
                EXPECT_EQ(input.Label1->text(), QStringLiteral("Channel name"));
                input.Edit1->setText(QString::fromUtf8(text));
                return int(ok ? QDialog::Accepted : QDialog::Rejected);
            });
    }
};

TEST_F(ViewerChannelsTest, SumOfTheShownChannelsComesFirstInTheTreeButHidden)
{
    TQUENForm& f = *form_;
    Show({0, 1, 2});
    f.A_Kanaelesummieren->trigger();
    ASSERT_EQ(f.Recording.ChannelCount(), 5);
    const TKanal& sum = f.Recording.Channel(4);
    EXPECT_EQ(sum.Name, "X Y Total");
    EXPECT_EQ(sum.UnitText, "nT");
    EXPECT_EQ(sum.Samples[5], 13.0f);
    EXPECT_EQ(sum.Color, f.ChannelColors[4]);
    EXPECT_FALSE(f.ChannelVisible[4]);
    EXPECT_FALSE(f.Recording.Modified);
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_EQ(TreeTexts(), (QStringList{"X Y Total", "  X", "  Y", "  Total", "E"}));
    EXPECT_FALSE(f.ChannelTree->topLevelItem(0)->isExpanded());

    // Mixed units: the message, and nothing added.
    Show({0, 3});
    f.A_Kanaelesummieren->trigger();
    EXPECT_EQ(script.messages, QStringList{"Only channels with the same unit can be added"});
    EXPECT_EQ(f.Recording.ChannelCount(), 5);
    // Nothing shown: the request to tick the channels to be summed, nothing added.
    Show({});
    f.A_Kanaelesummieren->trigger();
    EXPECT_EQ(script.messages.last(),
              QStringLiteral("Please tick the channels to be summed first."));
    EXPECT_EQ(f.Recording.ChannelCount(), 5);
}

// Summing hides nothing that was shown: the components' entries stay open under the closed sum,
// as their curves stay in the graph; and selecting a component does not open the sum's entry
// without showing its curve.
TEST_F(ViewerChannelsTest, ComponentsOfASumStayShownWithTheirEntriesOpen)
{
    TQUENForm& f = *form_;
    f.show(); // a shown tree scrolls to the selected entry
    Show({0, 1});
    f.SelectedChannel = 0;
    f.A_Kanaelesummieren->trigger();
    ASSERT_EQ(f.Recording.ChannelCount(), 5);
    const QTreeWidgetItem* sum = f.ChannelTree->topLevelItem(0);
    ASSERT_EQ(sum->text(0), QStringLiteral("X Y"));
    EXPECT_FALSE(sum->isExpanded());
    EXPECT_FALSE(f.ChannelVisible[4]);
    EXPECT_EQ(f.ChannelTree->currentItem(), f.NodeOfChannel(0));
    for (int k : {0, 1})
    {
        EXPECT_TRUE(f.ChannelVisible[size_t(k)]);
        EXPECT_TRUE(f.NodeOfChannel(k)->isExpanded()) << k;
    }
    EXPECT_FALSE(f.NodeOfChannel(2)->isExpanded());
}

TEST_F(ViewerChannelsTest, SumBeyondTheChannelTablesIsRefused)
{
    TQUENForm& f = *form_;
    Show({0});
    while (f.Recording.ChannelCount() < kMaxChannels)
        f.A_Kanaelesummieren->trigger();
    ASSERT_TRUE(script.messages.isEmpty());
    f.A_Kanaelesummieren->trigger();
    EXPECT_EQ(f.Recording.ChannelCount(), kMaxChannels);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0],
              QStringLiteral("Too many channels: a recording holds at most 128."));
    Repaint();

    // The conversions that derive a channel are refused the same way, before their dialogs
    // (none is scripted: opening one would throw).
    f.SelectedChannel = 0;
    f.A_HFumrechnenExecute();
    f.A_KEinheitExecute();
    f.PowerToFieldClick();
    EXPECT_EQ(f.Recording.ChannelCount(), kMaxChannels);
    EXPECT_EQ(script.messages.size(), 4);
}

TEST_F(ViewerChannelsTest, DeleteAsksWithTheNameAndTheLastChannelTakesThePlace)
{
    TQUENForm& f = *form_;
    Show({3});
    f.SelectedChannel = 1;
    script.answers.push_back(QMessageBox::No);
    f.A_KDelete->trigger();
    EXPECT_EQ(script.questions, QStringList{"Really delete channel Y?"});
    EXPECT_EQ(f.Recording.ChannelCount(), 4);
    EXPECT_FALSE(f.Recording.Modified);

    script.answers.push_back(QMessageBox::Yes);
    f.A_KDelete->trigger();
    EXPECT_EQ(TreeTexts(), (QStringList{"X", "E", "Total"}));
    EXPECT_TRUE(f.Recording.Modified);
    // E keeps being shown in its new place; the freed place is hidden.
    EXPECT_TRUE(f.ChannelVisible[1]);
    EXPECT_FALSE(f.ChannelVisible[3]);
    EXPECT_EQ(f.SelectedChannel, -1);

    // The question names a channel "3D" as the tree shows it.
    f.SelectedChannel = 2;
    script.answers.push_back(QMessageBox::No);
    f.A_KDelete->trigger();
    EXPECT_EQ(script.questions.last(), QStringLiteral("Really delete channel Total?"));

    // No channel selected: no question at all.
    f.SelectedChannel = -1;
    f.A_KDelete->trigger();
    EXPECT_EQ(script.questions.size(), 3);
}

TEST_F(ViewerChannelsTest, DeletedComponentIsNoLongerListedUnderItsSum)
{
    TQUENForm& f = *form_;
    Show({0, 1});
    f.A_Kanaelesummieren->trigger();
    ASSERT_EQ(TreeTexts(), (QStringList{"X Y", "  X", "  Y", "Total", "E"}));
    f.SelectedChannel = 0;
    script.answers.push_back(QMessageBox::Yes);
    f.A_KDelete->trigger();
    // The sum has taken X's place and keeps its samples; only Y is left beneath it.
    EXPECT_EQ(TreeTexts(), (QStringList{"X Y", "  Y", "Total", "E"}));
    EXPECT_EQ(f.Recording.Channel(0).Samples[5], 5.0f);
    Repaint();
}

TEST_F(ViewerChannelsTest, RenameTakesTheEntryAndCancelStillCountsAsAChange)
{
    TQUENForm& f = *form_;
    f.SelectedChannel = 0;
    AnswerRename("Bett", true);
    f.A_KRename->trigger();
    EXPECT_EQ(f.Recording.Channel(0).Name, "Bett");
    EXPECT_EQ(TreeTexts().first(), QStringLiteral("Bett"));

    f.Recording.Modified = false;
    AnswerRename("ignored", false);
    f.A_KRename->trigger();
    EXPECT_EQ(f.Recording.Channel(0).Name, "Bett");
    EXPECT_TRUE(f.Recording.Modified);

    // "3D" cancelled takes the name it is shown under.
    f.SelectedChannel = 2;
    AnswerRename("ignored", false);
    f.A_KRename->trigger();
    EXPECT_EQ(f.Recording.Channel(2).Name, "Total");
}

// A name the saved file would not give back (the reader takes "User" for the comment column; the
// header holds no double quote or semicolon) is refused with a message, and nothing changes.
TEST_F(ViewerChannelsTest, RenameToANameTheFileCannotHoldIsRefused)
{
    TQUENForm& f = *form_;
    f.SelectedChannel = 1;
    for (const char* name : {"user", "USER", "Kanal \"Y\"", "Y;Z"})
    {
        SCOPED_TRACE(name);
        AnswerRename(name, true);
        f.A_KRename->trigger();
        EXPECT_EQ(script.messages.last(), QString::fromUtf8(Txt(kTextChannelNameNotStorable)));
        EXPECT_EQ(f.Recording.Channel(1).Name, "Y");
        EXPECT_FALSE(f.Recording.Modified);
    }
    EXPECT_EQ(script.messages.size(), 4);
    EXPECT_EQ(TreeTexts(), (QStringList{"X", "Y", "Total", "E"}));

    // In German the same refusal in German; a name that only looks alike is taken.
    SetSprache(German);
    for (const char* name : {"User", "Users"})
        script.dialogs.push_back(
            [=](QDialog& d)
            {
                dynamic_cast<TInputForm&>(d).Edit1->setText(QString::fromUtf8(name));
                return int(QDialog::Accepted);
            });
    f.A_KRename->trigger();
    EXPECT_TRUE(script.messages.last().startsWith(
        QString::fromUtf8("Dieser Kanalname kann nicht gespeichert werden")));
    f.A_KRename->trigger();
    EXPECT_EQ(f.Recording.Channel(1).Name, "Users");
    EXPECT_EQ(script.messages.size(), 5);
}

TEST_F(ViewerChannelsTest, ColourFromTheColourDialogUntilTheNextLoad)
{
    TQUENForm& f = *form_;
    f.SelectedChannel = 1;
    script.colors.push_back(QColor(0x12, 0x34, 0x56));
    f.A_KFarbeaendern->trigger();
    EXPECT_EQ(f.Recording.Channel(1).Color, 0x00563412u);
    EXPECT_FALSE(f.Recording.Modified);
    EXPECT_TRUE(f.IdleTimer1->isActive());

    script.colors.push_back(QColor()); // Cancel
    f.A_KFarbeaendern->trigger();
    EXPECT_EQ(f.Recording.Channel(1).Color, 0x00563412u);
}

TEST_F(ViewerChannelsTest, TeslaGaussSwitchesEveryMagneticChannelAndBack)
{
    TQUENForm& f = *form_;
    f.SelectedChannel = 3; // the switch needs a selection but converts every channel
    const std::vector<float> x = f.Recording.Channel(0).Samples;
    const float e = f.Recording.Channel(3).Samples[5];
    f.A_TeslaGaus->trigger();
    EXPECT_EQ(f.A_TeslaGaus->text(), QStringLiteral("mG -> nT"));
    EXPECT_EQ(f.A_TeslaGaus->property("Tag").toInt(), 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(f.Recording.Channel(i).UnitText, "mG");
    EXPECT_FLOAT_EQ(f.Recording.Channel(2).Samples[5], 0.12f);
    EXPECT_EQ(f.Recording.Channel(3).Samples[5], e);
    EXPECT_TRUE(f.Recording.Modified);

    f.A_TeslaGaus->trigger();
    EXPECT_EQ(f.A_TeslaGaus->text(), QStringLiteral("nT -> mG"));
    EXPECT_EQ(f.Recording.Channel(0).UnitText, "nT");
    for (size_t i = 0; i < x.size(); ++i)
        EXPECT_FLOAT_EQ(f.Recording.Channel(0).Samples[i], x[i]);

    f.SelectedChannel = -1;
    f.A_TeslaGaus->trigger();
    EXPECT_EQ(f.A_TeslaGaus->text(), QStringLiteral("nT -> mG"));
}

} // namespace
} // namespace vurodor
