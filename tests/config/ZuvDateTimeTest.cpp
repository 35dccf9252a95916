// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/ZuvDateTime.h"

#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

TEST(ZuvDateTime, KnownSerialNumbers)
{
    // Serial numbers count days with 1899-12-30 as day 0, so 1900-01-01 comes out as day 2 and
    // 2021-01-19 as day 44215.
    EXPECT_EQ(zuvtime::EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(zuvtime::EncodeDate(1900, 1, 1), 2.0);
    EXPECT_EQ(zuvtime::EncodeDate(1980, 1, 1), zuvtime::kDeviceEpoch);
    EXPECT_EQ(zuvtime::EncodeDate(2021, 1, 19), 44215.0);
    // The Gregorian leap rule: 2000, divisible by 400, has a 29 February, so the two dates are two
    // days apart; 2100, divisible only by 100, has none.
    EXPECT_EQ(zuvtime::EncodeDate(2000, 3, 1) - zuvtime::EncodeDate(2000, 2, 28),
              2.0); // 2000 is a leap year
    EXPECT_EQ(zuvtime::EncodeDate(2100, 3, 1) - zuvtime::EncodeDate(2100, 2, 28),
              1.0); // 2100 is not
    // The time of day is the fraction of the serial: noon adds 0.5.
    EXPECT_DOUBLE_EQ(zuvtime::EncodeDateTime({2021, 1, 19, 12, 0, 0, 0}), 44215.5);
}

TEST(ZuvDateTime, DecodeRoundsToMillisecondsAndCarriesMidnight)
{
    const DateTimeFields f = DecodeDateTime(zuvtime::EncodeDateTime({2021, 1, 20, 20, 0, 0, 0}));
    EXPECT_EQ(f.year, 2021);
    EXPECT_EQ(f.month, 1);
    EXPECT_EQ(f.day, 20);
    EXPECT_EQ(f.hour, 20);
    EXPECT_EQ(f.minute, 0);
    EXPECT_EQ(f.second, 0);
    // A tenth of a millisecond before midnight must round to whole milliseconds and carry into the
    // next day: 0:00 on 29 February, not 23:59:59.999 on the 28th.
    const DateTimeFields g = DecodeDateTime(zuvtime::EncodeDate(2020, 2, 29) - 0.1 / 86400000.0);
    EXPECT_EQ(g.day, 29);
    EXPECT_EQ(g.month, 2);
    EXPECT_EQ(g.hour, 0);
    EXPECT_EQ(g.millisecond, 0);
    // The last millisecond of a year stays in that year and is not rounded up into 2000.
    const DateTimeFields h =
        DecodeDateTime(zuvtime::EncodeDateTime({1999, 12, 31, 23, 59, 59, 999}));
    EXPECT_EQ(h.year, 1999);
    EXPECT_EQ(h.millisecond, 999);
}

TEST(ZuvDateTime, IsoTextRoundTrip)
{
    const auto t = zuvtime::ParseIsoDateTime("2021-01-19T08:00:00");
    ASSERT_TRUE(t);
    EXPECT_DOUBLE_EQ(*t, zuvtime::EncodeDateTime({2021, 1, 19, 8, 0, 0, 0}));
    EXPECT_EQ(zuvtime::FormatIsoDateTime(*t), "2021-01-19T08:00:00");
    // A blank between date and time is accepted as well as the "T".
    EXPECT_TRUE(zuvtime::ParseIsoDateTime("2024-02-29 23:59:59"));
    // Rejected: empty text, a date alone, an unpadded month, 29 February in 2021, month 13, hour
    // 24, second 60, a trailing zone letter, and slashes.
    for (const char* bad : {"", "2021-01-19", "2021-1-19T08:00:00", "2021-02-29T00:00:00",
                            "2021-13-01T00:00:00", "2021-01-19T24:00:00", "2021-01-19T08:00:60",
                            "2021-01-19T08:00:00Z", "2021/01/19T08:00:00"})
        EXPECT_FALSE(zuvtime::ParseIsoDateTime(bad)) << bad;
}

} // namespace
} // namespace vurodor
