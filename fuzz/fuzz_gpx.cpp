// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the GPX reader as the content of a file, then asks the store for
// positions. A VError is an expected answer to a bad file or a track too short to place anything;
// a crash, a sanitizer report, any other exception, bounds that miss a point, or a position at a
// track point's own time that is not that point, is a finding.

#include "FuzzCheck.h"
#include "FuzzTempFile.h"
#include "core/VError.h"
#include "gps/TPosDaten.h"

#include <cmath>
#include <cstdint>
#include <limits>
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

bool StrictlyRising(const std::vector<TGPSPoint>& track)
{
    for (size_t i = 1; i < track.size(); ++i)
        if (!(track[i - 1].Time < track[i].Time))
            return false;
    return true;
}

void CheckPositions(const TPosDaten& pos)
{
    const std::vector<TGPSPoint>& track = pos.Track;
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
    // Times before, between, at and after the points, and some that no track holds.
    std::vector<double> times = {
        pos.MinTime - 1, pos.MaxTime + 1, 0, -1e9, 1e9, std::numeric_limits<double>::quiet_NaN()};
    for (size_t i = 0; i < track.size() && i < 64; ++i)
    {
        times.push_back(track[i].Time);
        if (i + 1 < track.size())
            times.push_back((track[i].Time + track[i + 1].Time) / 2);
    }
    for (const double t : times)
    {
        const int i = pos.FindTrackIndex(0, last, t);
        Check(i >= 0 && i <= last - 1, "a track index outside the track");
        pos.GetPosition(t); // must answer; the value may be anything for a wild track
    }
    // The blended parabolas pass through every point with two neighbours on each side (for
    // coordinates whose differences do not overflow).
    if (!StrictlyRising(track) ||
        !(std::fabs(pos.MinLat) < 1e150 && std::fabs(pos.MaxLat) < 1e150 &&
          std::fabs(pos.MinLon) < 1e150 && std::fabs(pos.MaxLon) < 1e150))
        return;
    for (int k = 2; k <= last - 2 && k < 64; ++k)
    {
        const TGeoPosition at = pos.GetPosition(track[static_cast<size_t>(k)].Time);
        Check(at.Lat == track[static_cast<size_t>(k)].Lat &&
                  at.Lon == track[static_cast<size_t>(k)].Lon,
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
