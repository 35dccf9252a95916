// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gps/TPosDaten.h"

#include <QPainter>
#include <QSize>

namespace vurodor
{

// The parameters of a track preview: the recording's first and last time stamp (0 for none) and
// the time difference (days, the meter's clock minus the receiver's).
struct TrackPreviewInput
{
    double FirstSampleTime = 0;
    double LastSampleTime = 0;
    double Shift = 0;
};

// The colours of the preview: the track where the recording covers it, and elsewhere.
inline const QColor kTrackWithData = QColor(0, 255, 0);
inline const QColor kTrackWithoutData = QColor(255, 0, 0);

// Paints the track of pos into a box of size client, north up and east right, in the inner
// eight tenths of each side: green where the recording has values for it, red where not, with
// the legend in the top left corner.
void PaintTrackPreview(QPainter& p, const QSize& client, const TPosDaten& pos,
                       const TrackPreviewInput& in);

} // namespace vurodor
