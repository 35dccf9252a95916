// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Statistics.h"
#include "core/TAufzeichnung.h"
#include "core/TKanal.h"

#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace vurodor
{
namespace
{

// Checks ComputeStats, which fills a TKanal's statistics for the sample range in Params. It
// computes minimum, maximum, mean and population deviation, a histogram, a 95 percentile, edge
// marks per column, edges per hour and the mean peak after edges. EnsureStats recomputes when
// Params differ from LastParams or the last result was invalid; in these tests LastParams matches
// Params after a valid run and stays at its default after a flat or out-of-range one. makestats
// sets each channel's range, column count and sample interval from a TAufzeichnung's view and
// times, then computes the chosen channels. Times are in days, so two edges over seven one-second
// steps give 2 / (7 / 3600) per hour.
constexpr double kOneSecond = 1.0 / 86400.0;

// A channel over the whole of the given samples, one second apart, one column per step.
TKanal MakeChannel(const std::vector<float>& samples, char unit = 'B')
{
    TKanal k("Bx", unit);
    k.SetCount(static_cast<int32_t>(samples.size()));
    k.Samples = samples;
    k.Params.FromIndex = 0;
    k.Params.ToIndex = static_cast<int32_t>(samples.size()) - 1;
    // Columns equals the step count ToIndex − FromIndex, so each step has a column of its own.
    k.Params.Columns = k.Params.ToIndex;
    // The interval is one second, expressed in days.
    k.SampleInterval = kOneSecond;
    return k;
}

// Setting a non-negative threshold makes ComputeStats keep this rule instead of choosing one of
// its own.
TKanal WithCriterion(TKanal k, int32_t criterion, double threshold)
{
    k.Params.EdgeCriterion = criterion;
    k.Params.EdgeThreshold = threshold;
    return k;
}

TEST(ComputeStats, OrdinarySignalGivesMomentsHistogramAndPercentile)
{
    TKanal k = MakeChannel({2, 4, 4, 4, 5, 5, 7, 9});
    ComputeStats(k);
    ASSERT_TRUE(k.StatsValid);
    EXPECT_DOUBLE_EQ(k.MinValue, 2);
    EXPECT_DOUBLE_EQ(k.MaxValue, 9);
    EXPECT_DOUBLE_EQ(k.MeanValue, 5);
    // The squared deviations from the mean 5 sum to 32, and 32 / 8 = 4, whose root is 2.
    EXPECT_DOUBLE_EQ(k.StdDev, 2); // population deviation, not the sample one
    // A range of 7 is raised to 10 classes of 0.7.
    EXPECT_DOUBLE_EQ(k.BinWidth, 0.7);
    // The classes hold all eight samples, and the top value 9 is in the last class.
    EXPECT_EQ(k.Histogram, (std::vector<int32_t>{1, 0, 0, 3, 2, 0, 0, 1, 0, 1}));
    // T = round(7 * 0.95) = 7: classes 0..6 lie below it; class 6 is empty, so its middle.
    EXPECT_DOUBLE_EQ(k.Percentile95, 2 + 6.5 / 10 * 7);
    EXPECT_EQ(k.LastParams, k.Params);
}

TEST(ComputeStats, HighestValueFallsIntoTheLastClass)
{
    std::vector<float> samples(10, 0.0f);
    samples.push_back(5.0f);
    TKanal k = MakeChannel(samples);
    ComputeStats(k);
    ASSERT_EQ(k.Histogram.size(), 10u);
    EXPECT_DOUBLE_EQ(k.BinWidth, 0.5);
    EXPECT_EQ(k.Histogram[0], 10);
    // The maximum lies exactly at the top of the range and must land in class 9, not past it.
    EXPECT_EQ(k.Histogram[9], 1);
    EXPECT_EQ(std::accumulate(k.Histogram.begin(), k.Histogram.end(), 0), 11);
}

TEST(ComputeStats, ClassCountFollowsTheRangeBetween10And399)
{
    // The class count is the range rounded to an integer, halves to even, kept between 10 and 399.
    // BinWidth is the range over that count, so 250 gives 250 classes of 1.
    const std::array<std::pair<float, size_t>, 7> cases = {{
        {0.5f, 10},
        {9.6f, 10},
        {10.5f, 10}, // ties to the even 10
        {11.5f, 12},
        {250.0f, 250},
        {399.4f, 399},
        {1000.0f, 399},
    }};
    for (const auto& [range, classes] : cases)
    {
        // These three samples span exactly the chosen range: 0, the range and its middle.
        TKanal k = MakeChannel({0.0f, range, range / 2});
        ComputeStats(k);
        EXPECT_EQ(k.Histogram.size(), classes) << "range " << range;
        EXPECT_DOUBLE_EQ(k.BinWidth, static_cast<double>(range) / static_cast<double>(classes))
            << "range " << range;
    }
}

TEST(ComputeStats, FlatRangeKeepsMomentsOnlyAndStaysInvalid)
{
    TKanal k = MakeChannel({7.5f, 7.5f, 7.5f, 7.5f});
    // These are values that the flat case must leave untouched.
    k.StdDev = 42;
    k.Percentile95 = 43;
    k.BinWidth = 44;
    k.EdgesPerHour = 45;
    k.MeanPeak = 46;
    ComputeStats(k);
    EXPECT_FALSE(k.StatsValid);
    EXPECT_DOUBLE_EQ(k.MinValue, 7.5);
    EXPECT_DOUBLE_EQ(k.MaxValue, 7.5);
    EXPECT_DOUBLE_EQ(k.MeanValue, 7.5);
    // A range of zero leaves ten empty classes and keeps the old deviation, percentile, width,
    // edge rate and peak.
    EXPECT_EQ(k.Histogram, std::vector<int32_t>(10, 0));
    EXPECT_DOUBLE_EQ(k.StdDev, 42);
    EXPECT_DOUBLE_EQ(k.Percentile95, 43);
    EXPECT_DOUBLE_EQ(k.BinWidth, 44);
    EXPECT_DOUBLE_EQ(k.EdgesPerHour, 45);
    EXPECT_DOUBLE_EQ(k.MeanPeak, 46);
    EXPECT_EQ(k.LastParams, TStatsParams{});
    EXPECT_DOUBLE_EQ(k.Params.EdgeThreshold, -1.0); // no default criterion from a flat range
}

TEST(ComputeStats, FlatRangeIsComputedAgainOnEveryRequest)
{
    // A spread of only 0.005 is treated as flat as well, so StatsValid stays false.
    TKanal k = MakeChannel({1.0f, 1.005f, 1.0f});
    k.EnsureStats();
    EXPECT_FALSE(k.StatsValid);
    // Because the flat result stays invalid, EnsureStats computes again with unchanged Params and
    // sees the new samples.
    k.Samples = {2.0f, 2.0f, 2.0f};
    k.EnsureStats();
    EXPECT_DOUBLE_EQ(k.MinValue, 2.0);
}

TEST(ComputeStats, PercentileMarkCountsStepsNotSamples)
{
    // 21 samples: T = round(20 * 0.95) = 19. Running totals: class 0 holds 18, class 1 reaches
    // 19, classes 2..8 are empty, class 9 holds the two tens. A mark of 20 would walk on into
    // the empty classes and end at 8.5.
    std::vector<float> samples(18, 0.0f);
    samples.push_back(1.0f);
    samples.push_back(10.0f);
    samples.push_back(10.0f);
    TKanal k = MakeChannel(samples);
    ComputeStats(k);
    ASSERT_TRUE(k.StatsValid);
    EXPECT_DOUBLE_EQ(k.Percentile95, 1.0);
}

TEST(ComputeStats, PercentileKeepsItsValueWhenTheFirstClassReachesTheMark)
{
    std::vector<float> samples(20, 0.0f);
    samples.push_back(10.0f);
    TKanal k = MakeChannel(samples);
    // The first class holds 20 zeros and so already reaches the mark round(20 × 0.95) = 19. The
    // percentile is therefore not written and keeps 123.
    k.Percentile95 = 123;
    ComputeStats(k);
    ASSERT_TRUE(k.StatsValid);
    EXPECT_DOUBLE_EQ(k.Percentile95, 123);
}

TEST(ComputeStats, FirstComputationChoosesThresholdMeanPlusDeviation)
{
    TKanal k = MakeChannel({0.0f, 2.0f});
    // A negative threshold means none has been chosen yet.
    ASSERT_LT(k.Params.EdgeThreshold, 0);
    ComputeStats(k);
    EXPECT_EQ(k.Params.EdgeCriterion, AbsThreshold);
    EXPECT_DOUBLE_EQ(k.Params.EdgeThreshold, 2.0); // mean 1, deviation 1
    EXPECT_EQ(k.LastParams, k.Params);
}

TEST(ComputeStats, ChosenCriterionIsKept)
{
    TKanal k = WithCriterion(MakeChannel({0.0f, 2.0f}), AbsIncrement, 0.5);
    ComputeStats(k);
    EXPECT_EQ(k.Params.EdgeCriterion, AbsIncrement);
    EXPECT_DOUBLE_EQ(k.Params.EdgeThreshold, 0.5);
}

TEST(ComputeStats, OneEdgePerRiseAndPeakAfterIt)
{
    // Every step up is more than 1, but the rise counts once until the signal falls (8 -> 7).
    TKanal k = WithCriterion(MakeChannel({0, 2, 4, 6, 8, 7, 9, 9}), AbsIncrement, 1);
    ComputeStats(k);
    ASSERT_TRUE(k.StatsValid);
    // A rise marks the column of the sample where it happens, here samples 1 and 6.
    EXPECT_EQ(k.EdgeColumns, (std::vector<uint8_t>{0, 1, 0, 0, 0, 0, 1}));
    EXPECT_DOUBLE_EQ(k.EdgesPerHour, 2.0 / (7.0 / 3600.0));
    EXPECT_DOUBLE_EQ(k.MeanPeak, 8); // the second rise never falls back, so no second peak
}

TEST(ComputeStats, PlateauDoesNotRearm)
{
    // Only a fall re-arms the scan; a level stretch between two rises is still the same rise.
    TKanal k = WithCriterion(MakeChannel({0, 2, 2, 4, 4}), AbsIncrement, 1);
    ComputeStats(k);
    // Only the first step up, at sample 1, is marked.
    EXPECT_EQ(k.EdgeColumns, (std::vector<uint8_t>{0, 1, 0, 0}));
}

TEST(ComputeStats, SignalStayingAboveThresholdCountsOnce)
{
    // Once above 5 the signal never drops below it, so only the crossing at sample 1 is an edge.
    TKanal k = WithCriterion(MakeChannel({0, 10, 11, 12, 12, 12}), AbsThreshold, 5);
    ComputeStats(k);
    EXPECT_EQ(std::accumulate(k.EdgeColumns.begin(), k.EdgeColumns.end(), 0), 1);
    EXPECT_EQ(k.EdgeColumns[1], 1);
}

TEST(ComputeStats, RiseAtTheLastSampleIsNotCounted)
{
    // The rise at sample 3 maps to column 3, one past the last of three columns, so it is not
    // counted and the rate becomes 0.
    TKanal k = WithCriterion(MakeChannel({0, 0, 0, 10}), AbsThreshold, 5);
    k.EdgesPerHour = 99;
    ComputeStats(k);
    ASSERT_TRUE(k.StatsValid);
    EXPECT_EQ(k.EdgeColumns, std::vector<uint8_t>(3, 0));
    EXPECT_DOUBLE_EQ(k.EdgesPerHour, 0);
    EXPECT_DOUBLE_EQ(k.MeanPeak, -1);
}

TEST(ComputeStats, EdgeColumnRoundsTiesToEven)
{
    // Two columns over four steps: step 1 lies at 0.5 (column 0), step 3 at 1.5, which rounds to
    // 2, one past the last column, so that edge is not counted either.
    TKanal k = WithCriterion(MakeChannel({0, 10, 0, 10, 10}), AbsThreshold, 5);
    k.Params.Columns = 2;
    ComputeStats(k);
    EXPECT_EQ(k.EdgeColumns, (std::vector<uint8_t>{1, 0}));
    // Only the edge in column 0 counts: one edge over four one-second steps.
    EXPECT_DOUBLE_EQ(k.EdgesPerHour, 1.0 / (4.0 / 3600.0));
}

TEST(ComputeStats, FewerColumnsThanStepsShareColumns)
{
    // 10 steps over 5 columns: step i lies in column round(i / 2).
    TKanal k = WithCriterion(MakeChannel({0, 0, 0, 10, 0, 0, 0, 0, 10, 0, 0}), AbsThreshold, 5);
    k.Params.Columns = 5;
    ComputeStats(k);
    EXPECT_EQ(k.EdgeColumns, (std::vector<uint8_t>{0, 0, 1, 0, 1})); // steps 3 -> 2, 8 -> 4
}

TEST(ComputeStats, EqualTimeStampsKeepEdgesPerHour)
{
    TKanal k = WithCriterion(MakeChannel({0, 10, 0, 10, 0}), AbsThreshold, 5);
    // With no time between samples no rate can be formed, so the old 17 stays while the edge marks
    // are still set.
    k.SampleInterval = 0;
    k.EdgesPerHour = 17;
    ComputeStats(k);
    ASSERT_TRUE(k.StatsValid);
    EXPECT_EQ(k.EdgeColumns, (std::vector<uint8_t>{0, 1, 0, 1}));
    EXPECT_DOUBLE_EQ(k.EdgesPerHour, 17);
}

TEST(ComputeStats, NoPeakAfterAnyEdgeGivesMinusOne)
{
    // The signal never falls after its edge, so there is no peak to average.
    TKanal k = WithCriterion(MakeChannel({0, 10, 10, 10}), AbsThreshold, 5);
    k.MeanPeak = 3;
    ComputeStats(k);
    EXPECT_DOUBLE_EQ(k.MeanPeak, -1);
}

TEST(ComputeStats, MeanPeakAveragesThePeaksAfterEdges)
{
    // Edges fall at samples 1 and 5, and the highest values before the following falls are 8 and
    // 12.
    TKanal k = WithCriterion(MakeChannel({0, 6, 8, 1, 0, 7, 12, 12, 2}), AbsThreshold, 5);
    ComputeStats(k);
    EXPECT_DOUBLE_EQ(k.MeanPeak, (8.0 + 12.0) / 2);
}

TEST(ComputeStats, SubRangeOnlyLooksAtItsSamples)
{
    // The outliers 100 and -100 lie outside samples 1 to 3 and must not affect the results.
    TKanal k = MakeChannel({100, 1, 2, 3, -100});
    k.Params.FromIndex = 1;
    k.Params.ToIndex = 3;
    k.Params.Columns = 2;
    ComputeStats(k);
    ASSERT_TRUE(k.StatsValid);
    EXPECT_DOUBLE_EQ(k.MinValue, 1);
    EXPECT_DOUBLE_EQ(k.MaxValue, 3);
    EXPECT_DOUBLE_EQ(k.MeanValue, 2);
    EXPECT_EQ(k.EdgeColumns.size(), 2u);
}

TEST(ComputeStats, RangeOutsideTheSamplesChangesNothing)
{
    struct Range
    {
        int32_t from;
        int32_t to;
    };
    // The ranges are an empty one, a reversed one, one with a negative start and one ending past
    // the last index 3.
    for (const Range r : {Range{2, 2}, Range{3, 1}, Range{-1, 2}, Range{0, 4}})
    {
        TKanal k = MakeChannel({1, 2, 3, 4});
        k.MinValue = 99;
        k.StatsValid = true;
        k.Params.FromIndex = r.from;
        k.Params.ToIndex = r.to;
        ComputeStats(k);
        EXPECT_FALSE(k.StatsValid) << r.from << ".." << r.to;
        EXPECT_DOUBLE_EQ(k.MinValue, 99) << r.from << ".." << r.to;
        EXPECT_TRUE(k.Histogram.empty()) << r.from << ".." << r.to;
        EXPECT_EQ(k.LastParams, TStatsParams{}) << r.from << ".." << r.to;
    }
}

TEST(ComputeStats, NegativeColumnCountFindsNoColumns)
{
    TKanal k = WithCriterion(MakeChannel({0, 10, 0, 10, 0}), AbsThreshold, 5);
    // A negative column count gives no edge marks and a rate of 0, yet the other statistics stay
    // valid.
    k.Params.Columns = -3;
    k.EdgesPerHour = 5;
    ComputeStats(k);
    EXPECT_TRUE(k.StatsValid);
    EXPECT_TRUE(k.EdgeColumns.empty());
    EXPECT_DOUBLE_EQ(k.EdgesPerHour, 0);
}

TEST(EnsureStats, ComputesOnlyWhenParamsChange)
{
    TKanal k = MakeChannel({1, 2, 3, 4});
    k.EnsureStats();
    ASSERT_TRUE(k.StatsValid);
    EXPECT_DOUBLE_EQ(k.MaxValue, 4);
    // Only the samples change, while Params stay equal to LastParams.
    k.Samples[3] = 40;
    k.EnsureStats();
    EXPECT_DOUBLE_EQ(k.MaxValue, 4); // cached: changed samples alone do not recompute
    // A changed column count makes Params differ from LastParams, so the new maximum is seen.
    k.Params.Columns = 2;
    k.EnsureStats();
    EXPECT_DOUBLE_EQ(k.MaxValue, 40);
}

class MakeStatsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i)
        {
            rec.Channels.push_back(std::make_unique<TKanal>("K" + std::to_string(i), 'B'));
            rec.Channels.back()->Samples = {0, 1, 2, 4, 8, 16};
            rec.Channels.back()->SampleFlags.assign(6, 0);
        }
        // The last gap is two seconds, so the sample interval depends on which view is taken.
        rec.Times = {1000.0,
                     1000.0 + kOneSecond,
                     1000.0 + 2 * kOneSecond,
                     1000.0 + 3 * kOneSecond,
                     1000.0 + 4 * kOneSecond,
                     1000.0 + 6 * kOneSecond};
        // The view covers samples 1 to 4, which is three steps.
        rec.ViewFrom = 1;
        rec.ViewTo = 4;
    }

    TAufzeichnung rec;
};

TEST_F(MakeStatsTest, ComputesVisibleChannelsWithColumnsCappedAtSteps)
{
    // The entries beyond those listed are false, so channel 1 and every later channel are hidden.
    const std::array<bool, kMaxChannels> visible = {true, false, true};
    // 1400 columns are asked for, which is capped at the three steps of the view.
    makestats(rec, visible, false, 1400);
    for (int i : {0, 2})
    {
        const TKanal& k = rec.Channel(i);
        EXPECT_TRUE(k.StatsValid);
        EXPECT_EQ(k.Params.FromIndex, 1);
        EXPECT_EQ(k.Params.ToIndex, 4);
        EXPECT_EQ(k.Params.Columns, 3);
        EXPECT_EQ(k.EdgeColumns.size(), 3u);
        // Times[1] to Times[4] span three seconds over three steps.
        EXPECT_NEAR(k.SampleInterval, kOneSecond, 1e-12);
        // Samples 1 to 4 of 0, 1, 2, 4, 8, 16 are 1, 2, 4 and 8.
        EXPECT_DOUBLE_EQ(k.MinValue, 1);
        EXPECT_DOUBLE_EQ(k.MaxValue, 8);
    }
    EXPECT_FALSE(rec.Channel(1).StatsValid);
    // A hidden channel's Params are not touched.
    EXPECT_EQ(rec.Channel(1).Params.ToIndex, 0);
}

TEST_F(MakeStatsTest, AllChannelsIgnoresVisibility)
{
    const std::vector<bool> visible(kMaxChannels, false);
    rec.ViewFrom = 0;
    rec.ViewTo = 5;
    // With true every channel is computed although none is visible. Two columns are fewer than the
    // five steps, so they are kept.
    makestats(rec, visible, true, 2);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(rec.Channel(i).StatsValid);
        EXPECT_EQ(rec.Channel(i).Params.Columns, 2);
        // Times[0] to Times[5] span six seconds over five steps, which is 1.2 s.
        EXPECT_NEAR(rec.Channel(i).SampleInterval, 6 * kOneSecond / 5, 1e-12);
    }
}

TEST_F(MakeStatsTest, InvalidViewDoesNothing)
{
    const std::vector<bool> visible(kMaxChannels, true);
    struct View
    {
        int32_t from;
        int32_t to;
    };
    // The views are an empty one, a reversed one, one with a negative start and one ending at 6,
    // past the last of six samples.
    for (const View v : {View{3, 3}, View{4, 2}, View{-1, 3}, View{0, 6}})
    {
        rec.ViewFrom = v.from;
        rec.ViewTo = v.to;
        makestats(rec, visible, true, 100);
        for (int i = 0; i < 3; ++i)
        {
            // Columns staying at 0 shows that no channel's Params were set.
            EXPECT_EQ(rec.Channel(i).Params.Columns, 0) << v.from << ".." << v.to;
            EXPECT_FALSE(rec.Channel(i).StatsValid) << v.from << ".." << v.to;
        }
    }
}

TEST_F(MakeStatsTest, ShortVisibilityListHidesTheRest)
{
    const std::vector<bool> visible = {true};
    // Entries missing from a short list count as hidden.
    makestats(rec, visible, false, 100);
    EXPECT_TRUE(rec.Channel(0).StatsValid);
    EXPECT_FALSE(rec.Channel(1).StatsValid);
    EXPECT_FALSE(rec.Channel(2).StatsValid);
}

} // namespace
} // namespace vurodor
