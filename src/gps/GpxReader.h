// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gps/TGPSPoint.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vurodor
{

// A track point as the file holds it: where it stands among the file's track points (from 1) and
// the zone designator its time carried (kNoZone for none).
struct TGpxTrackPoint
{
    TGPSPoint Point;
    uint32_t Number = 0;
    int32_t Zone = 0;
};

// What one pass over a GPX file found, in file order.
struct TGpxContents
{
    std::vector<TGpxTrackPoint> Track;
    std::vector<TGPSPoint> Waypoints; // only those with a time
    size_t RoutePoints = 0;
    // The first point that could not be read (no "lat", a coordinate that is not a number or lies
    // off the globe, a time that cannot be read): the points before it are kept above, and the
    // rest of the file was only checked to be XML. Empty when every point was read.
    std::string PointError;
};

// Reads the waypoints ("wpt") and the points of every track segment of every child of the root
// element, segment after segment, and counts the points of routes ("rte", "rtept"). Elements are
// matched by their local name (a prefix bound to a GPX namespace is allowed). The file is read
// in one pass in blocks, so a track of many megabytes costs little more than its points.
// Throws VError for a file that cannot be read, that is not XML (then nothing is kept) or that
// declares a document type (entity declarations have no place in a GPX file; nothing in it is
// expanded).
TGpxContents ReadGpxFile(const std::string& fileName);

} // namespace vurodor
