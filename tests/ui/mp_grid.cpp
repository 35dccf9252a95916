// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/multipoint/MPGrid.h"

#include <gtest/gtest.h>

using namespace vurodor;

TEST(MPGrid, ColumnsAndScrollRange)
{
    EXPECT_EQ(MPColumns(1000), 2);
    EXPECT_EQ(MPColumns(700), 2);
    EXPECT_EQ(MPColumns(699), 1);
    EXPECT_EQ(MPColumns(349), 1); // narrower than a tile: still one column
    EXPECT_EQ(MPColumns(0), 1);
    EXPECT_EQ(MPScrollMaximum(7, 2), 1400); // four rows
    EXPECT_EQ(MPScrollMaximum(6, 2), 1050);
    EXPECT_EQ(MPScrollMaximum(0, 2), 0);
    EXPECT_EQ(MPScrollMaximum(3, 1), 1050);
}

TEST(MPGrid, TileUnderTheMouse)
{
    struct Case
    {
        int x, y, scroll, columns, count, index;
    };
    const Case cases[] = {
        {10, 10, 0, 2, 7, 0},       {360, 10, 0, 2, 7, 1},    {10, 360, 0, 2, 7, 2},
        {360, 349, 700, 2, 7, 5},   {10, 1000, 100, 2, 7, 6}, // last tile
        {360, 1000, 100, 2, 7, -1},                           // below the last tile
        {710, 10, 0, 2, 7, -1},                               // right of the last column
        {10, 2000, 0, 2, 7, -1},                              // below all rows
        {200, 200, 0, 1, 0, -1},                              // no data set
    };
    for (const Case& c : cases)
        EXPECT_EQ(MPTileIndexAt(c.x, c.y, c.scroll, c.columns, c.count), c.index)
            << c.x << "," << c.y << " scrolled " << c.scroll;
}

TEST(MPGrid, ScrollByStaysInRange)
{
    EXPECT_EQ(MPScrollBy(0, -120, 1400, 600), 120); // the wheel towards the user
    EXPECT_EQ(MPScrollBy(300, 120, 1400, 600), 180);
    EXPECT_EQ(MPScrollBy(100, 500, 1400, 600), 0);
    EXPECT_EQ(MPScrollBy(700, -500, 1400, 600), 800);
    EXPECT_EQ(MPScrollBy(0, -50, 350, 600), 0); // everything fits
}

TEST(MPGrid, IdleIntervalFollowsTheDrawingTime)
{
    EXPECT_EQ(MPIdleInterval(0), 15);
    EXPECT_EQ(MPIdleInterval(10.25), 20);
    EXPECT_EQ(MPIdleInterval(10.75), 22);
    EXPECT_EQ(MPIdleInterval(0.25 + 40), 80); // 80.5 rounds to the even 80
    EXPECT_EQ(MPIdleInterval(400), 250);
}
