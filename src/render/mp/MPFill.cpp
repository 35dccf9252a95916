// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/mp/MPFill.h"

#include <cmath>
#include <cstdlib>

namespace vurodor
{

// Each row i of |dy|+1 rows spans n = round((1 - i/|dy|) * |dx|) pixels outward from x0, so the
// rows narrow linearly to one pixel at the far vertical corner; for dx = 4, dy = 2 the rows hold
// 5, 3 and 1 pixels.
void FillTriangle(QImage& image, const MPColourScale& scale, int x0, int y0, int dx, int dy,
                  double z0, double zx, double zy)
{
    // A zero leg would divide by zero in fy and in j / adx; depth 32 is required because each scan
    // line is written as QRgb words.
    if (dx == 0 || dy == 0 || image.depth() != 32)
        return;
    const int adx = std::abs(dx);
    const int ady = std::abs(dy);
    const int sx = dx > 0 ? 1 : -1;
    const int sy = dy > 0 ? 1 : -1;
    const int width = image.width();
    const int height = image.height();
    for (int i = 0; i <= ady; ++i)
    {
        const int y = y0 + sy * i;
        if (y < 0 || y >= height)
            continue;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double fy = static_cast<double>(i) / ady;
        const int n = static_cast<int>(std::nearbyint((1 - fy) * adx));
        for (int j = 0; j <= n; ++j)
        {
            const int x = x0 + sx * j;
            if (x < 0 || x >= width)
                continue;
            // The plane through the three corners: j / adx and fy each run from 0 to 1, so z
            // equals z0, zx and zy exactly at the corners.
            const double z = z0 + (zx - z0) * j / adx + (zy - z0) * fy;
            line[x] = scale.ScaleColour(std::fabs(z));
        }
    }
}

void FillQuad(QImage& image, const MPColourScale& scale, int x0, int y0, int w, int h, double vTL,
              double vTR, double vBL, double vBR)
{
    if (image.depth() != 32)
        return;
    const int width = image.width();
    const int height = image.height();
    for (int i = 0; i < h; ++i)
    {
        const int y = y0 + i;
        if (y < 0 || y >= height)
            continue;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // fy = i / h and fx = j / w stay below 1, so the last row and column never reach the
        // bottom and right corner values; with w = 4, fx is 0, 0.25, 0.5 and 0.75. A w or h of 0
        // or less paints nothing.
        const double fy = static_cast<double>(i) / h;
        for (int j = 0; j < w; ++j)
        {
            const int x = x0 + j;
            if (x < 0 || x >= width)
                continue;
            const double fx = static_cast<double>(j) / w;
            const double v =
                (1 - fy) * ((1 - fx) * vTL + fx * vTR) + fy * ((1 - fx) * vBL + fx * vBR);
            line[x] = scale.ScaleColour(std::fabs(v));
        }
    }
}

} // namespace vurodor
