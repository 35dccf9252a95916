// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/mp/MPColourScale.h"

#include <QImage>

namespace vurodor
{

// Pixel fills of the multi-point pictures, written straight into the image's scan lines (the
// image is 32-bit RGB). Pixels outside the image are left out.

// A right triangle: the corner (x0, y0) has the value z0, the corner dx pixels away horizontally
// zx, the corner dy pixels away vertically zy; negative dx or dy extend it left or up. Each pixel
// gets the colour of the magnitude of the linearly interpolated value. A triangle with a leg of
// length 0 paints nothing.
void FillTriangle(QImage& image, const MPColourScale& scale, int x0, int y0, int dx, int dy,
                  double z0, double zx, double zy);

// A w x h rectangle from (x0, y0) whose value is interpolated bilinearly between its corners.
void FillQuad(QImage& image, const MPColourScale& scale, int x0, int y0, int w, int h, double vTL,
              double vTR, double vBL, double vBR);

} // namespace vurodor
