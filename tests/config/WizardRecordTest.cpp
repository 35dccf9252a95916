// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/WizardRecord.h"

#include "ConfigTestUtil.h"
#include "config/ExpertMode.h"
#include "config/PresetsStore.h"

namespace vurodor
{
namespace
{

class WizardRecord : public test::ConfigStateTest
{
};

TEST_F(WizardRecord, ValueAsShownFollowsTheControls)
{
    EXPECT_EQ(ValueAsShown(5, 2), 2);     // a choice with that value
    EXPECT_EQ(ValueAsShown(5, 9), -1);    // no such choice: nothing selected
    EXPECT_EQ(ValueAsShown(14, 0), -1);   // charge mode has only 205 and 255
    EXPECT_EQ(ValueAsShown(16, 0), 0);    // two choices with 0; either gives 0
    EXPECT_EQ(ValueAsShown(21, 7), 7);    // number field
    EXPECT_EQ(ValueAsShown(21, 99), 15);  // kept within the mask
    EXPECT_EQ(ValueAsShown(21, -30), -1); // and above -1
}

TEST_F(WizardRecord, FactoryPresetGivesTheDeviceValuesAndNoInternalOnes)
{
    const TVoreinst mG = FactoryPresets()[1];
    const TConfigZUV r = ConfigFromPresets(&mG, nullptr, false);
    for (int k = 1; k < kSettingCount; ++k)
    {
        if (SettingPage(k) == esGereinstellungen)
        {
            EXPECT_EQ(r.Settings[k], mG.Settings[k]) << k;
        }
        else
        {
            EXPECT_EQ(r.Settings[k], -1) << k;
        }
    }
    EXPECT_EQ(r.Commands().size(), 8u);
}

TEST_F(WizardRecord, ExpertPageWithoutPresetSendsZeros)
{
    SetExpertMode(true);
    const TVoreinst nT = FactoryPresets()[0];
    const TConfigZUV r = ConfigFromPresets(&nT, nullptr, true);
    for (int k = 1; k < kSettingCount; ++k)
    {
        if (SettingPage(k) == esIntern)
        {
            EXPECT_EQ(r.Settings[k], 0) << k;
        }
    }
    EXPECT_EQ(r.Commands().size(), 28u);
}

TEST_F(WizardRecord, PresetValuesWithoutAChoiceBecomeZero)
{
    TVoreinst intern;
    intern.Page = esIntern;
    intern.Settings[14] = 0;  // not a charge mode: nothing selected, record keeps 0
    intern.Settings[9] = 1;   // "elf"
    intern.Settings[20] = -5; // below the field's range: -1, record keeps 0
    intern.Settings[23] = 70000;
    const TConfigZUV r = ConfigFromPresets(nullptr, &intern, true);
    EXPECT_EQ(r.Settings[14], 0);
    EXPECT_EQ(r.Settings[9], 1);
    EXPECT_EQ(r.Settings[20], 0);
    EXPECT_EQ(r.Settings[23], 65535);
    EXPECT_EQ(r.Settings[1], 0); // device page without a preset
}

} // namespace
} // namespace vurodor
