// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TKanal.h"
#include "core/Units.h"

#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

TEST(Units, TextOfEveryCode)
{
    // 'E' and 'e' share "V/m", 'm' is written with the UTF-8 micro sign, and '_', a space and
    // unknown codes give an empty text.
    const std::pair<char, const char*> cases[] = {
        {'B', "nT"},     {'b', "mG"},   {'E', "V/m"}, {'e', "V/m"},       {'U', "mV"},
        {'P', "uW/m^2"}, {'D', "mV/m"}, {'u', "V"},   {'m', "\xC2\xB5T"}, {'f', "Hz"},
        {'_', ""},       {' ', ""},     {'x', ""},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(UnitTextOf(code), text) << "code '" << code << "'";
}

TEST(Units, CodeOfTextIsExactAndPrefersE)
{
    // The whole text must match, case included: "nt" finds nothing, and "V/m" yields 'E', not 'e'.
    EXPECT_EQ(UnitCodeOf("V/m"), 'E');
    EXPECT_EQ(UnitCodeOf("mV/m"), 'D');
    EXPECT_EQ(UnitCodeOf("nt"), '_');
    EXPECT_EQ(UnitCodeOf("kV"), '_');
    EXPECT_EQ(UnitCodeOf("\xC2\xB5T"), 'm');
    EXPECT_EQ(UnitCodeOf(""), '_');
}

TEST(Units, GuidanceLevels)
{
    // An index outside the levels, such as 3 or -1, a code with no levels and the level 1 of 'D'
    // all give 0.
    EXPECT_EQ(GuidanceLevel('m', 0), 1);
    EXPECT_EQ(GuidanceLevel('m', 2), 20);
    EXPECT_EQ(GuidanceLevel('D', 1), 0);
    EXPECT_EQ(GuidanceLevel('B', 3), 0);
    EXPECT_EQ(GuidanceLevel('B', -1), 0);
    EXPECT_EQ(GuidanceLevel('b', 0), 0.2);
    EXPECT_EQ(GuidanceLevel('e', 2), 50);
    EXPECT_EQ(GuidanceLevel('?', 1), 0);
}

TEST(Units, ChannelUnitByCodeAndByText)
{
    TKanal k("Bx", 'B');
    EXPECT_EQ(k.UnitText, "nT");
    k.SetUnitCode('x');
    EXPECT_EQ(k.UnitText, "");
    EXPECT_EQ(k.UnitCode, 'x');
    k.SetUnitText("mV/m");
    EXPECT_EQ(k.UnitCode, 'D');
    // An unknown text is kept as typed while its code becomes '_'.
    k.SetUnitText("kV");
    EXPECT_EQ(k.UnitCode, '_');
    EXPECT_EQ(k.UnitText, "kV");
    // 'e' given its own text back becomes 'E': the text lookup cannot tell them apart.
    k.SetUnitCode('e');
    k.SetUnitText(k.GetUnitText());
    EXPECT_EQ(k.UnitCode, 'E');
}

} // namespace
} // namespace vurodor
