// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/ExceedancePeriods.h"
#include "analysis/GuidanceBands.h"
#include "core/DateTime.h"
#include "core/TKanal.h"

#include <gtest/gtest.h>
#include <cmath>
#include <random>

namespace vurodor
{
namespace
{

// 1 January 2026, 10:00:00.000.
const double kStart = EncodeDateTime(2026, 1, 1, 10);

double AtMs(int64_t ms) { return kStart + static_cast<double>(ms) / kMsPerDay; }

// Samples a second apart unless times (in ms from the start) are given.
struct Fixture
{
    TKanal k;
    std::vector<double> times;

    Fixture(char unit, std::vector<float> samples, std::vector<int64_t> ms = {})
        : k("X", unit)
    {
        k.Samples = std::move(samples);
        k.SampleFlags.assign(k.Samples.size(), 0);
        for (size_t i = 0; i < k.Samples.size(); ++i)
            times.push_back(AtMs(ms.empty() ? static_cast<int64_t>(i) * 1000 : ms[i]));
    }

    ExceedanceResult Find(int level, double merge = 0, double min = 0, int32_t from = 0,
                          int32_t to = -1) const
    {
        const auto r = FindExceedancePeriods(k, times, from, to < 0 ? k.Count() - 1 : to,
                                             {level, merge, min});
        EXPECT_TRUE(r);
        return r.value_or(ExceedanceResult{});
    }
};

// The periods as first..last index pairs.
std::vector<std::pair<int32_t, int32_t>> Spans(const ExceedanceResult& r)
{
    std::vector<std::pair<int32_t, int32_t>> spans;
    for (const ExceedancePeriod& p : r.Periods)
        spans.emplace_back(p.First, p.Last);
    return spans;
}

using Spans_t = std::vector<std::pair<int32_t, int32_t>>;

TEST(ExceedancePeriods, AValueOnTheLevelExceedsAndNegativeValuesCountByMagnitude)
{
    // nT, level 0 is 20: 20 and -20 exceed, 19.99 and -19.99 do not.
    const Fixture f('B', {5, 20, 25, 19.99f, -20, -30, -19.99f, 20, 1});
    const ExceedanceResult r = f.Find(0);
    EXPECT_EQ(Spans(r), (Spans_t{{1, 2}, {4, 5}, {7, 7}}));
    EXPECT_EQ(r.LevelValue, 20);
    // V/m, level 0 is 0.3: the float nearest to 0.3 lies above it, as the band shares count.
    const Fixture e('E', {0.29f, 0.3f, std::nextafter(0.3f, 0.0f)});
    EXPECT_EQ(Spans(e.Find(0)), (Spans_t{{1, 1}}));
    EXPECT_EQ(GuidanceBandOf('E', 0.3f), 1);
    EXPECT_EQ(GuidanceBandOf('E', std::nextafter(0.3f, 0.0f)), 0);
}

TEST(ExceedancePeriods, ErrorMarksNeitherStartEndNorBreakAPeriod)
{
    Fixture f('B', {30, 1, 30, 30, 1, 30, 1, 1, 30, 30});
    // A marked high value before the first run, a marked low value inside it that would break
    // it, and a marked high value after it that would lengthen it: none of them counts.
    f.k.SampleFlags = {1, 0, 0, 0, 1, 0, 1, 0, 0, 0};
    f.k.Samples[6] = 30;
    const ExceedanceResult r = f.Find(0);
    EXPECT_EQ(Spans(r), (Spans_t{{2, 5}, {8, 9}}));
    ASSERT_EQ(r.Periods.size(), 2u);
    EXPECT_EQ(r.Periods[0].Samples, 4);         // the marked sample lies inside
    EXPECT_DOUBLE_EQ(r.Periods[0].Mean, 30);     // but not in the mean
    EXPECT_DOUBLE_EQ(r.Periods[0].Seconds, 4.0); // ends at sample 6, marked or not
}

TEST(ExceedancePeriods, MergeJoinsAGapUpToItsLengthAndMinDropsAfterMerging)
{
    // Runs of one sample at 0 s, 5 s and 10.001 s; the gaps are 5 s and 5.001 s.
    const Fixture f('B', {30, 1, 30, 1, 30, 1}, {0, 2500, 5000, 7500, 10001, 12000});
    EXPECT_EQ(Spans(f.Find(0, 0)), (Spans_t{{0, 0}, {2, 2}, {4, 4}}));
    EXPECT_EQ(Spans(f.Find(0, 4.999)), (Spans_t{{0, 0}, {2, 2}, {4, 4}}));
    EXPECT_EQ(Spans(f.Find(0, 5)), (Spans_t{{0, 2}, {4, 4}}));
    EXPECT_EQ(Spans(f.Find(0, 5.001)), (Spans_t{{0, 4}}));

    // Merged, the first period runs 0..7.5 s: a minimum of 7.5 s keeps it, and drops the 2 s
    // one that each of its parts would be.
    const ExceedanceResult kept = f.Find(0, 5, 7.5);
    EXPECT_EQ(Spans(kept), (Spans_t{{0, 2}}));
    EXPECT_DOUBLE_EQ(kept.Periods[0].Seconds, 7.5);
    EXPECT_EQ(kept.Periods[0].Samples, 3);
    EXPECT_DOUBLE_EQ(kept.Periods[0].Mean, (30 + 1 + 30) / 3.0); // the gap's value included
    EXPECT_TRUE(f.Find(0, 0, 2.6).Periods.empty());
    EXPECT_EQ(Spans(f.Find(0, 0, 2.5)), (Spans_t{{0, 0}, {2, 2}}));
}

TEST(ExceedancePeriods, StartEndPeakAndMean)
{
    // Half-second spacing; the last run reaches the recording's end.
    const Fixture f('B', {1, 150, -180, 180, 120, 1, 200, 300},
                    {0, 500, 1000, 1500, 2000, 2500, 3000, 3200});
    const ExceedanceResult r = f.Find(1);
    ASSERT_EQ(Spans(r), (Spans_t{{1, 4}, {6, 7}}));
    const ExceedancePeriod& a = r.Periods[0];
    EXPECT_EQ(a.Start, f.times[1]);
    EXPECT_EQ(a.End, f.times[5]);
    EXPECT_DOUBLE_EQ(a.Seconds, 2.0);
    EXPECT_EQ(a.Peak, 180);
    EXPECT_EQ(a.PeakIndex, 2); // the first sample with the largest magnitude
    EXPECT_EQ(a.PeakTime, f.times[2]);
    EXPECT_DOUBLE_EQ(a.Mean, (150 - 180 + 180 + 120) / 4.0);
    // The last sample ends at its time plus the spacing before it: 3.2 s + 0.2 s.
    const ExceedancePeriod& b = r.Periods[1];
    EXPECT_EQ(TimeMs(b.End), TimeMs(AtMs(3400)));
    EXPECT_DOUBLE_EQ(b.Seconds, 0.4);
    EXPECT_EQ(r.Longest, 0);
    EXPECT_DOUBLE_EQ(r.TotalSeconds, 2.4);
}

TEST(ExceedancePeriods, ARangeCutsThePeriodsItStartsOrEndsIn)
{
    const Fixture f('B', {30, 30, 30, 30, 1, 30, 30, 30});
    // Starting inside the first run and ending inside the second: both are cut at the range,
    // and the last one ends where its next sample begins.
    const ExceedanceResult r = f.Find(0, 0, 0, 2, 6);
    ASSERT_EQ(Spans(r), (Spans_t{{2, 3}, {5, 6}}));
    EXPECT_EQ(r.Periods[0].Samples, 2);
    EXPECT_EQ(r.Periods[1].End, f.times[7]);
    EXPECT_DOUBLE_EQ(r.Periods[1].Seconds, 2.0);
    EXPECT_EQ(Spans(f.Find(0, 0, 0, 3, 3)), (Spans_t{{3, 3}}));
    EXPECT_TRUE(f.Find(0, 0, 0, 4, 4).Periods.empty());
}

TEST(ExceedancePeriods, SamplesAddUpToTheBandSharesCount)
{
    // Long enough for the four- and eight-wide paths, with values on and beside the levels.
    std::mt19937 random(27);
    std::vector<float> samples;
    const float special[] = {20, 100, 500, std::nextafter(20.0f, 0.0f), -100, -500, 0};
    for (int i = 0; i < 5003; ++i)
    {
        const int kind = static_cast<int>(random() % 10);
        samples.push_back(kind < 2 ? special[random() % 7]
                                   : static_cast<float>(random() % 1200) - 600.0f);
    }
    const Fixture f('B', samples);
    for (const auto& [from, to] : {std::pair{0, 5002}, std::pair{1, 17}, std::pair{333, 4001}})
    {
        const auto shares = GuidanceBandShares(f.k, from, to);
        ASSERT_TRUE(shares);
        for (int level = 0; level < 3; ++level)
        {
            int64_t sum = 0;
            for (const ExceedancePeriod& p : f.Find(level, 0, 0, from, to).Periods)
                sum += p.Samples;
            double atOrAbove = 0;
            for (int b = level + 1; b < kGuidanceBandCount; ++b)
                atOrAbove += (*shares)[static_cast<size_t>(b)];
            EXPECT_NEAR(static_cast<double>(sum), atOrAbove * (to - from + 1) / 100.0, 1e-6)
                << from << ".." << to << " level " << level;
        }
    }
}

TEST(ExceedancePeriods, NothingWithoutLevelsOrOutsideTheSamples)
{
    const Fixture hz('f', {1, 2, 3});
    EXPECT_FALSE(FindExceedancePeriods(hz.k, hz.times, 0, 2, {}));
    const Fixture f('B', {1, 2, 3});
    EXPECT_FALSE(FindExceedancePeriods(f.k, f.times, 0, 3, {}));
    EXPECT_FALSE(FindExceedancePeriods(f.k, f.times, 2, 1, {}));
    EXPECT_FALSE(FindExceedancePeriods(f.k, f.times, 0, 2, {3, 0, 0}));
    EXPECT_FALSE(FindExceedancePeriods(f.k, f.times, 0, 2, {-1, 0, 0}));
}

TEST(ExceedancePeriods, HighestLevelReachedPassesOverErrorMarks)
{
    Fixture f('B', {5, 120, 30, 600});
    EXPECT_EQ(HighestLevelReached(f.k, 0, 3), 2);
    EXPECT_EQ(HighestLevelReached(f.k, 0, 2), 1);
    EXPECT_EQ(HighestLevelReached(f.k, 2, 2), 0);
    EXPECT_EQ(HighestLevelReached(f.k, 0, 0), -1);
    f.k.SampleFlags[3] = 1;
    EXPECT_EQ(HighestLevelReached(f.k, 0, 3), 1);
    EXPECT_EQ(HighestLevelReached(Fixture('f', {100}).k, 0, 0), -1);
}

} // namespace
} // namespace vurodor
