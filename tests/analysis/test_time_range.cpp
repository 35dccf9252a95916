// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/TimeRange.h"

#include <gtest/gtest.h>

using namespace vurodor;

namespace
{

// One sample a second from midnight of 2021-03-24.
std::vector<double> Seconds(int n)
{
    std::vector<double> t;
    for (int i = 0; i < n; ++i)
        t.push_back(44279 + i / 86400.0);
    return t;
}

double At(double seconds) { return 44279 + seconds / 86400.0; }

} // namespace

TEST(TimeRange, NearestSampleTakesTheLowestIndexOnATie)
{
    const std::vector<double> t = {10, 11, 12, 11, 13};
    EXPECT_EQ(NearestSampleIndex(t, 11.4, 0), 1); // the first of two equal stamps
    EXPECT_EQ(NearestSampleIndex(t, 12.5, 0), 2); // 12 and 13 are equally near
    EXPECT_EQ(NearestSampleIndex(t, -5, 3), 0);
    EXPECT_EQ(NearestSampleIndex(t, 99, 0), 4);
    EXPECT_EQ(NearestSampleIndex({}, 11, 7), 7); // nothing to search: the current index stays
}

TEST(TimeRange, TypedSpans)
{
    const std::vector<double> t = Seconds(1000);
    struct Case
    {
        const char* what;
        double von, bis;
        int32_t from, to;
    };
    const Case cases[] = {
        {"a short span widens by 50 each side", At(199.6), At(220), 150, 270},
        {"swapped ends", At(220), At(199.6), 150, 270},
        {"a long span stays", At(100), At(700), 100, 700},
        {"exactly 100 steps stay", At(300), At(400), 300, 400},
        {"bis far after the end", At(800), At(1e6), 800, 999},
        {"von far before the start", At(-1e6), At(30), 0, 80},
        {"one moment near the end", At(990), At(990), 940, 999},
    };
    for (const Case& c : cases)
    {
        const SampleRange r = TypedTimeSpan(t, c.von, c.bis, {5, 10});
        EXPECT_EQ(r.From, c.from) << c.what;
        EXPECT_EQ(r.To, c.to) << c.what;
    }
}

TEST(TimeRange, ShortRecordingsAndEmptyAxis)
{
    // Fewer samples than the widening: the whole recording.
    const SampleRange few = TypedTimeSpan(Seconds(30), At(10), At(12), {0, 29});
    EXPECT_EQ(few.From, 0);
    EXPECT_EQ(few.To, 29);
    // No samples: the range of an empty recording.
    const SampleRange none = TypedTimeSpan({}, At(10), At(12), {0, -1});
    EXPECT_EQ(none.From, 0);
    EXPECT_EQ(none.To, -1);
}
