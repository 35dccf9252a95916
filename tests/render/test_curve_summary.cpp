// SPDX-License-Identifier: GPL-3.0-or-later
// The curve drawn from the channels' block summaries against the curve drawn sample by sample:
// the same pixels, on random data with flagged samples, gaps, NaN, infinities and signed zeros.
#include "core/Statistics.h"
#include "render/graph/PaintGraph.h"
#include "render/test_graph_data.h"

#include <QFont>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

namespace vurodor
{
namespace
{

void FillRandom(TKanal& k, std::mt19937& random, int kind)
{
    std::normal_distribution<float> noise(0, 1);
    std::uniform_int_distribution<int> percent(0, 99);
    const auto n = k.Samples.size();
    for (size_t i = 0; i < n; ++i)
    {
        float v = 0;
        switch (kind)
        {
        case 0: // noise that switches between levels, negative at times, a NaN now and then
            v = ((i / 4000) % 3 == 1 ? 300.0f : 40.0f) * (1 + 0.3f * noise(random));
            if (percent(random) < 2)
                v = std::numeric_limits<float>::quiet_NaN();
            break;
        case 1: // spikes reaching over the top of the scale
            v = percent(random) == 0 ? 5000.0f : 2 * noise(random);
            break;
        default: // signed zeros, values that are not numbers, infinities
        {
            const int p = percent(random);
            v = p < 40   ? (i % 2 ? 0.0f : -0.0f)
                : p < 43 ? std::numeric_limits<float>::quiet_NaN()
                : p < 44 ? -std::numeric_limits<float>::infinity()
                         : 30 * noise(random);
        }
        }
        k.Samples[i] = v;
    }
    // Flags: none in channel 0, single ones and runs in the others.
    if (kind != 0)
        for (size_t i = 0; i < n; ++i)
            k.SampleFlags[i] = percent(random) == 0 ? 1 : 0;
    if (kind == 1)
        std::fill(k.SampleFlags.begin() + long(n / 3), k.SampleFlags.begin() + long(n / 3 + 900),
                  uint8_t(1));
}

TEST(CurveSummary, GivesTheSamePixelsAsTheSampleWalk)
{
    std::mt19937 random(31337);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    int drawnFromSummaries = 0;
    for (const int n : {3000, 90000, 400000})
    {
        TAufzeichnung rec;
        test::SetTimes(rec, n, EncodeDateTime(2021, 3, 4, 22, 0, 0), 0.1);
        for (int c = 0; c < 3; ++c)
        {
            TKanal& k = test::AddChannel(rec, "K" + std::to_string(c), "BEU"[c], 0x00204080u << c,
                                         [](int) { return 0.0f; });
            FillRandom(k, random, c);
        }
        for (int view = 0; view < 8; ++view)
        {
            // Mostly views of many samples per column, where the summaries are read.
            const int length = view == 0 ? n : std::max(2, n / (view < 6 ? pick(1, 8) : 200));
            rec.ViewFrom = pick(0, n - length);
            rec.ViewTo = rec.ViewFrom + length - 1;
            rec.PeakValues = view % 3 == 2;
            GraphInput in;
            in.Recording = &rec;
            in.Locale = QLocale::c();
            in.OnScreen = view % 2 == 0;
            in.EdgeDisplay = view % 4 == 1;
            in.SelectedChannel = pick(-1, 2);
            // A fixed scale, so that infinities do not flatten the curves; now and then the scale
            // that the statistics give.
            in.ManualTop = view == 7 ? -1 : pick(300, 700);
            for (int c = 0; c < 3; ++c)
                in.ChannelVisible[size_t(c)] = view == 0 || pick(0, 3) > 0;
            const QSize size(pick(200, 1500), pick(150, 400));
            const std::string what =
                std::to_string(n) + " samples, view " + std::to_string(rec.ViewFrom) + ".." +
                std::to_string(rec.ViewTo) + ", " + std::to_string(size.width()) + " wide";

            makestats(rec, in.ChannelVisible, in.EdgeDisplay, size.width());
            for (int c = 0; c < 3; ++c)
                drawnFromSummaries += in.ChannelVisible[size_t(c)] &&
                                      rec.Channel(c).Summary.Covers(rec.Channel(c).Samples,
                                                                    rec.Channel(c).SampleFlags,
                                                                    rec.ViewFrom, rec.ViewTo);
            const QImage fromSummaries = RenderGraphImage(size, in, QFont());
            for (int c = 0; c < 3; ++c)
                rec.Channel(c).Summary.Clear();
            const QImage sampleBySample = RenderGraphImage(size, in, QFont());
            ASSERT_TRUE(fromSummaries == sampleBySample) << what;
        }
    }
    EXPECT_GE(drawnFromSummaries, 30);
}

// A change of the samples that the statistics have not seen leaves the summary unused rather
// than drawn from: a channel whose arrays were replaced or resized.
TEST(CurveSummary, IsUsedOnlyForTheArraysItWasBuiltFrom)
{
    TAufzeichnung rec;
    test::SetTimes(rec, 5000, EncodeDateTime(2021, 3, 4, 22, 0, 0), 1);
    TKanal& k = test::AddChannel(rec, "K", 'B', 0, [](int i) { return float(i % 100); });
    makestats(rec, std::vector<bool>{true}, false, 500);
    ASSERT_TRUE(k.Summary.Covers(k.Samples, k.SampleFlags, 0, 4999));
    EXPECT_FALSE(k.Summary.Covers(k.Samples, k.SampleFlags, 0, 5000));

    const std::vector<float> copy = k.Samples;
    EXPECT_FALSE(k.Summary.Covers(copy, k.SampleFlags, 0, 4999));
    k.SetCount(4000);
    EXPECT_FALSE(k.Summary.Covers(k.Samples, k.SampleFlags, 0, 3999));

    // A view inside the one computed is covered; one reaching outside it is not.
    k.SetCount(5000);
    rec.ViewFrom = 1000;
    rec.ViewTo = 2000;
    makestats(rec, std::vector<bool>{true}, false, 500);
    EXPECT_TRUE(k.Summary.Covers(k.Samples, k.SampleFlags, 1100, 1900));
    EXPECT_FALSE(k.Summary.Covers(k.Samples, k.SampleFlags, 900, 1900));
}

} // namespace
} // namespace vurodor
