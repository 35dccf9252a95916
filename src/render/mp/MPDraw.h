// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "multipoint/TMPDataSet.h"

#include <QImage>

class QPainter;

namespace vurodor
{

// The picture of one data set, w x h pixels: its points in their arrangement (9, 4 or 6 points;
// other counts have none), the area between them coloured by the interpolated level, the shown
// value at each point and the colour scale at the right edge.
//
// With a devicePixelRatio above 1 the picture is laid out on w x h times that many pixels, fonts
// grown alike, and the image carries the ratio, so it shows w x h logical pixels at the finer
// resolution of a high-density screen or a print. At ratio 1 it is exactly the plain picture.
QImage RenderMPPicture(const TMPDataSet& set, int w, int h, qreal devicePixelRatio = 1);

// Shows the data set's picture with its top-left corner at (x0, y0), (x1 - x0) x (y1 - y0)
// logical pixels, at the device pixel ratio of the target's paint device. The picture is
// rendered again only when the data set has none cached or the cached one has another size or
// ratio; returns whether it was.
bool Draw(TMPDataSet& set, QPainter& target, int x0, int y0, int x1, int y1);

// The same at a ratio of the caller's choice (vector exports, which have no pixels of their own,
// embed the pictures at a print resolution).
bool Draw(TMPDataSet& set, QPainter& target, int x0, int y0, int x1, int y1,
          qreal devicePixelRatio);

} // namespace vurodor
