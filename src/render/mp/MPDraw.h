#pragma once

#include "multipoint/TMPDataSet.h"

#include <QImage>

class QPainter;

namespace vurodor
{

// The picture of one data set, w x h pixels: its points in their arrangement (9, 4 or 6 points;
// other counts have none), the area between them coloured by the interpolated level, the shown
// value at each point and the colour scale at the right edge.
QImage RenderMPPicture(const TMPDataSet& set, int w, int h);

// Shows the data set's picture with its top-left corner at (x0, y0), (x1 - x0) x (y1 - y0)
// pixels. The picture is rendered again only when the data set has none cached or the cached one
// has another size; returns whether it was.
bool Draw(TMPDataSet& set, QPainter& target, int x0, int y0, int x1, int y1);

} // namespace vurodor
