// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/EdgeTest.h"
#include "text/Texte.h"

#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

// Intervals are given in days, so one second is 1/86400.
constexpr double kOneSecond = 1.0 / 86400.0;

struct EdgeCase
{
    const char* situation;
    int32_t criterion;
    double threshold;
    double interval; // days
    double prev;
    double cur;
    bool edge;
};

class IsEdgeTest : public ::testing::TestWithParam<EdgeCase>
{
};

TEST_P(IsEdgeTest, DecidesTheStep)
{
    const EdgeCase& c = GetParam();
    // Each case sets only the criterion and the threshold, then asks whether going from prev to
    // cur over the interval is an edge.
    TStatsParams p;
    p.EdgeCriterion = c.criterion;
    p.EdgeThreshold = c.threshold;
    EXPECT_EQ(IsEdge(p, c.interval, c.prev, c.cur), c.edge) << c.situation;
}

// AbsThreshold needs prev strictly below and cur strictly above the threshold, whatever the
// interval. AbsIncrement needs cur - prev above it. RelIncrement needs cur / prev above the
// factor: 7 / 3 qualifies, 6 / 3 does not. Slope needs the rise per second above it: 201 over two
// seconds is 100.5. Intervals of 5 ms, a hundredth of a second or zero give no slope edge, however
// large the rise. Criteria outside 0 to 3 never give one.
const EdgeCase kEdgeCases[] = {
    {"threshold crossed upwards", AbsThreshold, 10, kOneSecond, 9, 11, true},
    {"threshold start on it", AbsThreshold, 10, kOneSecond, 10, 11, false},
    {"threshold end on it", AbsThreshold, 10, kOneSecond, 9, 10, false},
    {"threshold crossed downwards", AbsThreshold, 10, kOneSecond, 11, 9, false},
    {"threshold ignores the interval", AbsThreshold, 10, 0, 9, 11, true},
    {"increment equal to threshold", AbsIncrement, 5, kOneSecond, 2, 7, false},
    {"increment above threshold", AbsIncrement, 5, kOneSecond, 2, 7.5, true},
    {"increment falling", AbsIncrement, 5, kOneSecond, 7.5, 2, false},
    {"relative above factor", RelIncrement, 2, kOneSecond, 3, 7, true},
    {"relative at factor", RelIncrement, 2, kOneSecond, 3, 6, false},
    {"relative falling", RelIncrement, 2, kOneSecond, 6, 3, false},
    {"slope above per second", Slope, 100, kOneSecond, 0, 101, true},
    {"slope equal per second", Slope, 100, kOneSecond, 0, 100, false},
    {"slope per second over two seconds", Slope, 100, 2 * kOneSecond, 0, 201, true},
    {"slope with 5 ms samples", Slope, 100, 0.005 * kOneSecond, 0, 1e9, false},
    {"slope with a hundredth second", Slope, 100, 1.0 / 8640000.0, 0, 1e9, false},
    {"slope with equal time stamps", Slope, 100, 0, 0, 1e9, false},
    {"criterion below range", -1, 0, kOneSecond, 0, 100, false},
    {"criterion above range", 4, 0, kOneSecond, 0, 100, false},
};

INSTANTIATE_TEST_SUITE_P(Criteria, IsEdgeTest, ::testing::ValuesIn(kEdgeCases));

TEST(EdgeCriterionName, LabelsTheFourCriteria)
{
    SetSprache(German);
    EXPECT_EQ(EdgeCriterionName(AbsIncrement), "Abs. Anstieg");
    EXPECT_EQ(EdgeCriterionName(RelIncrement), "Rel. Anstieg");
    EXPECT_EQ(EdgeCriterionName(Slope), "Flankensteigung");
    EXPECT_EQ(EdgeCriterionName(AbsThreshold), "Abs. Schwelle");
    // A criterion outside the four gives an empty name.
    EXPECT_EQ(EdgeCriterionName(4), "");
    EXPECT_EQ(EdgeCriterionName(-1), "");
    SetSprache(English);
    EXPECT_EQ(EdgeCriterionName(AbsThreshold), "Abs. threshold");
}

} // namespace
} // namespace vurodor
