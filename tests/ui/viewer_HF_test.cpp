// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/HFConvert.h"
#include "support/ScriptedDialogs.h"
#include "text/Texte.h"
#include "ui/common/THFEinheitF.h"
#include "ui/common/ToolWindows.h"
#include "ui/viewer/TChannelTree.h"
#include "ui/viewer/TQUENForm.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QTimer>
#include <QTreeWidgetItem>
#include <cmath>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

// The viewer with the sample recording open: channels B (nT), E (V/m) and U (mV).
class ViewerHFTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        language_ = Sprache();
        SetSprache(English);
        form_ = std::make_unique<TQUENForm>();
        form_->CommandLineArguments.clear();
        script.openNames.push_back({QStringLiteral(VURODOR_FIXTURES "/viewer_sample.txt")});
        form_->File_OpenClick();
        ASSERT_EQ(form_->Recording.ChannelCount(), 3);
        ASSERT_EQ(form_->Recording.Channel(2).UnitCode, 'U');
    }
    void TearDown() override
    {
        form_.reset();
        ResetToolWindows();
        SetSprache(language_);
    }

    // Answers the analyser dialog with the given choices.
    void AnswerHF(int setup, int range, int volts, bool ok)
    {
        script.dialogs.push_back(
            [=](QDialog& d)
            {
                auto& hf = dynamic_cast<THFEinheitF&>(d);
                hf.HFSCombo->setCurrentIndex(setup);
                hf.HFCombo->setCurrentIndex(range);
                hf.ASCombo->setCurrentIndex(volts);
                return ok ? QDialog::Accepted : QDialog::Rejected;
            });
    }

    test::ScriptedDialogs script;
    std::unique_ptr<TQUENForm> form_;

private:
    int language_ = English;
};

TEST_F(ViewerHFTest, AnalyserConversionAddsAVisiblePowerDensityChannel)
{
    TQUENForm& f = *form_;
    // Nothing selected: no dialog (an unscripted one would throw).
    f.SelectedChannel = -1;
    f.A_HFumrechnen->trigger();
    EXPECT_EQ(f.Recording.ChannelCount(), 3);

    // Cancel changes nothing.
    f.SelectedChannel = 2;
    AnswerHF(1, 6, 1, false);
    f.A_HFumrechnen->trigger();
    EXPECT_EQ(f.Recording.ChannelCount(), 3);
    EXPECT_FALSE(f.Recording.Modified);

    // 2000 mW/m^2, analyser plus probe, 1 V: 8000 uW/m^2 per mV.
    AnswerHF(1, 6, 1, true);
    f.A_HFumrechnen->trigger();
    ASSERT_EQ(f.Recording.ChannelCount(), 4);
    const TKanal& hf = f.Recording.Channel(3);
    EXPECT_EQ(hf.Name, "HF");
    EXPECT_EQ(hf.UnitCode, 'P');
    EXPECT_FLOAT_EQ(hf.Samples[0], 8000.0f * 18.0f);
    EXPECT_EQ(hf.Color, f.ChannelColors[3]);
    EXPECT_TRUE(f.ChannelVisible[3]);
    EXPECT_TRUE(f.Recording.Modified);
    ASSERT_EQ(f.ChannelTree->topLevelItemCount(), 4);
    EXPECT_EQ(f.ChannelTree->topLevelItem(3)->text(0), QStringLiteral("HF"));
    EXPECT_TRUE(f.IdleTimer1->isActive());
}

TEST_F(ViewerHFTest, PowerDensityConvertsToFieldStrengthAndTheMenusFollowTheUnit)
{
    TQUENForm& f = *form_;
    f.SelectedChannel = 2;
    AnswerHF(0, 1, 0, true); // the defaults: 0.01 uW/m^2 per mV
    f.A_HFumrechnen->trigger();
    ASSERT_EQ(f.Recording.ChannelCount(), 4);

    f.SelectedChannel = 0; // nT: the field strength is not offered
    f.PopupMenu2Popup();
    EXPECT_FALSE(f.PowerToFieldItem->isEnabled());
    EXPECT_FALSE(f.A_HFumrechnen->isVisible());
    f.SelectedChannel = 3;
    f.PopupMenu2Popup();
    EXPECT_TRUE(f.PowerToFieldItem->isEnabled());
    EXPECT_FALSE(f.A_HFumrechnen->isVisible());

    f.PowerToFieldItem->trigger();
    ASSERT_EQ(f.Recording.ChannelCount(), 5);
    const TKanal& e = f.Recording.Channel(4);
    EXPECT_EQ(e.Name, "HF in mV/m");
    EXPECT_EQ(e.UnitCode, 'D');
    // 18 mV x 0.01 = 0.18 uW/m^2, a plane wave of sqrt(0.18e-6 x 377) V/m.
    EXPECT_NEAR(e.Samples[0], std::sqrt(0.18e-6 * 377.0) * 1000.0, 1e-3);
    EXPECT_TRUE(f.ChannelVisible[4]);
    EXPECT_EQ(e.Color, f.ChannelColors[4]);
    EXPECT_EQ(f.ChannelTree->topLevelItemCount(), 5);

    // Nothing selected: nothing happens.
    f.SelectedChannel = -1;
    f.PowerToFieldClick();
    EXPECT_EQ(f.Recording.ChannelCount(), 5);
}

} // namespace
} // namespace vurodor
