#include "core/DateTime.h"
#include "core/VError.h"
#include "gps/GpxText.h"

#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

TEST(GpxText, TimesWithAndWithoutZoneKeepTheReceiversClock)
{
    const double expected = EncodeDateTime(2013, 6, 1, 14, 22, 5);
    for (const char* text :
         {"2013-06-01T14:22:05Z", "2013-06-01T14:22:05.250+02:00", "2013-06-01T14:22:05"})
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(XMLDateToDateTime(text), expected);
    }
    EXPECT_EQ(XMLDateToDateTime(""), 0);
}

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

TEST(GpxText, CoordinatesReadWithPointOrComma)
{
    struct Case
    {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"8.5", 8.5},
        {"8,5", 8.5},
        {"+8.5", 0}, // "+" becomes a second separator
        {" 47,3562\n", 47.3562},
        {"-122.0841", -122.0841},
        {"1.2.3", 0},
        {"8.5-", 0},
        {"", 0},
        {"47", 47},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseCoordinate(c.text), c.value);
    }
}

} // namespace
} // namespace vurodor
