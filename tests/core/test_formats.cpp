// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Formats.h"
#include "text/Texte.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace vurodor
{
namespace
{

TEST(FormatStatValue, TwoDecimalsAndTheUnit)
{
    // Two decimals with the given separator, then a blank and the unit, without thousands
    // grouping. An empty unit still leaves the blank.
    EXPECT_EQ(FormatStatValue(12.3456, "nT", ','), "12,35 nT");
    EXPECT_EQ(FormatStatValue(-0.5, "V/m", '.'), "-0.50 V/m");
    EXPECT_EQ(FormatStatValue(1234567.0, "nT", '.'), "1234567.00 nT"); // no grouping
    EXPECT_EQ(FormatStatValue(3, "", '.'), "3.00 ");
}

TEST(FormatStatValue, MilligaussHasThreeDecimals)
{
    // Three decimals only when the unit text is exactly "mG".
    EXPECT_EQ(FormatStatValue(0.1234, "mG", ','), "0,123 mG");
    EXPECT_EQ(FormatStatValue(0.1234, "mG/s", ','), "0,12 mG/s"); // only the exact unit text
}

TEST(FormatStatValue, SuffixFollowsTheUnitAndKeepsItsDecimals)
{
    // The suffix goes after the unit but does not count for choosing the decimals, so "mG" with
    // "/s" keeps three.
    EXPECT_EQ(FormatStatValue(1.5, "nT", '.', "/s"), "1.50 nT/s");
    EXPECT_EQ(FormatStatValue(1.5, "mG", '.', "/s"), "1.500 mG/s");
}

TEST(FormatReading, FewerDecimalsForLargerValues)
{
    struct Case
    {
        double value;
        const char* text;
    };
    // Decimals by size, negative values by their magnitude: below 1 three, below 10 two, below 100
    // one, from 100 on none. 0.9994 gives 0.999, so it keeps three; 0 gives 0.000.
    const Case cases[] = {
        {123.456, "123"}, {0.1234, "0.123"}, {0.9994, "0.999"}, {1.0, "1.00"},
        {5.678, "5.68"},  {10.0, "10.0"},    {56.78, "56.8"},   {100.0, "100"},
        {-0.5, "-0.500"}, {-12.34, "-12.3"}, {-250.4, "-250"},  {0.0, "0.000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatReading(c.value, '.'), c.text) << c.value;
    EXPECT_EQ(FormatReading(0.1234, ','), "0,123");
}

TEST(FormatFixed, UsesTheGivenSeparator)
{
    // 2.25 is exactly representable, so a tie at one decimal goes to the even digit.
    EXPECT_EQ(FormatFixed(2.25, 1, ','), "2,2"); // 2.25 is exact: ties to even
    EXPECT_EQ(FormatFixed(7, 0, ','), "7");
}

class FormatDurationTest : public ::testing::Test
{
protected:
    // Sets English and reloads the duration texts, so that texts fetched for another language do
    // not reach later tests.
    void TearDown() override
    {
        SetSprache(English);
        LoadDurationTexts();
    }

    // Durations are passed in days.
    static double Seconds(double s) { return s / 86400.0; }
};

TEST_F(FormatDurationTest, GermanExamples)
{
    SetSprache(German);
    LoadDurationTexts();
    struct Case
    {
        double seconds;
        const char* text;
    };
    // Up to 60 s only seconds, with one decimal. Above that two units, with whole seconds above
    // 300 s. Single units are words ("eine Minute", "ein Tag"), and 4 ms gives an empty text.
    const Case cases[] = {
        {90, "eine Minute 30,0 Sekunden"},
        {2 * 3600, "2 Stunden"},
        {26 * 3600, "ein Tag 2 Stunden"},
        {0.004, ""},
        {45, "45,0 Sekunden"},
        {1, "eine Sekunde"},
        {60, "60,0 Sekunden"}, // not above a minute: seconds only
        {61.5, "eine Minute 1,5 Sekunden"},
        {120, "2 Minuten"},
        {330, "5 Minuten 30 Sekunden"}, // above 300 s the seconds are whole
        {3 * 86400 + 3600, "3 Tage eine Stunde"},
        {3660, "eine Stunde eine Minute"},
        {86400 + 30, "ein Tag"}, // the half minute is below a hundredth of an hour
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDuration(Seconds(c.seconds), ','), c.text) << c.seconds;
}

TEST_F(FormatDurationTest, TextsFollowTheLanguageLoaded)
{
    SetSprache(English);
    LoadDurationTexts();
    EXPECT_EQ(FormatDuration(Seconds(90), '.'), "one minute 30.0 Seconds");
    SetSprache(German);
    // The texts are fetched once; a later change of language needs a new fetch.
    EXPECT_EQ(FormatDuration(Seconds(26 * 3600), '.'), "one day 2 Hours");
    LoadDurationTexts();
    EXPECT_EQ(FormatDuration(Seconds(26 * 3600), '.'), "ein Tag 2 Stunden");
}

} // namespace
} // namespace vurodor
