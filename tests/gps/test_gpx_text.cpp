// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DateTime.h"
#include "core/VError.h"
#include "gps/GpxText.h"

#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

// Clock fields are taken as written and a zone designator does not shift them, so "+02:00" and "Z"
// give the same value. A fraction after a point or a comma is rounded to the nearest millisecond,
// so ".123456" gives 123.
TEST(GpxText, TimesKeepTheReceiversClockAndTheMillisecond)
{
    struct Case
    {
        const char* text;
        int millisecond;
    };
    const Case cases[] = {
        {"2013-06-01T14:22:05Z", 0},
        {"2013-06-01T14:22:05", 0},
        {"2013-06-01T14:22:05+02:00", 0}, // the zone is no fraction
        {"2013-06-01T14:22:05.250+02:00", 250},
        {"2013-06-01T14:22:05.2Z", 200},
        {"2013-06-01T14:22:05,5Z", 500},
        {"2013-06-01T14:22:05.123456Z", 123},
        {"2013-06-01T14:22:05.0005Z", 0}, // to the nearest, ties to even
        {"2013-06-01T14:22:05.Z", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(XMLDateToDateTime(c.text), EncodeDateTime(2013, 6, 1, 14, 22, 5, c.millisecond));
    }
    // Rounded up into the next second, and the next day.
    EXPECT_EQ(XMLDateToDateTime("2013-06-01T14:22:05.9996Z"),
              EncodeDateTime(2013, 6, 1, 14, 22, 6));
    // .9999 rounds to a full 60 seconds, which carries through the minute and the hour into
    // midnight of 2 June.
    EXPECT_EQ(XMLDateToDateTime("2013-06-01T23:59:59.9999Z"), EncodeDateTime(2013, 6, 2));
    // Empty text yields 0 instead of an error.
    EXPECT_EQ(XMLDateToDateTime(""), 0);
}

// The message starts with the function's name and ends with CR LF followed by the fields it split
// out, joined by commas. A date alone gives "2013,06,01", and an impossible day or hour keeps all
// six fields.
TEST(GpxText, UnreadableTimesNameTheTextWithCommas)
{
    struct Case
    {
        const char* text;
        const char* commas; // what the message ends with
    };
    const Case cases[] = {
        {"2013-06-01", "2013,06,01"},                     // a date alone
        {"2013-02-30T10:00:00Z", "2013,02,30,10,00,00,"}, // no such day
        {"2013-06-01T24:00:00Z", "2013,06,01,24,00,00,"}, // no such hour
        {"2013-06-01T14:22:065536Z", "2013,06,01,14,22,065536,"},
        {" 2013-06-01T14:22:05Z", ",2013,06,01,14,22,05,"}, // the blank makes an empty first field
        {"gestern", ",,,,,,,"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        try
        {
            XMLDateToDateTime(c.text);
            ADD_FAILURE() << "no error";
        }
        catch (const VError& e)
        {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind("XMLDateToDateTime: ", 0), 0u) << message;
            const std::string tail = std::string("\r\n") + c.commas;
            ASSERT_GE(message.size(), tail.size());
            EXPECT_EQ(message.substr(message.size() - tail.size()), tail) << message;
        }
    }
}

// The decimal separator may be a point or a comma. A leading plus and surrounding blanks are
// accepted, and exponents are read in either case.
TEST(GpxText, CoordinatesReadWithPointCommaOrExponent)
{
    struct Case
    {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"8.5", 8.5},
        {"8,5", 8.5},
        {"+8.5", 8.5},
        {" 47,3562\n", 47.3562},
        {"-122.0841", -122.0841},
        {"47", 47},
        {".5", 0.5},
        {"47.", 47},
        {"4.79e1", 47.9},
        {"2.68e-05", 2.68e-05},
        {"4.7501E+1", 47.501},
        {"-1.5E-4", -1.5e-4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // The check uses exact equality, so the parsed value must be the same double the compiler
        // makes of the literal.
        EXPECT_EQ(ParseCoordinate(c.text), c.value);
    }
}

TEST(GpxText, CoordinatesThatAreNoNumberAreRefused)
{
    // Also refused are values that overflow or underflow a double, hexadecimal floats, nan and
    // inf, degree notation, and any text trailing a number.
    for (const char* text :
         {"", " ", "1.2.3", "8.5-", "-", "+", ".", "e5", "4.79e", "4.79e+", "47°30'", "0x1p4",
          "nan", "inf", "1e400", "1e-400", "8.5 8.6", "--8", "8,5,"})
    {
        SCOPED_TRACE(text);
        try
        {
            ParseCoordinate(text);
            ADD_FAILURE() << "no error";
        }
        catch (const VError& e)
        {
            // The message quotes the whole input unchanged, even when it is empty.
            EXPECT_EQ(std::string(e.what()), "\"" + std::string(text) + "\" is not a number");
        }
    }
}

} // namespace
} // namespace vurodor
