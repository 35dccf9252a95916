// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/EdgeCriteria.h"

#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

// The pairs pin the display of each criterion: 1 has no unit, 2 appends "/s", and 0 and 3 keep the
// channel's unit; "nT" gets 0 decimals except under criterion 1, and every other unit gets 1. The
// unit is matched exactly, so "nt" is treated as an ordinary unit, and criterion 7 gets 1 decimal
// and no unit.
TEST(EdgeCriteria, DecimalsAndUnitOfTheThreshold)
{
    const struct
    {
        const char* unit;
        int32_t criterion;
        int decimals;
        const char* thresholdUnit;
    } cases[] = {
        {"nT", 0, 0, "nT"}, {"nT", 1, 1, ""},   {"nT", 2, 0, "nT/s"},   {"nT", 3, 0, "nT"},
        {"mG", 0, 1, "mG"}, {"mG", 3, 1, "mG"}, {"V/m", 2, 1, "V/m/s"}, {"V/m", 3, 1, "V/m"},
        {"nt", 3, 1, "nt"}, // the unit compared exactly
        {"nT", 7, 1, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.unit) + " " + std::to_string(c.criterion));
        EXPECT_EQ(EdgeThresholdDecimals(c.unit, c.criterion), c.decimals);
        EXPECT_EQ(EdgeThresholdUnit(c.unit, c.criterion), c.thresholdUnit);
    }
}

// With the same statistics arguments the defaults differ per criterion; criterion 0 returns the
// third argument, and 4 falls outside the four criteria and returns 0.
TEST(EdgeCriteria, DefaultsFromTheChannelsStatistics)
{
    EXPECT_EQ(EdgeDefaultThreshold(0, 40, 12), 12);
    EXPECT_EQ(EdgeDefaultThreshold(1, 40, 12), 2);
    EXPECT_EQ(EdgeDefaultThreshold(2, 40, 12), 5000);
    EXPECT_EQ(EdgeDefaultThreshold(3, 40, 12), 52);
    EXPECT_EQ(EdgeDefaultThreshold(4, 40, 12), 0);
}

TEST(EdgeCriteria, ChoiceReachesOneChannelOrAllAndCanBeTakenBack)
{
    TAufzeichnung rec;
    for (const char* name : {"A", "B", "C"})
        rec.Channels.push_back(std::make_unique<TKanal>(name, 'B'));
    // FromIndex is given a non-default value so the test can check that applying a criterion
    // leaves the other parameters alone.
    rec.Channel(1).Params.FromIndex = 5;
    const std::vector<TStatsParams> kept = KeepParams(rec);

    // With the all-channels flag false, only channel 1's criterion and threshold change; with it
    // true, all three channels get them, and RestoreParams brings back the copies KeepParams took
    // beforehand.
    ApplyEdgeCriterion(rec, 1, false, 2, 30);
    EXPECT_TRUE(rec.Modified);
    EXPECT_EQ(rec.Channel(1).Params.EdgeCriterion, 2);
    EXPECT_EQ(rec.Channel(1).Params.EdgeThreshold, 30);
    EXPECT_EQ(rec.Channel(1).Params.FromIndex, 5);
    EXPECT_EQ(rec.Channel(0).Params, kept[0]);

    ApplyEdgeCriterion(rec, 1, true, 3, 52);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(rec.Channel(i).Params.EdgeCriterion, 3);
        EXPECT_EQ(rec.Channel(i).Params.EdgeThreshold, 52);
    }

    RestoreParams(rec, kept);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rec.Channel(i).Params, kept[static_cast<size_t>(i)]);
}

} // namespace
} // namespace vurodor
