// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/Catalogue.h"

#include "config/ConfigError.h"
#include "text/Texte.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vurodor
{
namespace
{

// Sorts every setting index by the page SettingPage gives. Only indices 1, 2, 4, 5, 6, 7 and 25
// may be on the device page.
TEST(Catalogue, DevicePageHoldsExactlyTheSevenDeviceSettings)
{
    std::vector<int> device;
    std::vector<int> intern;
    for (int k = 0; k < kSettingCount; ++k)
    {
        if (SettingPage(k) == esGereinstellungen)
            device.push_back(k);
        if (SettingPage(k) == esIntern)
            intern.push_back(k);
    }
    EXPECT_EQ(device, (std::vector<int>{1, 2, 4, 5, 6, 7, 25}));
    EXPECT_EQ(intern.size(), 20u); // all the others but the placeholder 0
    // Index 0 is the placeholder: no page, mask 0 and disabled, while every other entry is
    // enabled.
    EXPECT_EQ(SettingPage(0), esNix);
    EXPECT_EQ(SettingTable[0].Mask, 0);
    EXPECT_EQ(SettingTable[0].Enabled, 0);
    for (int k = 1; k < kSettingCount; ++k)
        EXPECT_EQ(SettingTable[k].Enabled, 1) << k;
}

// Entries 8 and 13 share the key eLogMitMax, and entries 8 and 15 share parameter 270.
// SettingByKey returns 13, the later entry. It matches case-sensitively, so "eapo" fails, and it
// returns 0 when nothing is found, as for "NAME".
TEST(Catalogue, DuplicatedKeyAndParameterStayAsListed)
{
    EXPECT_STREQ(SettingTable[8].Key, "eLogMitMax");
    EXPECT_STREQ(SettingTable[13].Key, "eLogMitMax");
    EXPECT_EQ(SettingTable[8].ParamId, 270);
    EXPECT_EQ(SettingTable[15].ParamId, 270);
    EXPECT_EQ(SettingTable[13].ParamId, 264);
    EXPECT_EQ(SettingByKey("eLogMitMax"), 13);
    EXPECT_EQ(SettingByKey("eAPO"), 5);
    EXPECT_EQ(SettingByKey("eapo"), 0);
    EXPECT_EQ(SettingByKey("NAME"), 0);
}

// Choice settings need at least two choices and number settings have none. Summed over all
// settings, the list lengths must equal kChoiceCount.
TEST(Catalogue, NumberSettingsHaveNoChoicesAndChoiceSettingsHaveSome)
{
    int total = 0;
    for (int k = 0; k < kSettingCount; ++k)
    {
        const size_t n = ChoicesOf(k).size();
        total += static_cast<int>(n);
        if (SettingTable[k].Kind == ekChoice)
        {
            EXPECT_GE(n, 2u) << k;
        }
        else
        {
            EXPECT_EQ(n, 0u) << k;
        }
    }
    EXPECT_EQ(total, kChoiceCount);
    const std::vector<int> numbers{20, 21, 22, 23, 24, 26, 27};
    for (int k : numbers)
        EXPECT_EQ(SettingTable[k].Kind, ekNumber) << k;
}

// ChoicesOf gives pointers in ChoiceTable order; setting 3 includes the keys "-" and "t".
// ChoiceTable starts with a choice of setting 8 and ends with one of setting 25.
TEST(Catalogue, ChoiceItemsKeepTableOrder)
{
    std::vector<std::string> keys;
    for (const TSubeinst* c : ChoicesOf(16))
        keys.push_back(c->Key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"eyoas", "zmag", "hfsel", "hfamb", "esond", "msond"}));
    keys.clear();
    for (const TSubeinst* c : ChoicesOf(3))
        keys.push_back(std::string(c->Key) + "=" + std::to_string(c->Value));
    EXPECT_EQ(keys, (std::vector<std::string>{"aus=0", "-=64", "t=120", "H=118", "komma=82"}));
    EXPECT_EQ(ChoiceTable[0].Setting, 8);
    EXPECT_EQ(ChoiceTable[kChoiceCount - 1].Setting, 25);
}

// The language is saved and restored so later tests see the one they started with. ChoiceText
// gives the display text ("mG", "W/m²") over the key, and for setting 25 the text follows the
// language.
TEST(Catalogue, ChoiceTextPrefersDisplay)
{
    const int saved = Sprache();
    SetSprache(German);
    EXPECT_EQ(ChoiceText(*ChoicesOf(1)[1]), "mG");
    EXPECT_EQ(ChoiceText(*ChoicesOf(25)[0]), "Kürzer");
    EXPECT_EQ(ChoiceText(*ChoicesOf(12)[0]), "W/m²");
    SetSprache(English);
    EXPECT_EQ(ChoiceText(*ChoicesOf(25)[0]), "Shorter");
    SetSprache(saved);
}

// In setting 16, both eyoas and hfsel carry value 0, and the later entry hfsel is named. A value
// with no choice, a number setting, or the unset -1 all come back as decimal text.
TEST(Catalogue, ChoiceNameKeepsTheLastMatch)
{
    EXPECT_EQ(ChoiceName(16, 0), "hfsel"); // not "eyoas"
    EXPECT_EQ(ChoiceName(16, 1), "zmag");
    EXPECT_EQ(ChoiceName(5, 2), "6015");
    EXPECT_EQ(ChoiceName(14, 205), "80");
    EXPECT_EQ(ChoiceName(14, 0), "0");   // no such choice: the number
    EXPECT_EQ(ChoiceName(21, 7), "7");   // number setting
    EXPECT_EQ(ChoiceName(25, -1), "-1"); // unset
    EXPECT_EQ(ChoiceName(13, 100), "10 s");
}

// One row: setting index, input text and expected value.
struct ChoiceValueCase
{
    int setting;
    const char* text;
    int32_t value;
};

class ChoiceValueTable : public ::testing::TestWithParam<ChoiceValueCase>
{
};

TEST_P(ChoiceValueTable, ReadsKeyOrNumber)
{
    const ChoiceValueCase& c = GetParam();
    EXPECT_EQ(ChoiceValue(c.setting, c.text), c.value) << c.setting << " " << c.text;
}

// Keys are case-sensitive ("MIX" gives 0), and a key is tried before a number, so "16" on setting
// 4 gives 1 and "-" on setting 3 gives 64. On choice setting 1, empty or unknown text gives 0.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, ChoiceValueTable,
    ::testing::Values(ChoiceValueCase{4, "mix", 3}, ChoiceValueCase{4, "MIX", 0},
                      ChoiceValueCase{4, "16", 1},     // a key that looks like a number
                      ChoiceValueCase{21, "7", 7},     // number setting
                      ChoiceValueCase{21, "-1", -1},   // unset
                      ChoiceValueCase{3, "-", 64},     // key "-" wins over reading a number
                      ChoiceValueCase{13, "1 s", 10},  // key with a blank
                      ChoiceValueCase{16, "hfamb", 2}, // unique key
                      ChoiceValueCase{17, "peak", 1},  // same key as setting 15, own entry
                      ChoiceValueCase{1, "", 0},       // nothing
                      ChoiceValueCase{1, "x7", 0},     // neither key nor number
                      ChoiceValueCase{20, "65535", 65535}));

// On number setting 21, text that is not a whole int32 in plain decimal throws ConfigError instead
// of yielding 0; trailing blanks and overflow count as such text.
TEST(Catalogue, ChoiceValueRejectsTextThatOnlyLooksLikeANumber)
{
    for (const char* bad : {"12x", "-", "1.5", "--3", "99999999999", "7 "})
        EXPECT_THROW(ChoiceValue(21, bad), ConfigError) << bad;
}

// Names match case-sensitively, so "Intern" and "device" give esNix. PageFileName and PageByName
// round-trip for pages -1 to 2.
TEST(Catalogue, PageNames)
{
    EXPECT_EQ(PageByName("ALL"), esAll);
    EXPECT_EQ(PageByName("NIX"), esNix);
    EXPECT_EQ(PageByName("gereinst"), esGereinstellungen);
    EXPECT_EQ(PageByName("intern"), esIntern);
    EXPECT_EQ(PageByName("Intern"), esNix);
    EXPECT_EQ(PageByName("device"), esNix);
    for (int p = -1; p <= 2; ++p)
        EXPECT_EQ(PageByName(PageFileName(p)), p);
}

// Only an optional minus sign followed by digits within the int32 range is accepted. A plus sign,
// blanks, hex, exponents and 2147483648 all return false.
TEST(Catalogue, ReadDecimalInt)
{
    int32_t v = 0;
    EXPECT_TRUE(ReadDecimalInt("0", v));
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(ReadDecimalInt("-2147483648", v));
    EXPECT_EQ(v, INT32_MIN);
    EXPECT_TRUE(ReadDecimalInt("2147483647", v));
    EXPECT_EQ(v, INT32_MAX);
    for (const char* bad : {"", "-", "+1", " 1", "1 ", "2147483648", "0x10", "1e3"})
        EXPECT_FALSE(ReadDecimalInt(bad, v)) << bad;
}

} // namespace
} // namespace vurodor
