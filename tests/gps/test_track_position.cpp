// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DateTime.h"
#include "core/VError.h"
#include "gps/Parabola.h"
#include "gps/TPosDaten.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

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

// A walk round a circle of 50 m radius in 200 s, logged at the given seconds.
void AddCircleWalk(TPosDaten& pos, const std::vector<double>& seconds)
{
    for (const double s : seconds)
    {
        const double angle = 2 * std::numbers::pi * s / 200;
        pos.AddTrackPoint(48.1 + 50 * kDegreesPerMetre * std::sin(angle),
                          11.5 + 75 * kDegreesPerMetre * std::cos(angle),
                          kStart + s / kSecondsPerDay);
    }
}

std::vector<double> Seconds(double from, double to, double step = 1)
{
    std::vector<double> s;
    for (double t = from; t <= to + 1e-9; t += step)
        s.push_back(t);
    return s;
}

// On the straight line between the fixes before and after t.
TGeoPosition OnChord(const TPosDaten& pos, double t)
{
    size_t j = 0;
    while (j + 2 < pos.Track.size() && pos.Track[j + 1].Time <= t)
        ++j;
    const TGPSPoint& a = pos.Track[j];
    const TGPSPoint& b = pos.Track[j + 1];
    const double f = (t - a.Time) / (b.Time - a.Time);
    return {a.Lat + f * (b.Lat - a.Lat), a.Lon + f * (b.Lon - a.Lon)};
}

TEST(TrackPosition, AcrossAGapThePositionLiesOnTheChord)
{
    // A 10 s dropout, and an app paused by hand for 90 s whose walker went on meanwhile.
    struct Case
    {
        const char* what;
        std::vector<double> before, after;
    };
    const Case cases[] = {
        {"dropout", Seconds(0, 40), Seconds(50, 90)},
        {"pause", Seconds(0, 40), Seconds(130, 170)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TPosDaten pos("walk");
        AddCircleWalk(pos, c.before);
        AddCircleWalk(pos, c.after);
        const size_t g = c.before.size() - 1; // the last fix before the gap
        // Every window of five fixes that holds the gap: from the fix before the gap's start to
        // the third after its end.
        const double from = pos.Track[g - 1].Time;
        const double to = pos.Track[g + 3].Time;
        double worst = 0;
        for (double t = from; t < to; t += 0.1 / kSecondsPerDay)
        {
            const TGeoPosition at = pos.GetPosition(t);
            const TGeoPosition chord = OnChord(pos, t);
            worst = std::max({worst, std::fabs(at.Lat - chord.Lat), std::fabs(at.Lon - chord.Lon)});
        }
        EXPECT_LT(worst, 1e-12) << "off the chord by " << worst / kDegreesPerMetre << " m";
        // Inside the gap that chord is the one between the gap's ends.
        const TGeoPosition middle =
            pos.GetPosition((pos.Track[g].Time + pos.Track[g + 1].Time) / 2);
        // (to a tenth of a millimetre: the middle of two date-time values is not exactly half way)
        EXPECT_NEAR(middle.Lat, (pos.Track[g].Lat + pos.Track[g + 1].Lat) / 2, 1e-9);
        EXPECT_NEAR(middle.Lon, (pos.Track[g].Lon + pos.Track[g + 1].Lon) / 2, 1e-9);
    }
}

TEST(TrackPosition, TheFiveFixFormulaStaysWhereTheSpacingIsEven)
{
    // The longest spacing of a window at most three times its shortest keeps the parabolas, bit
    // for bit; a little more, or two fixes of one time, takes the chord.
    struct Case
    {
        std::vector<double> seconds;
        bool parabolas;
    };
    const Case cases[] = {
        {Seconds(0, 12), true},
        {{0, 1, 3, 4, 7, 8, 9, 12, 13}, true}, // spacings 1 to 3
        {{0, 1, 3, 4, 7.01, 8.01, 9.01, 12.02, 13.02}, false},
        {{0, 1, 2, 2, 3, 4, 5, 6, 7}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.seconds[4]);
        TPosDaten pos("walk");
        AddCircleWalk(pos, c.seconds);
        const TGPSPoint* p = &pos.Track[2];
        const double t = (p[2].Time + p[3].Time) / 2; // between the middle fix and the next
        const auto formula = [&](double TGPSPoint::*y)
        {
            const double a = Q(t, p[0].Time, p[0].*y, p[1].Time, p[1].*y, p[2].Time, p[2].*y);
            const double b = Q(t, p[1].Time, p[1].*y, p[2].Time, p[2].*y, p[3].Time, p[3].*y);
            const double d = Q(t, p[2].Time, p[2].*y, p[3].Time, p[3].*y, p[4].Time, p[4].*y);
            return Q(t, p[1].Time, a, p[2].Time, b, p[3].Time, d);
        };
        const TGeoPosition at = pos.GetPosition(t);
        const TGeoPosition expected =
            c.parabolas ? TGeoPosition{formula(&TGPSPoint::Lat), formula(&TGPSPoint::Lon)}
                        : OnChord(pos, t);
        EXPECT_EQ(at.Lat, expected.Lat);
        EXPECT_EQ(at.Lon, expected.Lon);
    }
}

TEST(TrackPosition, NeverOffTheGlobe)
{
    // A walk towards the pole continued one spacing past its end, and one that starts on the
    // date line continued before its start.
    TPosDaten pole("walk");
    for (int i = 0; i < 6; ++i)
        pole.AddTrackPoint(89.9 + 0.02 * i, -180 + 0.01 * i, kStart + i * kSpacing);
    const TGeoPosition beyond = pole.GetPosition(pole.Track.back().Time + kSpacing);
    EXPECT_EQ(beyond.Lat, 90);
    const TGeoPosition before = pole.GetPosition(pole.Track.front().Time - kSpacing);
    EXPECT_EQ(before.Lon, -180);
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
