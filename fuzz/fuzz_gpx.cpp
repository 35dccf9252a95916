// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the GPX reader as the content of a file, then asks the store for
// positions. A VError is an expected answer to a bad file or a track too short to place anything;
// a crash, a sanitizer report, any other exception, bounds that miss a point, a track out of time
// order, a position off the globe or, where the fixes around it are unevenly spaced, more than a
// metre outside the track's bounds, a position at a track point's own time that is not that point,
// or a track shuffled as devices shuffle them (newest block first, neighbours swapped) that gives
// other positions, is a finding.

#include "FuzzCheck.h"
#include "FuzzTempFile.h"
#include "core/VError.h"
#include "gps/TPosDaten.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace
{

using namespace vurodor;
using fuzz::Check;

void CheckBounds(const TPosDaten& pos)
{
    for (const std::vector<TGPSPoint>* points : {&pos.Track, &pos.Waypoints})
        for (const TGPSPoint& p : *points)
        {
            Check(std::isfinite(p.Lat) && std::isfinite(p.Lon) && std::isfinite(p.Time),
                  "a point read with a value that is not finite");
            Check(pos.MinLat <= p.Lat && p.Lat <= pos.MaxLat, "the latitude bounds miss a point");
            Check(pos.MinLon <= p.Lon && p.Lon <= pos.MaxLon, "the longitude bounds miss a point");
            Check(pos.MinTime <= p.Time && p.Time <= pos.MaxTime, "the time bounds miss a point");
        }
}

// Whether p lies within the track's bounds, or less than a metre outside them.
bool WithinAMetre(const TPosDaten& pos, const TGeoPosition& p)
{
    constexpr double kMetresPerDegree = 111320;
    const double cosLat = std::cos(p.Lat * std::numbers::pi / 180);
    const double north = (p.Lat - pos.MaxLat) * kMetresPerDegree;
    const double south = (pos.MinLat - p.Lat) * kMetresPerDegree;
    const double east = (p.Lon - pos.MaxLon) * kMetresPerDegree * cosLat;
    const double west = (pos.MinLon - p.Lon) * kMetresPerDegree * cosLat;
    return std::max({north, south, east, west}) <= 1 + 1e-6;
}

// The times at which the store is asked: before, between, at and after the points, and some
// that no track holds.
std::vector<double> QueryTimes(const TPosDaten& pos)
{
    const std::vector<TGPSPoint>& track = pos.Track;
    std::vector<double> times = {
        pos.MinTime - 1, pos.MaxTime + 1, 0, -1e9, 1e9, std::numeric_limits<double>::quiet_NaN()};
    for (size_t i = 0; i < track.size() && i < 64; ++i)
    {
        times.push_back(track[i].Time);
        if (i + 1 < track.size())
        {
            times.push_back((track[i].Time + track[i + 1].Time) / 2);
            times.push_back(track[i].Time + (track[i + 1].Time - track[i].Time) / 7);
        }
    }
    return times;
}

// The track as a device may write it: cut into blocks written newest first, and inside each
// block some neighbouring fixes swapped. Read back in order, it must place everything where the
// track itself does. Only for tracks without a gap of an hour, within which the reader vouches
// that no fix is taken for a misdated one.
void CheckShuffledCopy(const TPosDaten& pos, const std::vector<double>& times)
{
    const std::vector<TGPSPoint>& track = pos.Track;
    for (size_t i = 1; i < track.size(); ++i)
        if (!(track[i - 1].Time < track[i].Time) || track[i].Time - track[i - 1].Time > 1.0 / 24)
            return;
    const size_t block = track.size() / 3 + 2;
    std::vector<TGpxTrackPoint> copy;
    for (size_t end = track.size(); end > 0; end = end > block ? end - block : 0)
    {
        const size_t begin = end > block ? end - block : 0;
        const size_t first = copy.size();
        for (size_t i = begin; i < end; ++i)
            copy.push_back({track[i], static_cast<uint32_t>(i + 1), kNoZone});
        // Not the two fixes at either end of a block, whose neighbour inside it stays theirs.
        for (size_t i = first + 2; i + 3 <= copy.size(); i += 3)
            std::swap(copy[i], copy[i + 1]);
    }
    const TLeftOutFixes left = OrderTrack(copy);
    Check(left.Count == 0, "a fix of a shuffled copy left out");
    TPosDaten again("fuzz.txt");
    for (const TGpxTrackPoint& p : copy)
        again.AddTrackPoint(p.Point.Lat, p.Point.Lon, p.Point.Time);
    for (const TGPSPoint& w : pos.Waypoints)
        again.AddWaypoint(w.Lat, w.Lon, w.Time);
    for (const double t : times)
    {
        const TGeoPosition a = pos.GetPosition(t);
        const TGeoPosition b = again.GetPosition(t);
        Check((a.Lat == b.Lat || (std::isnan(a.Lat) && std::isnan(b.Lat))) &&
                  (a.Lon == b.Lon || (std::isnan(a.Lon) && std::isnan(b.Lon))),
              "a shuffled copy of the track places otherwise");
    }
}

void CheckPositions(const TPosDaten& pos)
{
    const std::vector<TGPSPoint>& track = pos.Track;
    for (size_t i = 1; i < track.size(); ++i)
        Check(track[i - 1].Time <= track[i].Time, "track points out of time order");
    if (track.size() < kMinTrackPoints)
    {
        bool refused = false;
        try
        {
            pos.GetPosition(pos.MinTime);
        }
        catch (const VError&)
        {
            refused = true;
        }
        Check(refused, "a position from a track of fewer than five points");
        return;
    }
    const int last = static_cast<int>(track.size()) - 1;
    const std::vector<double> times = QueryTimes(pos);
    for (const double t : times)
    {
        const int i = pos.FindTrackIndex(0, last, t);
        Check(i >= 0 && i <= last - 1, "a track index outside the track");
        const TGeoPosition at = pos.GetPosition(t);
        // (A time that is not a number has no place; no recording holds one.)
        Check(!std::isfinite(t) ||
                  (at.Lat >= -90 && at.Lat <= 90 && at.Lon >= -180 && at.Lon <= 180),
              "a position off the globe");
        // Where the fixes around t are unevenly spaced the position lies between two of them.
        // (Evenly spaced ones keep the smooth curve, which may bulge past the outermost fix.)
        const TGPSPoint* window = &track[size_t(std::clamp(i, 2, last - 2) - 2)];
        if (track.front().Time <= t && t <= track.back().Time && !EvenlySpaced(window))
            Check(WithinAMetre(pos, at), "a position more than a metre outside the track's bounds");
    }
    CheckShuffledCopy(pos, times);
    // The position at the time of a fix is that fix, wherever the fixes' times differ.
    for (int k = 2; k <= last - 2 && k < 64; ++k)
    {
        const TGPSPoint& p = track[static_cast<size_t>(k)];
        if (!(track[size_t(k) - 1].Time < p.Time && p.Time < track[size_t(k) + 1].Time))
            continue;
        const TGeoPosition at = pos.GetPosition(p.Time);
        Check(at.Lat == p.Lat && at.Lon == p.Lon,
              "the position at a track point's time is not that point");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = fuzz::FuzzTempFile::Instance().Write(data, size);
    TPosDaten pos("fuzz.txt");
    try
    {
        pos.LoadGPX(path);
    }
    catch (const VError&)
    {
        // The points read before the error stay; they must still be inside the bounds.
        CheckBounds(pos);
        return 0;
    }
    CheckBounds(pos);
    CheckPositions(pos);
    return 0;
}
