// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vurodor
{

// The tile grid of the multi-point window: square tiles, as many columns as fit, rows scrolled
// vertically by pixels.
constexpr int kMPTileSize = 350;

// Columns that fit into width pixels; at least one.
int MPColumns(int width);

// The scroll range of count tiles in columns: the height of all rows.
int MPScrollMaximum(int count, int columns);

// The index of the tile under (x, y) of the paint box, or -1 when no tile of the count is there.
int MPTileIndexAt(int x, int y, int scrollPosition, int columns, int count);

// The scroll position after moving the tiles by d pixels (positive d moves them down), kept
// within 0 .. maximum - pageSize.
int MPScrollBy(int position, int d, int maximum, int pageSize);

// The drag timer's interval after a drawing that took drawMilliseconds: twice that, rounded,
// within 15 .. 250 ms.
int MPIdleInterval(double drawMilliseconds);

} // namespace vurodor
