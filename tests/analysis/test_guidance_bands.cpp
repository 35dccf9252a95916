// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/GuidanceBands.h"
#include "core/TKanal.h"

#include <gtest/gtest.h>
#include <numeric>

namespace vurodor
{
namespace
{

// The flags are all zero, so no sample is marked.
TKanal Channel(char unit, std::vector<float> samples)
{
    TKanal k("X", unit);
    k.Samples = std::move(samples);
    k.SampleFlags.assign(k.Samples.size(), 0);
    return k;
}

// A value equal to a level belongs to the band above it, and the sign is ignored; units without
// levels, here 'f', 'D' and '_', give -1.
TEST(GuidanceBands, ValueOnALevelBelongsToTheBandAbove)
{
    struct Case
    {
        char unit;
        double value;
        int band;
    };
    // nT: levels 20, 100, 500; V/m: 0.3, 1.5, 10; the magnitude decides.
    const Case cases[] = {
        {'B', 0, 0},     {'B', 19.99, 0}, {'B', 20, 1},    {'B', -20, 1},  {'B', 99.9, 1},
        {'B', 100, 2},   {'B', 499, 2},   {'B', 500, 3},   {'B', -1e9, 3}, {'E', 0.3, 1},
        {'E', 1.5, 2},   {'E', 10, 3},    {'f', 5, -1},    {'D', 0, -1},   {'_', 1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GuidanceBandOf(c.unit, c.value), c.band) << c.unit << " " << c.value;
}

// Shares are percentages of the inclusive sample range: over all 10 samples band 0 holds 5, 10 and
// 10 (30), band 1 holds 20 and 60 (20), band 2 holds 100, -150 and 499 (30), and band 3 holds 500
// and 700 (20).
TEST(GuidanceBands, SharesOfARangeInPerCent)
{
    // Two samples on the levels themselves (20 and 500 nT) and a negative one.
    const TKanal k = Channel('B', {5, 20, 60, 100, -150, 499, 500, 700, 10, 10});
    const auto all = GuidanceBandShares(k, 0, 9);
    ASSERT_TRUE(all);
    EXPECT_DOUBLE_EQ((*all)[0], 30);
    EXPECT_DOUBLE_EQ((*all)[1], 20);
    EXPECT_DOUBLE_EQ((*all)[2], 30);
    EXPECT_DOUBLE_EQ((*all)[3], 20);

    const auto part = GuidanceBandShares(k, 6, 7); // 500 and 700 only
    ASSERT_TRUE(part);
    EXPECT_EQ(*part, (std::array<double, 4>{0, 0, 0, 100}));
    // Sample 2 alone is 60, which lies between 20 and 100, so band 1 gets the whole 100 percent.
    const auto one = GuidanceBandShares(k, 2, 2);
    ASSERT_TRUE(one);
    EXPECT_EQ(*one, (std::array<double, 4>{0, 100, 0, 0}));
}

TEST(GuidanceBands, SharesAddUpToAHundred)
{
    std::vector<float> samples;
    // (i * 37) % 1300 - 650 spreads the values over -650..649, so every band gets samples and the
    // shares are checked against rounding drift.
    for (int i = 0; i < 997; ++i)
        samples.push_back(static_cast<float>((i * 37) % 1300) - 650.0f);
    const TKanal k = Channel('B', samples);
    for (const auto& [from, to] : {std::pair{0, 996}, std::pair{3, 10}, std::pair{100, 102}})
    {
        const auto shares = GuidanceBandShares(k, from, to);
        ASSERT_TRUE(shares);
        EXPECT_NEAR(std::accumulate(shares->begin(), shares->end(), 0.0), 100.0, 1e-9);
    }
}

// No shares are returned for a unit without levels, a reversed range, a negative start, an end
// past the last index (3 for three samples) or an empty channel.
TEST(GuidanceBands, NothingWithoutLevelsOrOutsideTheSamples)
{
    EXPECT_FALSE(GuidanceBandShares(Channel('f', {1, 2, 3}), 0, 2));
    EXPECT_FALSE(GuidanceBandShares(Channel('D', {1, 2, 3}), 0, 2));
    const TKanal k = Channel('B', {1, 2, 3});
    EXPECT_FALSE(GuidanceBandShares(k, 2, 1));
    EXPECT_FALSE(GuidanceBandShares(k, -1, 1));
    EXPECT_FALSE(GuidanceBandShares(k, 0, 3));
    EXPECT_FALSE(GuidanceBandShares(Channel('B', {}), 0, 0));
}

} // namespace
} // namespace vurodor
