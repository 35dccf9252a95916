// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vurodor
{

// One point of a GPS receiver's log: degrees as written in the file, and the time as written
// there (days since 1899-12-30, no time-zone conversion).
struct TGPSPoint
{
    double Lat = 0;
    double Lon = 0;
    double Time = 0;
};

// Where the receiver was at some moment.
struct TGeoPosition
{
    double Lat = 0;
    double Lon = 0;
};

} // namespace vurodor
