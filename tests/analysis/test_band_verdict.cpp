// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/BandVerdict.h"
#include "core/TKanal.h"

#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

TEST(BandVerdict, HighestBandWhoseTimeAtOrAboveItPassesOnePerCent)
{
    struct Case
    {
        std::array<double, kGuidanceBandCount> shares;
        int band;
    };
    const Case cases[] = {
        {{100, 0, 0, 0}, 0},        {{99, 1, 0, 0}, 0}, // exactly 1 % is not more than 1 %
        {{98.9, 1.1, 0, 0}, 1},                         // just over it
        {{50, 49.5, 0.5, 0}, 1},                        // red too short
        {{97, 0, 1.5, 1.5}, 3},                         // magenta alone passes
        {{97, 0, 2, 1}, 2},                             // magenta for exactly 1 % does not
        {{97, 1, 1.5, 0.5}, 2},     // red with magenta together pass, magenta alone not
        {{98.2, 0.2, 0.8, 0.8}, 2}, // neither red nor magenta alone, but together 1.6 %
        {{0, 0, 0, 100}, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HighestBandReached(c.shares), c.band)
            << c.shares[0] << " " << c.shares[1] << " " << c.shares[2] << " " << c.shares[3];
}

TEST(BandVerdict, OneSampleInAHundredIsNotMoreThanOnePerCentWhateverTheRounding)
{
    // 3 of 300 and 7 of 700 samples above level 2: shares computed from counts, as for a channel.
    for (const int n : {100, 300, 700, 2900})
    {
        TKanal k("X", 'B');
        k.Samples.assign(size_t(n), 5.0f);
        for (int i = 0; i < n / 100; ++i)
            k.Samples[size_t(i)] = 600.0f;
        k.SampleFlags.assign(k.Samples.size(), 0);
        const auto shares = GuidanceBandShares(k, 0, n - 1);
        ASSERT_TRUE(shares);
        EXPECT_EQ(HighestBandReached(*shares), 0) << n;
        k.Samples[size_t(n / 100)] = 600.0f; // one sample more
        EXPECT_EQ(HighestBandReached(*GuidanceBandShares(k, 0, n - 1)), 3) << n;
    }
}

TEST(BandVerdict, ShareAtOrAboveSumsTheBandAndThoseAbove)
{
    const std::array<double, kGuidanceBandCount> s{60, 25, 10, 5};
    EXPECT_DOUBLE_EQ(ShareAtOrAbove(s, 0), 100);
    EXPECT_DOUBLE_EQ(ShareAtOrAbove(s, 1), 40);
    EXPECT_DOUBLE_EQ(ShareAtOrAbove(s, 2), 15);
    EXPECT_DOUBLE_EQ(ShareAtOrAbove(s, 3), 5);
}

} // namespace
} // namespace vurodor
