// SPDX-License-Identifier: GPL-3.0-or-later
// The edge criteria dialog driven end to end: opened from the viewer, changed while the graph
// previews each change, closed with OK or Cancel.
#include "ui/viewer/TFlKritForm.h"
#include "viewer_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace vurodor
{
namespace
{

class ViewerEdgesTest : public test::ViewerFixture
{
protected:
    void SetUp() override
    {
        ViewerFixture::SetUp();
        Open("viewer_axes.txt");
        TQUENForm& f = *form_;
        f.A_Edge->trigger();
        ASSERT_TRUE(f.A_Flankenkrit->isEnabled());
        // Known settings and statistics for every channel.
        for (int i = 0; i < f.Recording.ChannelCount(); ++i)
        {
            TKanal& k = f.Recording.Channel(i);
            k.Params.EdgeCriterion = 0;
            k.Params.EdgeThreshold = 7 + i;
            k.MeanValue = 40;
            k.StdDev = 12;
        }
        f.Recording.Modified = false;
    }

    // Runs the dialog: shows it as the modal run would, lets body work on it, then closes it.
    void Answer(std::function<void(TFlKritForm&)> body, bool ok)
    {
        script.dialogs.push_back(
            [body, ok](QDialog& d)
            {
                auto& form = dynamic_cast<TFlKritForm&>(d);
                form.show();
                body(form);
                return int(ok ? QDialog::Accepted : QDialog::Rejected);
            });
    }

    static void Choose(TFlKritForm& form, int criterion)
    {
        form.KritButtons->button(criterion)->click();
    }

    const TStatsParams& ParamsOf(int i) const { return form_->Recording.Channel(i).Params; }
};

TEST_F(ViewerEdgesTest, DialogPreviewsEachChangeAndCancelRestoresEveryChannel)
{
    TQUENForm& f = *form_;
    f.Recording.Channel(0).Params.EdgeThreshold = 52.37; // shown whole for nT
    std::vector<TStatsParams> kept;
    for (int i = 0; i < f.Recording.ChannelCount(); ++i)
        kept.push_back(ParamsOf(i));
    kept[0].FromIndex = 3; // every field comes back, not only the edge settings
    f.Recording.Channel(0).Params.FromIndex = 3;
    f.SelectedChannel = 0;

    bool checked = false;
    Answer(
        [&](TFlKritForm& d)
        {
            // The channel's own criterion and threshold, rounded to whole nanotesla.
            EXPECT_EQ(d.windowTitle(), QStringLiteral("X"));
            EXPECT_EQ(d.GetCriterion(), 0);
            EXPECT_EQ(d.GetValue(), 52);
            EXPECT_EQ(d.Wert->decimals(), 0);
            EXPECT_EQ(d.Wert->singleStep(), 1.0);
            EXPECT_EQ(d.ELabel->text(), QStringLiteral("nT"));
            EXPECT_FALSE(d.ApplyToAll());
            EXPECT_EQ(ParamsOf(0).EdgeThreshold, 52) << "the graph previews what is shown";

            // Threshold: its default is mean + standard deviation.
            Choose(d, 3);
            EXPECT_EQ(d.GetValue(), 52);
            EXPECT_EQ(ParamsOf(0).EdgeCriterion, 3);
            // Relative increment: one decimal, no unit, default 2.
            Choose(d, 1);
            EXPECT_EQ(d.Wert->decimals(), 1);
            EXPECT_DOUBLE_EQ(d.Wert->singleStep(), 0.1);
            EXPECT_EQ(d.ELabel->text(), QString());
            EXPECT_EQ(d.GetValue(), 2.0);
            // Slope: per second, default 5000; a value entered is remembered.
            Choose(d, 2);
            EXPECT_EQ(d.ELabel->text(), QStringLiteral("nT/s"));
            EXPECT_EQ(d.GetValue(), 5000);
            d.Wert->setValue(300);
            EXPECT_EQ(ParamsOf(0).EdgeThreshold, 300);
            Choose(d, 0);
            EXPECT_EQ(d.GetValue(), 52) << "the absolute increment keeps what it showed";
            Choose(d, 2);
            EXPECT_EQ(d.GetValue(), 300);
            // The default button proposes again.
            d.Vorgabe->click();
            EXPECT_EQ(d.GetValue(), 5000);

            // Apply to all: every channel follows, hidden ones too.
            d.AlleBox->setChecked(true);
            d.Wert->setValue(25);
            for (int i = 0; i < f.Recording.ChannelCount(); ++i)
            {
                EXPECT_EQ(ParamsOf(i).EdgeCriterion, 2) << i;
                EXPECT_EQ(ParamsOf(i).EdgeThreshold, 25) << i;
            }
            checked = true;
        },
        false);
    f.A_Flankenkrit->trigger();
    ASSERT_TRUE(checked);
    for (int i = 0; i < f.Recording.ChannelCount(); ++i)
        EXPECT_EQ(ParamsOf(i), kept[static_cast<size_t>(i)]) << i;
    EXPECT_TRUE(f.Recording.Modified) << "the preview's change mark stays";
    EXPECT_TRUE(f.IdleTimer1->isActive());
}

TEST_F(ViewerEdgesTest, OkKeepsTheChoiceForOneChannelOrAll)
{
    TQUENForm& f = *form_;
    f.SelectedChannel = 3; // E in V/m: one decimal
    Answer(
        [](TFlKritForm& d)
        {
            EXPECT_EQ(d.Wert->decimals(), 1);
            EXPECT_EQ(d.GetValue(), 10);
            Choose(d, 3);
            d.Wert->setValue(0.7);
        },
        true);
    f.A_Flankenkrit->trigger();
    EXPECT_EQ(ParamsOf(3).EdgeCriterion, 3);
    EXPECT_DOUBLE_EQ(ParamsOf(3).EdgeThreshold, 0.7);
    EXPECT_EQ(ParamsOf(0).EdgeThreshold, 7) << "the other channels keep theirs";

    f.SelectedChannel = 1;
    f.ChannelVisible.fill(false);
    Answer(
        [](TFlKritForm& d)
        {
            d.AlleBox->setChecked(true);
            Choose(d, 3);
        },
        true);
    f.A_Flankenkrit->trigger();
    for (int i = 0; i < f.Recording.ChannelCount(); ++i)
    {
        EXPECT_EQ(ParamsOf(i).EdgeCriterion, 3) << i;
        EXPECT_EQ(ParamsOf(i).EdgeThreshold, 52) << i;
    }
    Repaint();
}

TEST_F(ViewerEdgesTest, ClickOnAStatisticsEntryOpensTheDialogForItsChannel)
{
    TQUENForm& f = *form_;
    QTreeWidgetItem* stats = f.NodeOfChannel(3)->child(0);
    ASSERT_TRUE(stats->text(0).startsWith(QLatin1String("STAT")));
    f.ChannelTree->setCurrentItem(stats);
    Answer([](TFlKritForm&) {}, false);
    f.ChannelTreeClick();
    EXPECT_EQ(script.dialogTitles, QStringList{"E"});
    EXPECT_EQ(f.SelectedChannel, 3);

    // Without a selected channel there is nothing to open (an unscripted dialog would throw).
    f.SelectedChannel = -1;
    f.A_Flankenkrit->trigger();
    EXPECT_EQ(script.dialogTitles.size(), 1);
}

} // namespace
} // namespace vurodor
