#include "config/ZuvDateTime.h"

#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

TEST(ZuvDateTime, KnownSerialNumbers)
{
    EXPECT_EQ(zuvtime::EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(zuvtime::EncodeDate(1900, 1, 1), 2.0);
    EXPECT_EQ(zuvtime::EncodeDate(1980, 1, 1), zuvtime::kDeviceEpoch);
    EXPECT_EQ(zuvtime::EncodeDate(2021, 1, 19), 44215.0);
    EXPECT_EQ(zuvtime::EncodeDate(2000, 3, 1) - zuvtime::EncodeDate(2000, 2, 28),
              2.0); // 2000 is a leap year
    EXPECT_EQ(zuvtime::EncodeDate(2100, 3, 1) - zuvtime::EncodeDate(2100, 2, 28),
              1.0); // 2100 is not
    EXPECT_DOUBLE_EQ(zuvtime::EncodeDateTime({2021, 1, 19, 12, 0, 0, 0}), 44215.5);
}

TEST(ZuvDateTime, DecodeRoundsToMillisecondsAndCarriesMidnight)
{
    const zuvtime::DateTimeFields f =
        zuvtime::DecodeDateTime(zuvtime::EncodeDateTime({2021, 1, 20, 20, 0, 0, 0}));
    EXPECT_EQ(f.Year, 2021);
    EXPECT_EQ(f.Month, 1);
    EXPECT_EQ(f.Day, 20);
    EXPECT_EQ(f.Hour, 20);
    EXPECT_EQ(f.Minute, 0);
    EXPECT_EQ(f.Second, 0);
    const zuvtime::DateTimeFields g =
        zuvtime::DecodeDateTime(zuvtime::EncodeDate(2020, 2, 29) - 0.1 / 86400000.0);
    EXPECT_EQ(g.Day, 29);
    EXPECT_EQ(g.Month, 2);
    EXPECT_EQ(g.Hour, 0);
    EXPECT_EQ(g.Millisecond, 0);
    const zuvtime::DateTimeFields h =
        zuvtime::DecodeDateTime(zuvtime::EncodeDateTime({1999, 12, 31, 23, 59, 59, 999}));
    EXPECT_EQ(h.Year, 1999);
    EXPECT_EQ(h.Millisecond, 999);
}

TEST(ZuvDateTime, IsoTextRoundTrip)
{
    const auto t = zuvtime::ParseIsoDateTime("2021-01-19T08:00:00");
    ASSERT_TRUE(t);
    EXPECT_DOUBLE_EQ(*t, zuvtime::EncodeDateTime({2021, 1, 19, 8, 0, 0, 0}));
    EXPECT_EQ(zuvtime::FormatIsoDateTime(*t), "2021-01-19T08:00:00");
    EXPECT_TRUE(zuvtime::ParseIsoDateTime("2024-02-29 23:59:59"));
    for (const char* bad : {"", "2021-01-19", "2021-1-19T08:00:00", "2021-02-29T00:00:00",
                            "2021-13-01T00:00:00", "2021-01-19T24:00:00", "2021-01-19T08:00:60",
                            "2021-01-19T08:00:00Z", "2021/01/19T08:00:00"})
        EXPECT_FALSE(zuvtime::ParseIsoDateTime(bad)) << bad;
}

} // namespace
} // namespace vurodor
