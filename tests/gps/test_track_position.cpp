// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DateTime.h"
#include "core/VError.h"
#include "gps/TPosDaten.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

const double kStart = EncodeDateTime(2021, 5, 8, 8, 0, 0);
const double kSpacing = 2 / kSecondsPerDay; // a point every two seconds

// A straight walk at constant speed: positions grow linearly with the (nominal) time.
double LinearLat(double t) { return 47.99 + 0.0000125 * (t - kStart) / kSpacing; }
double LinearLon(double t) { return 7.85 + 0.00002 * (t - kStart) / kSpacing; }

void AddStraightTrack(TPosDaten& pos, int points)
{
    for (int i = 0; i < points; ++i)
    {
        const double t = kStart + i * kSpacing;
        pos.AddTrackPoint(LinearLat(t), LinearLon(t), t);
    }
}

TEST(TrackPosition, FindTrackIndexBracketsTheTime)
{
    TPosDaten pos("walk");
    AddStraightTrack(pos, 10);
    struct Case
    {
        double intervals; // time as intervals after the first point
        int index;
    };
    const Case cases[] = {
        {-3, 0}, {0, 0}, {0.5, 0}, {3, 3}, {3.99, 3}, {8.5, 8}, {9, 8}, {12, 8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.intervals);
        EXPECT_EQ(pos.FindTrackIndex(0, 9, kStart + c.intervals * kSpacing), c.index);
    }
}

TEST(TrackPosition, PassesThroughEveryInnerTrackPoint)
{
    // A winding path: the blended parabolas still meet each point that has two neighbours on
    // either side.
    TPosDaten pos("walk");
    const double lats[] = {47.1, 47.13, 47.12, 47.2, 47.18, 47.25, 47.3, 47.27};
    const double lons[] = {8.0, 8.05, 8.02, 8.04, 8.1, 8.09, 8.15, 8.2};
    const double seconds[] = {0, 3, 4, 9, 11, 12, 20, 21}; // unevenly spaced
    for (int i = 0; i < 8; ++i)
        pos.AddTrackPoint(lats[i], lons[i], kStart + seconds[i] / kSecondsPerDay);
    for (int i = 2; i <= 5; ++i)
    {
        SCOPED_TRACE(i);
        const TGeoPosition at = pos.GetPosition(pos.Track[size_t(i)].Time);
        EXPECT_NEAR(at.Lat, lats[i], 1e-12);
        EXPECT_NEAR(at.Lon, lons[i], 1e-12);
    }
}

TEST(TrackPosition, AStraightEvenTrackGivesTheExactLinearPosition)
{
    TPosDaten pos("walk");
    AddStraightTrack(pos, 12);
    for (double intervals = 0; intervals <= 11; intervals += 0.125)
    {
        SCOPED_TRACE(intervals);
        const double t = kStart + intervals * kSpacing;
        const TGeoPosition at = pos.GetPosition(t);
        // The stored times carry the rounding of a date-time value (about 1e-11 days), which
        // moves a position by far less than a millimetre.
        EXPECT_NEAR(at.Lat, LinearLat(t), 1e-10);
        EXPECT_NEAR(at.Lon, LinearLon(t), 1e-10);
    }
}

TEST(TrackPosition, ContinuesTheEndsForOneIntervalAtMost)
{
    TPosDaten pos("walk");
    AddStraightTrack(pos, 8);
    const double first = pos.Track.front().Time;
    const double last = pos.Track.back().Time;
    struct Case
    {
        double t;        // query
        double expected; // nominal time whose linear position is expected
    };
    const Case cases[] = {
        {first - kSpacing / 2, first - kSpacing / 2}, // half an interval before: the line goes on
        {first - 3 * kSpacing, first - kSpacing},     // three before: held at one interval
        {last + kSpacing / 4, last + kSpacing / 4},
        {last + 5 * kSpacing, last + kSpacing},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE((c.t - first) / kSpacing);
        const TGeoPosition at = pos.GetPosition(c.t);
        EXPECT_NEAR(at.Lat, LinearLat(c.expected), 1e-9);
        EXPECT_NEAR(at.Lon, LinearLon(c.expected), 1e-9);
    }
    const TGeoPosition held = pos.GetPosition(first - 3 * kSpacing);
    const TGeoPosition edge = pos.GetPosition(2 * first - pos.Track[1].Time);
    EXPECT_EQ(held.Lat, edge.Lat);
    EXPECT_EQ(held.Lon, edge.Lon);
}

TEST(TrackPosition, FewerThanFivePointsPlaceNothing)
{
    TPosDaten pos("walk");
    AddStraightTrack(pos, 4);
    try
    {
        pos.GetPosition(kStart);
        ADD_FAILURE() << "no error";
    }
    catch (const VError& e)
    {
        EXPECT_EQ(std::string(e.what()), TooFewTrackPointsMessage(4));
        EXPECT_NE(std::string(e.what()).find("at least 5"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace vurodor
