// SPDX-License-Identifier: GPL-3.0-or-later
// The fused statistics against the plain three-pass computation, and the statistics of several
// channels computed together against computing them one after the other: the same results to the
// last bit.
#include "core/Statistics.h"
#include "core/TAufzeichnung.h"
#include "core/TKanal.h"
#include "support/RecordingDiff.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace vurodor
{
namespace
{

using test::SameBits;

// Everything a computation writes, compared by bits.
std::string StatsDiff(const TKanal& a, const TKanal& b)
{
    const std::pair<const char*, std::pair<double, double>> values[] = {
        {"MinValue", {a.MinValue, b.MinValue}},
        {"MaxValue", {a.MaxValue, b.MaxValue}},
        {"MeanValue", {a.MeanValue, b.MeanValue}},
        {"StdDev", {a.StdDev, b.StdDev}},
        {"Percentile95", {a.Percentile95, b.Percentile95}},
        {"BinWidth", {a.BinWidth, b.BinWidth}},
        {"EdgesPerHour", {a.EdgesPerHour, b.EdgesPerHour}},
        {"MeanPeak", {a.MeanPeak, b.MeanPeak}},
    };
    for (const auto& [name, pair] : values)
        if (!SameBits(pair.first, pair.second))
            return std::string(name) + " " + std::to_string(pair.first) + " / " +
                   std::to_string(pair.second);
    if (a.Histogram != b.Histogram)
        return "Histogram";
    if (a.EdgeColumns != b.EdgeColumns)
        return "EdgeColumns";
    if (a.StatsValid != b.StatsValid)
        return "StatsValid";
    if (!test::SameParams(a.Params, b.Params) || !test::SameParams(a.LastParams, b.LastParams))
        return "Params";
    return {};
}

// Signals of the kinds that decide the last bit or a branch: noise on large offsets (rounding of
// the sums), steps that make edges and peaks, plateaus, flat stretches, signed zeros, NaN and
// infinities, huge values.
std::vector<float> RandomSignal(std::mt19937& random, int n)
{
    std::uniform_int_distribution<int> kind(0, 6);
    std::normal_distribution<float> noise(0, 1);
    std::uniform_real_distribution<float> uniform(-1, 1);
    const int k = kind(random);
    const float offset = k == 1 ? 123456.7f : 40.0f;
    std::vector<float> s(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
    {
        float v = offset + (k == 2 ? 0.001f : 5.0f) * noise(random);
        if (k == 3)
            v = ((i / 37) % 3 == 0 ? 80.0f : 20.0f) + uniform(random);
        if (k == 4)
            v = (i % 11 < 5) ? 0.0f : -0.0f;
        if (k == 5)
            v = std::pow(10.0f, 8 * uniform(random)) * (uniform(random) < 0 ? -1 : 1);
        if (k == 6) // a NaN after a rise hides the next fall, so the rise after it is no edge
        {
            const float cycle[] = {0, 100, std::numeric_limits<float>::quiet_NaN(), 0, 100, 30, 0};
            v = cycle[(i + i / 50) % 7];
        }
        s[static_cast<size_t>(i)] = v;
    }
    if (kind(random) == 0)
    {
        const float specials[] = {std::numeric_limits<float>::quiet_NaN(),
                                  std::numeric_limits<float>::infinity(), -0.0f, 3e38f};
        for (int j = 0; j < 4; ++j)
            s[std::uniform_int_distribution<size_t>(0, s.size() - 1)(random)] = specials[j];
    }
    return s;
}

TEST(FusedStats, GiveTheSameResultsAsThePlainComputation)
{
    std::mt19937 random(2024);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    int valid = 0;
    for (int run = 0; run < 600; ++run)
    {
        const int n = pick(2, run % 10 == 0 ? 20000 : 700);
        TKanal plain("K", 'B');
        plain.Samples = RandomSignal(random, n);
        plain.SampleFlags.assign(plain.Samples.size(), 0);
        plain.Params.FromIndex = pick(-2, n - 1);
        plain.Params.ToIndex = pick(plain.Params.FromIndex - 1, n + 1);
        plain.Params.Columns = pick(-1, 1500);
        plain.Params.EdgeCriterion = pick(-1, 4);
        const double thresholds[] = {-1.0,
                                     0.0,
                                     0.5,
                                     40.0,
                                     60.0,
                                     1e-7,
                                     40.1,
                                     123456.7,
                                     -0.0,
                                     1e39,
                                     -1e39,
                                     3e38,
                                     std::numeric_limits<double>::infinity(),
                                     std::numeric_limits<double>::quiet_NaN()};
        plain.Params.EdgeThreshold = thresholds[pick(0, 13)];
        const double intervals[] = {0.0, 1.0 / 864000, 0.1 / 86400, 1.0};
        plain.SampleInterval = intervals[pick(0, 3)];
        // What an earlier computation left, so that the ones that keep it show it.
        plain.StdDev = 7;
        plain.Percentile95 = 8;
        plain.EdgesPerHour = 9;
        plain.EdgeColumns = {1, 0, 1};
        TKanal fused = plain;

        const std::string what = "run " + std::to_string(run);
        ComputeStatsPlain(plain);
        ComputeStats(fused);
        ASSERT_EQ(StatsDiff(fused, plain), "") << what;
        valid += plain.StatsValid;

        // A second computation starts from the chosen threshold.
        plain.Params.Columns += 1;
        fused.Params.Columns += 1;
        ComputeStatsPlain(plain);
        ComputeStats(fused);
        ASSERT_EQ(StatsDiff(fused, plain), "") << what << ", again";
    }
    EXPECT_GT(valid, 100);
}

// The magnitudes below three levels counted as the statistics read the samples: the statistics
// stay those of the plain computation, and every count is that of |double(v)| < level, also for
// values on a level, on the float next to it, NaN, infinities and signed zeros.
TEST(FusedStats, CountTheLevelsWithoutChangingAStatistic)
{
    std::mt19937 random(77);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    // Guidance levels of the units, a level no float reaches exactly, and extremes.
    const std::array<double, 3> levelSets[] = {
        {20, 100, 500}, {0.2, 1, 5}, {0.3, 1.5, 10}, {0.1, 10, 1000}, {40.0000001, 80, 123456.7},
        {0, 3e38, 1e39}};
    int counted = 0;
    for (int run = 0; run < 300; ++run)
    {
        const int n = pick(2, run % 10 == 0 ? 5000 : 300);
        TKanal plain("K", 'B');
        plain.Samples = RandomSignal(random, n);
        const LevelCounts chosen{levelSets[size_t(pick(0, 5))], {}, false};
        // Values right on a level and on the floats beside it.
        for (int j = 0; j < n / 10; ++j)
        {
            const double level = chosen.Levels[size_t(pick(0, 2))];
            float v = static_cast<float>(level);
            const int side = pick(-1, 1);
            if (side != 0)
                v = std::nextafter(v, side < 0 ? -HUGE_VALF : HUGE_VALF);
            plain.Samples[size_t(pick(0, n - 1))] = pick(0, 1) ? v : -v;
        }
        plain.SampleFlags.assign(plain.Samples.size(), 0);
        plain.Params.FromIndex = pick(-1, n - 1);
        plain.Params.ToIndex = pick(plain.Params.FromIndex - 1, n);
        plain.Params.Columns = pick(1, 1500);
        plain.Params.EdgeCriterion = pick(0, 3);
        plain.Params.EdgeThreshold = pick(0, 1) ? -1.0 : 40.0;
        plain.SampleInterval = 0.1 / 86400;
        TKanal fused = plain;
        LevelCounts counts = chosen;

        const std::string what = "run " + std::to_string(run);
        ComputeStatsPlain(plain);
        ComputeStats(fused, counts);
        ASSERT_EQ(StatsDiff(fused, plain), "") << what;

        const int32_t from = plain.Params.FromIndex;
        const int32_t to = plain.Params.ToIndex;
        const bool runs = from >= 0 && from < to && to < n;
        ASSERT_EQ(counts.Counted, runs) << what;
        if (!runs)
            continue;
        std::array<int64_t, 3> expected{};
        for (int32_t i = from; i <= to; ++i)
            for (size_t l = 0; l < 3; ++l)
                expected[l] += std::fabs(double(plain.Samples[size_t(i)])) < chosen.Levels[l];
        EXPECT_EQ(counts.Below, expected) << what;
        ++counted;
    }
    EXPECT_GT(counted, 100);
}

// Four channels of 200000 samples: enough for makestats to compute them on several threads.
TEST(FusedStats, ChannelsComputedTogetherGiveWhatEachGivesAlone)
{
    std::mt19937 random(5);
    TAufzeichnung rec;
    const int n = 200000;
    rec.Times.resize(n);
    for (int i = 0; i < n; ++i)
        rec.Times[static_cast<size_t>(i)] = 44000 + i / 864000.0;
    for (int c = 0; c < 5; ++c)
    {
        auto k = std::make_unique<TKanal>("K" + std::to_string(c), 'B');
        k->Samples = RandomSignal(random, n);
        k->SampleFlags.assign(static_cast<size_t>(n), 0);
        k->Params.EdgeCriterion = c % 4;
        k->Params.EdgeThreshold = c == 0 ? -1.0 : 45.0;
        rec.Channels.push_back(std::move(k));
    }
    rec.ViewFrom = 10;
    rec.ViewTo = n - 5;
    std::vector<TKanal> alone;
    for (int c = 0; c < 5; ++c)
        alone.push_back(rec.Channel(c));

    makestats(rec, std::vector<bool>{true, true, false, true, true}, false, 1400);
    for (int c = 0; c < 5; ++c)
    {
        TKanal& k = alone[static_cast<size_t>(c)];
        if (c == 2)
        {
            EXPECT_EQ(StatsDiff(rec.Channel(c), k), "") << "a hidden channel is left alone";
            continue;
        }
        k.SampleInterval = rec.Channel(c).SampleInterval;
        k.Params.FromIndex = rec.ViewFrom;
        k.Params.ToIndex = rec.ViewTo;
        k.Params.Columns = 1400;
        ComputeStatsPlain(k);
        EXPECT_EQ(StatsDiff(rec.Channel(c), k), "") << "channel " << c;
        EXPECT_TRUE(rec.Channel(c).Summary.Covers(
            rec.Channel(c).Samples, rec.Channel(c).SampleFlags, rec.ViewFrom, rec.ViewTo));
    }
}

} // namespace
} // namespace vurodor
