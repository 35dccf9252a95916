// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CommaText.h"
#include "core/DateTime.h"
#include "core/DateTimeField.h"
#include "core/NumberText.h"
#include "core/VError.h"

#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

using Items = std::vector<std::string>;

// Each case pairs a text with the items SplitCommaText must return. Blank text gives no items.
// Commas or spaces separate items, and spaces around an item are dropped. An empty item between or
// after commas is kept. Quotes protect commas and leading spaces, a doubled quote inside quotes
// stands for one quote, and an unclosed quote runs to the end of the text.
TEST(CommaText, Split)
{
    const std::pair<const char*, Items> cases[] = {
        {"", {}},
        {"   ", {}},
        {"a,b", {"a", "b"}},
        {"a b", {"a", "b"}},
        {" a , b ", {"a", "b"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {"\"x, y\",z", {"x, y", "z"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"\" 1.5E+00\"", {" 1.5E+00"}},
        {"\"open", {"open"}},
    };
    for (const auto& [text, items] : cases)
        EXPECT_EQ(SplitCommaText(text), items) << "text: [" << text << "]";
}

TEST(CommaText, JoinQuotesOnlyWhatNeedsIt)
{
    // Only items holding a space, comma, quote or tab are quoted, with inner quotes doubled. An
    // empty item is written as nothing between two commas, which the split reads back as an empty
    // item, so the round trip below holds.
    EXPECT_EQ(JoinCommaText({"a", "b c", "d,e", "f\"g", "", "\t"}),
              "a,\"b c\",\"d,e\",\"f\"\"g\",,\"\t\"");
    const Items items = {"x y", "", "\"q\"", "plain"};
    EXPECT_EQ(SplitCommaText(JoinCommaText(items)), items);
}

TEST(DateTime, EncodeKnownDates)
{
    // Day 0 is 1899-12-30, so 1900-01-01 is day 2; the hour adds a fraction of a day, 12 hours
    // giving .5. A February 29 outside a leap year, month 13, hour 24 and minute 60 all throw
    // runtime_error.
    EXPECT_EQ(EncodeDateTime(1899, 12, 30), 0);
    EXPECT_EQ(EncodeDateTime(1900, 1, 1), 2);
    EXPECT_EQ(EncodeDateTime(2021, 2, 1), 44228);
    EXPECT_DOUBLE_EQ(EncodeDateTime(2021, 2, 1, 12), 44228.5);
    EXPECT_THROW(EncodeDateTime(2021, 2, 29), std::runtime_error);
    EXPECT_NO_THROW(EncodeDateTime(2020, 2, 29));
    EXPECT_THROW(EncodeDateTime(2021, 13, 1), std::runtime_error);
    EXPECT_THROW(EncodeDateTime(2021, 1, 1, 24), std::runtime_error);
    EXPECT_THROW(EncodeDateTime(2021, 1, 1, 1, 60), std::runtime_error);
}

TEST(DateTime, DecodeRoundsToTheMillisecond)
{
    // The 300 milliseconds come back whole, because decoding rounds to the millisecond instead of
    // cutting off the fraction.
    const DateTimeFields f = DecodeDateTime(EncodeDateTime(2021, 2, 1, 10, 11, 12, 300));
    EXPECT_EQ(f.year, 2021);
    EXPECT_EQ(f.month, 2);
    EXPECT_EQ(f.day, 1);
    EXPECT_EQ(f.hour, 10);
    EXPECT_EQ(f.minute, 11);
    EXPECT_EQ(f.second, 12);
    EXPECT_EQ(f.millisecond, 300);
    // A value a hair below midnight rounds up into the next day, not to 24:00.
    const DateTimeFields g = DecodeDateTime(EncodeDateTime(2020, 12, 31) + 1 - 1e-10);
    EXPECT_EQ(g.year, 2021);
    EXPECT_EQ(g.month, 1);
    EXPECT_EQ(g.day, 1);
    EXPECT_EQ(g.hour, 0);
}

TEST(NumberText, DecimalInteger)
{
    EXPECT_EQ(ParseDecimalInteger("42"), 42);
    EXPECT_EQ(ParseDecimalInteger("-7"), -7);
    // Only an optional minus followed by digits is accepted. A plus sign, a fraction, surrounding
    // spaces, an empty text and a value as long as 99999999999 all throw.
    for (const char* bad : {"", "-", "1.5", " 1", "1 ", "+1", "x", "--1", "99999999999"})
        EXPECT_THROW(ParseDecimalInteger(bad), std::runtime_error) << bad;
}

TEST(NumberText, FloatOrZero)
{
    // A leading space and an exponent are accepted, but a comma as decimal separator, an empty
    // text and "nan" give 0 instead of an error.
    EXPECT_EQ(ParseFloatOrZero(" 1.25E+02"), 125);
    EXPECT_EQ(ParseFloatOrZero("-3e-1"), -0.3);
    EXPECT_EQ(ParseFloatOrZero("1,5"), 0);
    EXPECT_EQ(ParseFloatOrZero(""), 0);
    EXPECT_EQ(ParseFloatOrZero("nan"), 0);
}

TEST(NumberText, FixedMasks)
{
    // The second argument is the least count of integer digits, filled with zeros (5 with 2 gives
    // "05"), and the third the count of decimals, rounded. With no decimals no point is written,
    // and a negative value that rounds to zero loses its minus sign.
    EXPECT_EQ(FormatFixedMask(0.25, 1, 3), "0.250");
    EXPECT_EQ(FormatFixedMask(-3, 1, 3), "-3.000");
    EXPECT_EQ(FormatFixedMask(12.345f, 2, 2), "12.35"); // the float a sample holds
    EXPECT_EQ(FormatFixedMask(5, 2, 2), "05.00");
    EXPECT_EQ(FormatFixedMask(123.46, 3, 1), "123.5");
    EXPECT_EQ(FormatFixedMask(1234.4, 4, 0), "1234");
    EXPECT_EQ(FormatFixedMask(-0.0001, 1, 3), "0.000");
}

TEST(DateTimeField, FixedFormRoundTripAndErrors)
{
    const double t = EncodeDateTime(2021, 3, 4, 5, 6, 7, 890);
    EXPECT_EQ(FormatDateTimeField(t), "2021-03-04 05:06:07"); // the fraction is dropped
    EXPECT_EQ(FormatDateTimeField(t, 'T'), "2021-03-04T05:06:07");
    // The written form keeps whole seconds, so parsing it gives back the time without its 890
    // milliseconds.
    EXPECT_DOUBLE_EQ(ParseDateTimeField("2021-03-04 05:06:07"),
                     EncodeDateTime(2021, 3, 4, 5, 6, 7));
    // What a masked field holds when digits are missing, and impossible dates and times.
    for (const char* bad : {"2021-03-0  05:06:07", "2021-13-04 05:06:07", "2021-02-29 00:00:00",
                            "2021-03-04 24:00:00", "2021-03-04 05:06", ""})
    {
        // TryParseDateTimeField returns a false result for each text that ParseDateTimeField
        // rejects with VError, including missing seconds and a space in place of a digit.
        EXPECT_FALSE(TryParseDateTimeField(bad)) << bad;
        EXPECT_THROW(ParseDateTimeField(bad), VError) << bad;
    }
}

} // namespace
} // namespace vurodor
