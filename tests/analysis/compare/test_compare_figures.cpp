// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/compare/CompareRecordings.h"
#include "analysis/compare/Comparison.h"
#include "analysis/compare/RangeFigures.h"
#include "analysis/compare/StatsCache.h"
#include "core/LogReader.h"
#include "core/Statistics.h"

#include <gtest/gtest.h>
#include <numeric>

namespace vurodor
{
namespace
{

using test::MakeRecording;
using test::Wave;

const std::string kNight = VURODOR_EXAMPLES "/nacht_schlafzimmer.txt";

TAufzeichnung Load(const std::string& path)
{
    TAufzeichnung rec;
    EXPECT_EQ(ReadLogFile(rec, path, {}), LoadOutcome::Loaded);
    return rec;
}

// What the viewer's panel shows for a view of from..to on a graph columns pixels wide, in a
// freshly opened recording.
TAufzeichnung PanelOf(int from, int to, int columns)
{
    TAufzeichnung rec = Load(kNight);
    rec.ViewFrom = from;
    rec.ViewTo = to;
    makestats(rec, std::vector<bool>(), true, columns);
    return rec;
}

struct PanelCase
{
    int from;
    int to;
    int columns;
};

const PanelCase kPanelCases[] = {
    {0, 3240, 1182}, // the whole night
    {100, 900, 640},
    {1500, 1512, 1182}, // fewer steps than columns
    {2000, 3240, 1},
};

void ExpectPanelFigures(const RangeFigures& f, const TAufzeichnung& panel, int i)
{
    const TKanal& k = panel.Channel(i);
    ASSERT_TRUE(k.StatsValid);
    EXPECT_TRUE(f.Computed);
    EXPECT_TRUE(f.StatsValid);
    // Bit for bit.
    EXPECT_EQ(f.Min, k.MinValue);
    EXPECT_EQ(f.Max, k.MaxValue);
    EXPECT_EQ(f.Mean, k.MeanValue);
    EXPECT_EQ(f.StdDev, k.StdDev);
    EXPECT_EQ(f.Percentile95, k.Percentile95);
    EXPECT_EQ(f.EdgesPerHour, k.EdgesPerHour);
    EXPECT_EQ(f.EdgeCriterion, k.Params.EdgeCriterion);
    EXPECT_EQ(f.EdgeThreshold, k.Params.EdgeThreshold);
    EXPECT_EQ(f.Bands, GuidanceBandShares(k, k.Params.FromIndex, k.Params.ToIndex));
    EXPECT_EQ(f.FirstTime, panel.Times[size_t(k.Params.FromIndex)]);
    EXPECT_EQ(f.LastTime, panel.Times[size_t(k.Params.ToIndex)]);
}

TEST(CompareFigures, EqualThePanelsFiguresForTheSameRange)
{
    // One recording asked for every range in turn, each in a fresh cache: nothing of one range
    // may reach the next.
    TAufzeichnung rec = Load(kNight);
    for (const PanelCase& c : kPanelCases)
    {
        const TAufzeichnung panel = PanelOf(c.from, c.to, c.columns);
        for (int i = 0; i < rec.ChannelCount(); ++i)
        {
            SCOPED_TRACE(std::to_string(c.from) + ".." + std::to_string(c.to) + " channel " +
                         std::to_string(i));
            ExpectPanelFigures(FiguresOver(rec.Channel(i), rec.Times, {c.from, c.to}, c.columns),
                               panel, i);
            StatsCache cache;
            ExpectPanelFigures(
                FiguresOver(rec.Channel(i), cache, rec.Times, {c.from, c.to}, c.columns), panel, i);
        }
    }
    // A channel without a criterion of its own still has none: each range took its default.
    EXPECT_LT(rec.Channel(1).Params.EdgeThreshold, 0);
}

TEST(CompareFigures, ACacheKeepsTheDefaultCriterionAsAPanelDoes)
{
    // The panel shows the whole night first, then zooms through the other ranges: the channels
    // without a criterion keep the default of the whole night. A cache asked in that order gives
    // the same.
    TAufzeichnung panel = Load(kNight);
    TAufzeichnung rec = Load(kNight);
    std::vector<StatsCache> caches(static_cast<size_t>(rec.ChannelCount()));
    for (const PanelCase& c : kPanelCases)
    {
        panel.ViewFrom = c.from;
        panel.ViewTo = c.to;
        makestats(panel, std::vector<bool>(), true, c.columns);
        for (int i = 0; i < rec.ChannelCount(); ++i)
        {
            SCOPED_TRACE(std::to_string(c.from) + ".." + std::to_string(c.to) + " channel " +
                         std::to_string(i));
            ExpectPanelFigures(FiguresOver(rec.Channel(i), caches[size_t(i)], rec.Times,
                                           {c.from, c.to}, c.columns),
                               panel, i);
        }
    }
    EXPECT_LT(rec.Channel(1).Params.EdgeThreshold, 0);
}

TEST(CompareFigures, LeaveTheViewersStatisticsAsTheyWere)
{
    TAufzeichnung rec = Load(kNight);
    rec.ViewFrom = 200;
    rec.ViewTo = 400;
    makestats(rec, std::vector<bool>(), true, 700);
    std::vector<TKanal> before;
    for (int i = 0; i < rec.ChannelCount(); ++i)
        before.push_back(rec.Channel(i));

    StatsCache cache;
    for (int i = 0; i < rec.ChannelCount(); ++i)
    {
        FiguresOver(rec.Channel(i), rec.Times, {0, 3240}, 1182);
        FiguresOver(rec.Channel(i), cache, rec.Times, {1000, 2000}, 300);
        cache = StatsCache();
    }
    for (int i = 0; i < rec.ChannelCount(); ++i)
    {
        const TKanal& k = rec.Channel(i);
        const TKanal& was = before[size_t(i)];
        SCOPED_TRACE(k.Name);
        EXPECT_EQ(k.StatsValid, was.StatsValid);
        EXPECT_EQ(k.Histogram, was.Histogram);
        EXPECT_EQ(k.EdgeColumns, was.EdgeColumns);
        EXPECT_EQ(k.MinValue, was.MinValue);
        EXPECT_EQ(k.MaxValue, was.MaxValue);
        EXPECT_EQ(k.MeanValue, was.MeanValue);
        EXPECT_EQ(k.StdDev, was.StdDev);
        EXPECT_EQ(k.Percentile95, was.Percentile95);
        EXPECT_EQ(k.BinWidth, was.BinWidth);
        EXPECT_EQ(k.EdgesPerHour, was.EdgesPerHour);
        EXPECT_EQ(k.MeanPeak, was.MeanPeak);
        EXPECT_EQ(k.LastParams, was.LastParams);
        EXPECT_EQ(k.Params, was.Params);
        EXPECT_EQ(k.SampleInterval, was.SampleInterval);
        // The curve's summary is still that of the view, for the samples of this channel.
        EXPECT_TRUE(k.Summary.Covers(k.Samples, k.SampleFlags, 200, 400));
        EXPECT_FALSE(k.Summary.Covers(k.Samples, k.SampleFlags, 1000, 2000));
    }
}

TEST(CompareFigures, TheCacheKeepsItsRangeAndSummary)
{
    TAufzeichnung rec = Load(kNight);
    TKanal& k = rec.Channel(0);
    StatsCache cache;
    const RangeFigures first = FiguresOver(k, cache, rec.Times, {1000, 2000}, 300);
    EXPECT_TRUE(cache.Summary().Covers(k.Samples, k.SampleFlags, 1000, 2000));
    EXPECT_FALSE(k.Summary.Covers(k.Samples, k.SampleFlags, 1000, 2000));
    EXPECT_EQ(FiguresOver(k, cache, rec.Times, {1000, 2000}, 300), first);
    // Another criterion is another request.
    k.Params.EdgeCriterion = AbsThreshold;
    k.Params.EdgeThreshold = 60;
    const RangeFigures other = FiguresOver(k, cache, rec.Times, {1000, 2000}, 300);
    EXPECT_EQ(other.EdgeThreshold, 60);
    EXPECT_EQ(other, FiguresOver(k, rec.Times, {1000, 2000}, 300));
}

TEST(CompareFigures, WhatARangeLeavesUndefinedIsAbsent)
{
    // 100 samples: a flat stretch, then one that the first histogram class nearly fills.
    TAufzeichnung rec =
        MakeRecording(44000, 1, 300, {{"B", 'B'}},
                      [](int, int i)
                      {
                          if (i < 100)
                              return 30.0f;
                          return i >= 198 && i < 200 ? 100.0f * float(i - 197) : 0.0f;
                      });
    TKanal& k = rec.Channel(0);

    const RangeFigures one = FiguresOver(k, rec.Times, {5, 5}, 1182);
    EXPECT_FALSE(one.Computed);
    EXPECT_EQ(one.FirstTime, rec.Times[5]);
    for (const Figure f : AllFigures())
        EXPECT_FALSE(FigureValue(one, f)) << int(f);
    EXPECT_FALSE(FiguresOver(k, rec.Times, {5, 4}, 1182).Computed);
    EXPECT_FALSE(FiguresOver(k, rec.Times, {250, 300}, 1182).Computed); // past the end

    const RangeFigures flat = FiguresOver(k, rec.Times, {0, 99}, 1182);
    EXPECT_TRUE(flat.Computed);
    EXPECT_FALSE(flat.StatsValid);
    EXPECT_EQ(flat.Min, 30);
    EXPECT_EQ(flat.Max, 30);
    EXPECT_EQ(flat.Mean, 30);
    EXPECT_FALSE(flat.StdDev);
    EXPECT_FALSE(flat.Percentile95);
    EXPECT_FALSE(flat.EdgesPerHour);
    EXPECT_EQ(FigureValue(flat, Figure::Level0To1), 100); // 30 nT lies from 20 to 100

    // 98 of 100 samples in the first class: no class lies below the 95 % mark.
    const RangeFigures spiky = FiguresOver(k, rec.Times, {100, 199}, 1182);
    EXPECT_TRUE(spiky.StatsValid);
    EXPECT_FALSE(spiky.Percentile95);
    EXPECT_TRUE(spiky.StdDev);
    EXPECT_TRUE(spiky.EdgesPerHour);

    // Equal time stamps give no rate.
    TAufzeichnung still =
        MakeRecording(44000, 0, 50, {{"B", 'B'}}, [](int, int i) { return float(i % 7) * 10; });
    const RangeFigures noRate = FiguresOver(still.Channel(0), still.Times, {0, 49}, 1182);
    EXPECT_TRUE(noRate.StatsValid);
    EXPECT_FALSE(noRate.EdgesPerHour);
}

TEST(CompareFigures, BandSharesAddUpToAHundred)
{
    TAufzeichnung rec = Load(kNight);
    for (int i = 0; i < rec.ChannelCount(); ++i)
        for (const PanelCase& c : kPanelCases)
        {
            const RangeFigures f = FiguresOver(rec.Channel(i), rec.Times, {c.from, c.to}, 100);
            ASSERT_TRUE(f.Bands);
            double sum = 0;
            for (const Figure which : AllFigures())
                if (IsBandShare(which))
                    sum += *FigureValue(f, which);
            EXPECT_NEAR(sum, 100, 1e-9) << rec.Channel(i).Name;
        }
    // Hertz has no levels, so no shares.
    TAufzeichnung hz = MakeRecording(44000, 1, 20, {{"f", 'f'}}, Wave);
    EXPECT_FALSE(FiguresOver(hz.Channel(0), hz.Times, {0, 19}, 100).Bands);
}

TEST(CompareFigures, ChangeInPerCentOfTheMagnitudeOfA)
{
    struct Case
    {
        std::optional<double> a, b;
        std::optional<double> absolute, perCent;
    };
    const Case cases[] = {
        {100, 80, -20, -20},
        {40, 50, 10, 25},
        {-10, -5, 5, 50}, // a rise towards zero is a rise
        {-10, -20, -10, -100},
        {0, 5, 5, std::nullopt}, // "—" where A is 0
        {0, 0, 0, std::nullopt},
        {5, 0, -5, -100},
        {std::nullopt, 5, std::nullopt, std::nullopt},
        {5, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases)
    {
        const FigureChange change = ChangeOf(c.a, c.b);
        EXPECT_EQ(change.Absolute, c.absolute);
        EXPECT_EQ(change.PerCent, c.perCent);
    }
}

TEST(CompareFigures, OnlyLikeUnitsChange)
{
    TAufzeichnung a = MakeRecording(44000, 10, 50, {{"B", 'B'}, {"E", 'E'}}, Wave);
    TAufzeichnung b = MakeRecording(44000, 10, 50, {{"B", 'b'}, {"E", 'e'}},
                                    [](int c, int i) { return test::WaveSeeded(c, i, 1); });
    CompareOptions options;
    options.Pairs = std::vector<ChannelPair>{{0, 0}, {1, 1}};
    const Comparison c = CompareRecordings(a, b, options);
    ASSERT_EQ(c.WholeFigures.size(), 2u);
    // nT against mG: no difference of values, nor of shares of other levels; edges always.
    const PairFigures& flux = c.WholeFigures[0];
    EXPECT_FALSE(PairChange(a, b, flux, Figure::Mean).Absolute);
    EXPECT_FALSE(PairChange(a, b, flux, Figure::BelowLevel0).Absolute);
    EXPECT_TRUE(PairChange(a, b, flux, Figure::EdgesPerHour).Absolute);
    // 'E' and 'e' are both V/m: values compare, the shares of their different levels do not.
    const PairFigures& field = c.WholeFigures[1];
    EXPECT_TRUE(PairChange(a, b, field, Figure::Mean).Absolute);
    EXPECT_FALSE(PairChange(a, b, field, Figure::AboveLevel2).Absolute);
}

TEST(CompareRecordings, CommonSpanAndWholeRecordings)
{
    // A: an hour every 10 s; B the same hour of the next day, shorter, every 5 s.
    const double day = EncodeDateTime(2021, 3, 12, 22, 0);
    TAufzeichnung a = MakeRecording(day, 10, 361, {{"B-Feld", 'B'}, {"E-Feld", 'E'}}, Wave);
    TAufzeichnung b = MakeRecording(day + 1 + 600 / kSecondsPerDay, 5, 361,
                                    {{"E-Feld", 'E'}, {"B-Feld", 'B'}, {"U", 'U'}},
                                    [](int c, int i) { return test::WaveSeeded(c, i, 2); });
    const Comparison c = CompareRecordings(a, b, {});
    EXPECT_EQ(c.Pairing.Pairs, (std::vector<ChannelPair>{{0, 1}, {1, 0}}));
    EXPECT_EQ(c.Pairing.UnpairedB, (std::vector<int>{2}));
    EXPECT_EQ(c.Offsets.B, -1);
    ASSERT_TRUE(c.Common);
    EXPECT_EQ(c.CommonA, (SampleRange{60, 240}));
    EXPECT_EQ(c.CommonB, (SampleRange{0, 360}));
    ASSERT_EQ(c.CommonFigures.size(), 2u);
    ASSERT_EQ(c.WholeFigures.size(), 2u);
    // Each channel computed in one cache, the common span first: without a criterion of its
    // own, the whole recording is counted with the common span's default.
    for (size_t p = 0; p < 2; ++p)
    {
        const ChannelPair pair = c.Pairing.Pairs[p];
        StatsCache ca;
        StatsCache cb;
        EXPECT_EQ(c.CommonFigures[p].A,
                  FiguresOver(a.Channel(pair.A), ca, a.Times, c.CommonA, kCompareColumns));
        EXPECT_EQ(c.CommonFigures[p].B,
                  FiguresOver(b.Channel(pair.B), cb, b.Times, c.CommonB, kCompareColumns));
        EXPECT_EQ(c.WholeFigures[p].A,
                  FiguresOver(a.Channel(pair.A), ca, a.Times, {0, 360}, kCompareColumns));
        EXPECT_EQ(c.WholeFigures[p].B,
                  FiguresOver(b.Channel(pair.B), cb, b.Times, {0, 360}, kCompareColumns));
        EXPECT_EQ(c.WholeFigures[p].A.EdgeThreshold, c.CommonFigures[p].A.EdgeThreshold);
    }
}

TEST(CompareRecordings, WithoutCommonSpanTheWholeRecordingsStillCompare)
{
    TAufzeichnung a = MakeRecording(44000, 10, 100, {{"B", 'B'}}, Wave);
    TAufzeichnung b = MakeRecording(44001.5, 10, 100, {{"B", 'B'}}, Wave);
    CompareOptions options;
    options.Align = {AlignMode::Shift, 0};
    const Comparison c = CompareRecordings(a, b, options);
    EXPECT_FALSE(c.Common);
    EXPECT_TRUE(c.CommonA.Empty());
    EXPECT_TRUE(c.CommonFigures.empty());
    ASSERT_EQ(c.WholeFigures.size(), 1u);
    EXPECT_TRUE(c.WholeFigures[0].A.StatsValid);
    EXPECT_TRUE(c.WholeFigures[0].B.StatsValid);
    // The same samples: no change at all.
    for (const Figure f : AllFigures())
        EXPECT_EQ(PairChange(a, b, c.WholeFigures[0], f).Absolute, 0.0) << int(f);
}

TEST(CompareRecordings, SeveralThreadsGiveTheFiguresOfOne)
{
    std::vector<test::ChannelDef> channels;
    for (int c = 0; c < 6; ++c)
        channels.push_back({"K" + std::to_string(c), c % 2 ? 'E' : 'B'});
    TAufzeichnung a = MakeRecording(44000, 1, 20000, channels, Wave);
    TAufzeichnung b = MakeRecording(44000.1, 1, 30000, channels,
                                    [](int c, int i) { return test::WaveSeeded(c, i, 5); });
    CompareOptions one;
    one.Align = {AlignMode::Start, 0};
    one.Threads = 1;
    CompareOptions three = one;
    three.Threads = 3;
    const Comparison c1 = CompareRecordings(a, b, one);
    const Comparison c3 = CompareRecordings(a, b, three);
    ASSERT_EQ(c1.CommonFigures.size(), 6u);
    for (size_t p = 0; p < 6; ++p)
    {
        EXPECT_EQ(c1.CommonFigures[p].A, c3.CommonFigures[p].A);
        EXPECT_EQ(c1.CommonFigures[p].B, c3.CommonFigures[p].B);
        EXPECT_EQ(c1.WholeFigures[p].A, c3.WholeFigures[p].A);
        EXPECT_EQ(c1.WholeFigures[p].B, c3.WholeFigures[p].B);
    }
}

} // namespace
} // namespace vurodor
