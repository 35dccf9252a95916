// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/compare/CompareAlignment.h"
#include "analysis/compare/CompareAxis.h"
#include "core/DateTime.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

// count time stamps from start, seconds apart.
std::vector<double> Times(double start, double seconds, int count)
{
    std::vector<double> t;
    for (int i = 0; i < count; ++i)
        t.push_back(start + i * seconds / kSecondsPerDay);
    return t;
}

double At(int day, int hour, int minute) { return EncodeDateTime(2021, 3, day, hour, minute); }

constexpr double kSecond = 1.0 / kSecondsPerDay;

TEST(CompareAlignment, ClockLaysTwoNightsOnOtherDatesOverEachOther)
{
    // 22:00..06:00 from the 12th, 21:30..07:10 from the 19th: both cross midnight.
    const auto a = Times(At(12, 22, 0), 10, 8 * 360 + 1);
    const auto b = Times(At(19, 21, 30), 10, 9 * 360 + 61);
    const AlignedOffsets o = AlignOffsets(a, b, {AlignMode::Clock, 0});
    EXPECT_EQ(o.A, 0);
    EXPECT_EQ(o.B, -7);
    EXPECT_EQ(o.ShiftSecondsOfB(), -7 * 86400.0);

    // One span across midnight, not two pieces of one day: A's whole night.
    const auto common = CommonSpan(a, b, o);
    ASSERT_TRUE(common);
    EXPECT_EQ(common->From, a.front());
    EXPECT_EQ(common->To, a.back());
    EXPECT_EQ(SamplesWithin(a, o.A, *common), (SampleRange{0, 8 * 360}));
    // B's 21:30 start lies half an hour (180 samples) before A's.
    EXPECT_EQ(SamplesWithin(b, o.B, *common), (SampleRange{180, 180 + 8 * 360}));
    const auto all = UnionSpan(a, b, o);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->From, b.front() - 7);
    EXPECT_EQ(all->To, b.back() - 7);
}

TEST(CompareAlignment, ClockMovesByWholeDaysOnly)
{
    struct Case
    {
        double startA, hoursA, startB, hoursB;
        double days;
    };
    const Case cases[] = {
        // B the night before A: moved forward.
        {At(20, 23, 0), 7, At(19, 22, 30), 8, 1},
        // The same evening: nothing to move.
        {At(12, 18, 0), 3, At(12, 19, 0), 3, 0},
        // B a day and a half later: the nearer whole day wins (its middle is half a day off
        // either way; ties go to the even number of days).
        {At(12, 0, 0), 2, At(13, 12, 0), 2, -2},
        // Evening against morning a week later: the days that give the most overlap.
        {At(1, 22, 0), 8, At(8, 5, 0), 4, -6},
    };
    for (const Case& c : cases)
    {
        const auto a = Times(c.startA, 60, static_cast<int>(c.hoursA * 60) + 1);
        const auto b = Times(c.startB, 60, static_cast<int>(c.hoursB * 60) + 1);
        const AlignedOffsets o = AlignOffsets(a, b, {AlignMode::Clock, 0});
        EXPECT_EQ(o.B, c.days) << c.startA << " " << c.startB;
        EXPECT_EQ(o.B, std::floor(o.B));
    }
}

TEST(CompareAlignment, StartLetsBothBeginAtZero)
{
    const auto a = Times(At(12, 22, 0), 10, 100);
    const auto b = Times(At(19, 21, 30), 5, 500);
    const AlignedOffsets o = AlignOffsets(a, b, {AlignMode::Start, 0});
    EXPECT_EQ(a.front() + o.A, 0);
    EXPECT_EQ(b.front() + o.B, 0);
    const auto common = CommonSpan(a, b, o);
    ASSERT_TRUE(common);
    EXPECT_EQ(common->From, 0);
    EXPECT_EQ(common->To, a.back() + o.A); // A's 990 s are the shorter
    EXPECT_EQ(SamplesWithin(a, o.A, *common).Count(), 100);
    const SampleRange rb = SamplesWithin(b, o.B, *common);
    EXPECT_EQ(rb.From, 0);
    EXPECT_NEAR(rb.To, 198, 1); // 990 s on both axes, each rounded its own way
}

TEST(CompareAlignment, ShiftMovesBByTheSecondsGiven)
{
    const auto a = Times(At(12, 22, 0), 1, 600);
    const auto b = Times(At(12, 22, 0), 1, 600);
    const AlignedOffsets o = AlignOffsets(a, b, {AlignMode::Shift, 120});
    EXPECT_EQ(o.A, 0);
    EXPECT_DOUBLE_EQ(o.ShiftSecondsOfB(), 120);
    const auto common = CommonSpan(a, b, o);
    ASSERT_TRUE(common);
    // B's first sample lies at A's sample 120; the last 120 of B run past A's end.
    const SampleRange ra = SamplesWithin(a, o.A, *common);
    const SampleRange rb = SamplesWithin(b, o.B, *common);
    EXPECT_NEAR(ra.From, 120, 1);
    EXPECT_EQ(ra.To, 599);
    EXPECT_EQ(rb.From, 0);
    EXPECT_NEAR(rb.To, 479, 1);

    // A week back in seconds lays two nights a week apart over each other, as the clock does.
    const auto later = Times(At(19, 22, 0), 1, 600);
    const AlignedOffsets week = AlignOffsets(a, later, {AlignMode::Shift, -7 * 86400.0});
    EXPECT_NEAR(later.front() + week.B, a.front(), kSecond / 1000);
}

TEST(CompareAlignment, RecordingsThatDoNotOverlapHaveNoCommonSpan)
{
    const auto a = Times(At(12, 10, 0), 10, 61); // 10:00..10:10
    struct Case
    {
        double start;
        int count;
        bool overlap;
    };
    const Case cases[] = {
        {At(12, 11, 0), 61, false},          // an hour later
        {a.back(), 61, false},               // beginning at the instant A ends: no span
        {a.back() - 60 * kSecond, 61, true}, // a minute of overlap
        {At(12, 9, 0), 61, false},           // before
        {At(12, 10, 2), 3, true},            // inside A
    };
    for (const Case& c : cases)
    {
        const auto b = Times(c.start, 10, c.count);
        const AlignedOffsets o = AlignOffsets(a, b, {AlignMode::Shift, 0});
        EXPECT_EQ(CommonSpan(a, b, o).has_value(), c.overlap) << c.start;
        EXPECT_TRUE(UnionSpan(a, b, o).has_value());
    }
    EXPECT_FALSE(CommonSpan(a, {}, {}).has_value());
    EXPECT_FALSE(UnionSpan({}, {}, {}).has_value());
}

TEST(CompareAlignment, SamplesWithinIncludeTheBounds)
{
    const auto t = Times(At(12, 10, 0), 10, 11); // 10:00:00 .. 10:01:40
    struct Case
    {
        TimeSpan span;
        SampleRange expected;
    };
    const Case cases[] = {
        {{t[2], t[5]}, {2, 5}},
        {{t[2] + kSecond, t[5] - kSecond}, {3, 4}},
        {{t[0] - 1, t[10] + 1}, {0, 10}},
        {{t[3] + kSecond, t[4] - kSecond}, {4, 3}}, // between two samples: none
        {{t[10] + kSecond, t[10] + 1}, {11, 10}},   // after the last
        {{t[0] - 1, t[0] - kSecond}, {0, -1}},      // before the first
    };
    for (const Case& c : cases)
    {
        const SampleRange r = SamplesWithin(t, 0, c.span);
        EXPECT_EQ(r, c.expected) << r.From << ".." << r.To;
        EXPECT_EQ(r.Empty(), c.expected.Count() == 0);
    }
    // The offset moves the samples, not the span.
    EXPECT_EQ(SamplesWithin(t, 1, {t[2] + 1, t[5] + 1}), (SampleRange{2, 5}));
}

TEST(CompareAxis, StepsOfTheFinerRecordingOverTheUnion)
{
    const auto a = Times(At(12, 22, 0), 10, 361); // an hour every 10 s
    const auto b = Times(At(12, 22, 30), 2, 901); // half an hour every 2 s
    const CompareAxis axis = CompareAxis::Of(a, b, {});
    EXPECT_EQ(axis.Start, a.front());
    EXPECT_NEAR(axis.Step * kSecondsPerDay, 2, 1e-6);
    EXPECT_EQ(axis.Last, 1800);
    EXPECT_GE(axis.TimeAt(axis.Last), a.back());
    EXPECT_EQ(axis.IndexAt(axis.TimeAt(900)), 900);
    EXPECT_EQ(axis.IndexAt(a.front() - 1), 0);
    EXPECT_EQ(axis.IndexAt(a.back() + 1), axis.Last);

    // Nothing to navigate without duration; a single sample each still gives steps.
    EXPECT_EQ(CompareAxis::Of({}, {}, {}).Last, -1);
    EXPECT_EQ(CompareAxis::Of({a[0]}, {a[0]}, {}).Last, -1);
    EXPECT_EQ(CompareAxis::Of({a[0]}, {a[10]}, {}).Last, 1000);
}

} // namespace
} // namespace vurodor
