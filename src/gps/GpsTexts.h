// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vurodor
{

// The rows of the text table that the GPX reading and the KML export show.
enum GpsTextIds
{
    kTextRouteButNoTrack = 405,
    kTextFixesLeftOut = 406,    // %0 how many, %1 the first one's number, %2 its time
    kTextSamplesOffTrack = 407, // %0 of %1 samples (%2 %), %3 and %4 the track's ends
    kTextExportAnyway = 408,
};

} // namespace vurodor
