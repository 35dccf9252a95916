// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/multipoint/MPGrid.h"

#include <algorithm>
#include <cmath>

namespace vurodor
{

// Pure grid arithmetic for the tile window: columns from a width, scroll height from a tile count,
// the tile under a point, clamped scrolling and a timer interval scaled to drawing time.
int MPColumns(int width) { return std::max(1, width / kMPTileSize); }

int MPScrollMaximum(int count, int columns)
{
    columns = std::max(columns, 1);
    // Rows round up: 7 tiles in 3 columns make 3 rows, 1050 pixels.
    return kMPTileSize * ((std::max(count, 0) + columns - 1) / columns);
}

int MPTileIndexAt(int x, int y, int scrollPosition, int columns, int count)
{
    const int column = x / kMPTileSize;
    const int row = (scrollPosition + y) / kMPTileSize;
    const int index = row * columns + column;
    if (column >= columns || index < 0 || index >= count)
        return -1;
    return index;
}

int MPScrollBy(int position, int d, int maximum, int pageSize)
{
    // Positive d lowers the position, so content follows a downward drag.
    return std::max(0, std::min(position - d, maximum - pageSize));
}

int MPIdleInterval(double drawMilliseconds)
{
    const double interval = std::nearbyint(2 * drawMilliseconds);
    return static_cast<int>(std::clamp(interval, 15.0, 250.0));
}

} // namespace vurodor
