// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/Catalogue.h"

#include "config/ConfigError.h"
#include "text/Texte.h"

#include <charconv>

namespace vurodor
{

// Indexed by each setting's Group field, so SettingPage goes from a setting through this table to
// its page. Entry 0 lies on esNix, which puts setting 0 ("eNix", group 0) on no page; groups 1 to
// 3 fall on esGereinstellungen and group 4 on esIntern.
const TGroupEig GroupTable[kGroupCount] = {
    {0, esNix},      {64, esGereinstellungen}, {257, esGereinstellungen}, {195, esGereinstellungen},
    {151, esIntern},
};

// The key "eLogMitMax" and the parameter 270 occur twice each; the meter's firmware expects the
// table as it is, so the duplicates stay.
const TEinstEig SettingTable[kSettingCount] = {
    {0, "eNix", 0, 0, 0, 0, ekNone},
    {225, "eMesMagFlussd", 257, 1, 1, 1, ekChoice},
    {160, "eErgLEDModus", 262, 1, 2, 1, ekChoice},
    {155, "eErgTausend", 261, 127, 4, 1, ekChoice},
    {147, "eHochpass", 256, 255, 2, 1, ekChoice},
    {197, "eAPO", 280, 3, 3, 1, ekChoice},
    {149, "eHolster", 258, 1, 3, 1, ekChoice},
    {241, "eErgLogwann", 260, 255, 3, 1, ekChoice},
    {212, "eLogMitMax", 270, 255, 4, 1, ekChoice},
    {138, "eLog3d", 266, 255, 4, 1, ekChoice},
    {184, "eLogIso", 274, 255, 4, 1, ekChoice},
    {190, "eMesExtIn", 267, 255, 4, 1, ekChoice},
    {275, "eMesHFAnz", 268, 255, 4, 1, ekChoice},
    {138, "eLogMitMax", 264, 255, 4, 1, ekChoice},
    {211, "eLaden", 269, 255, 4, 1, ekChoice},
    {212, "eXYZsbew", 270, 255, 4, 1, ekChoice},
    {190, "eMKdat", 271, 255, 4, 1, ekChoice},
    {212, "eMKsBew", 272, 255, 4, 1, ekChoice},
    {241, "ebelPowerlog", 273, 255, 4, 1, ekChoice},
    {27, "eTestModi259", 259, 255, 4, 1, ekChoice},
    {0, "etemp275", 275, 65535, 4, 1, ekNumber},
    {266, "eLautls276", 276, 15, 4, 1, ekNumber},
    {267, "eLautkh277", 277, 15, 4, 1, ekNumber},
    {138, "elog278", 278, 65535, 4, 1, ekNumber},
    {0, "eBatKap279", 279, 65535, 4, 1, ekNumber},
    {298, "eGefMesgAulz281", 281, 3, 2, 1, ekChoice},
    {0, "eRadio282", 282, 65535, 4, 1, ekNumber},
    {0, "eSelbsttest283", 283, 65535, 4, 1, ekNumber},
};

// Setting holds a SettingTable index. The same Key may appear under different settings, such as
// "trms" under 15 and 17, without clashing, because every lookup filters by setting first.
const TSubeinst ChoiceTable[kChoiceCount] = {
    {8, "mittelwert", 0, 219, ""},
    {8, "maximum", 1, 220, ""},
    {9, "mag", 0, 225, ""},
    {9, "elf", 1, 226, ""},
    {10, "niw", 0, 223, ""},
    {10, "asa", 1, 224, ""},
    {1, "nT", 0, 0, "nT"},
    {1, "mG", 1, 0, "mG"},
    {11, "mv", 0, 0, "mV"},
    {11, "vm", 1, 200, ""},
    {11, "uT", 2, 201, ""},
    {11, "2u", 3, 204, ""},
    {11, "20u", 4, 205, ""},
    {11, "200u", 5, 206, ""},
    {11, "2000u", 6, 207, ""},
    {11, "20m", 7, 208, ""},
    {12, "wm", 0, 0, "W/m²"},
    {12, "vm", 1, 0, "V/m"},
    {2, "aktive", 0, 209, ""},
    {2, "prozent", 1, 210, ""},
    {3, "aus", 0, 276, ""},
    {3, "-", 64, 166, ""},
    {3, "t", 120, 167, ""},
    {3, "H", 118, 168, ""},
    {3, "komma", 82, 169, ""},
    {7, "ohne", 0, 245, ""},
    {7, "mit", 1, 244, ""},
    {6, "ohne", 0, 252, ""},
    {6, "mit", 1, 251, ""},
    {4, "5", 0, 262, ""},
    {4, "16", 1, 260, ""},
    {4, "50", 2, 259, ""},
    {4, "mix", 3, 261, ""},
    {5, "off", 0, 268, ""},
    {5, "6060", 1, 269, ""},
    {5, "6015", 2, 270, ""},
    {5, "3005", 3, 271, ""},
    {13, "100 ms", 0, 0, "100 ms"},
    {13, "500 ms", 5, 0, "500 ms"},
    {13, "1 s", 10, 0, "1 s"},
    {13, "10 s", 100, 0, "10 s"},
    {14, "80", 205, 255, ""},
    {14, "100", 255, 256, ""},
    {15, "trms", 0, 228, ""},
    {15, "peak", 1, 229, ""},
    {16, "eyoas", 0, 232, ""},
    {16, "zmag", 1, 233, ""},
    {16, "hfsel", 0, 234, ""},
    {16, "hfamb", 2, 235, ""},
    {16, "esond", 3, 236, ""},
    {16, "msond", 4, 237, ""},
    {17, "trms", 0, 228, ""},
    {17, "peak", 1, 229, ""},
    {18, "schalter", 0, 246, ""},
    {18, "oben", 1, 247, ""},
    {19, "keiner", 0, 0, "Keiner"},
    {19, "kaldaten", 1, 0, "KalDaten"},
    {25, "kuerzer", 0, 295, ""},
    {25, "mittel", 2, 296, ""},
    {25, "laenger", 3, 297, ""},
};

// Nothing checks the range of k: it must lie in 0..kSettingCount-1, and the setting's Group must
// be below kGroupCount.
TEinstSeite SettingPage(int k) { return GroupTable[SettingTable[k].Group].Page; }

std::vector<const TSubeinst*> ChoicesOf(int k)
{
    // The pointers point into the static table, so they stay valid for as long as the program
    // runs.
    std::vector<const TSubeinst*> choices;
    for (const TSubeinst& c : ChoiceTable)
        if (c.Setting == k)
            choices.push_back(&c);
    return choices;
}

std::string ChoiceText(const TSubeinst& choice)
{
    // An empty Display, as most entries have, falls back to the language text under TextId;
    // entries such as "nT" show their Display as it stands.
    if (choice.Display[0] != '\0')
        return choice.Display;
    return Txt(choice.TextId);
}

std::string ChoiceName(int k, int32_t v)
{
    // The loop runs to the end instead of stopping at the first hit, so the last match wins.
    // ChoiceName(16, 0) matches "eyoas" and "hfsel" and gives "hfsel". ChoiceName(5, 2) gives
    // "6015". A value with no entry, such as ChoiceName(5, 9), gives "9".
    const char* name = nullptr;
    for (const TSubeinst& c : ChoiceTable)
        if (c.Setting == k && c.Value == v)
            name = c.Key;
    return name ? std::string(name) : std::to_string(v);
}

int32_t ChoiceValue(int k, const std::string& text)
{
    // Choice keys take precedence over numbers, and as in ChoiceName the last matching entry is
    // kept.
    const TSubeinst* found = nullptr;
    for (const TSubeinst& c : ChoiceTable)
        if (c.Setting == k && text == c.Key)
            found = &c;
    if (found)
        return found->Value;
    // Text that names no choice and starts with neither "-" nor a digit reads as 0 without error,
    // so ChoiceValue(5, "xyz") is 0. "12x" starts with a digit, fails ReadDecimalInt and throws.
    // The ekNumber settings have no choices, so their text always reaches this test.
    if (text.empty() || (text[0] != '-' && (text[0] < '0' || text[0] > '9')))
        return 0;
    int32_t value = 0;
    if (!ReadDecimalInt(text, value))
        throw ConfigError("\"" + text + "\" is an invalid integer");
    return value;
}

int SettingByKey(const std::string& key)
{
    // The same last-wins rule applies here: "eLogMitMax" gives 13, not 8. A miss also gives 0, the
    // index of "eNix", so the result alone cannot tell a miss from "eNix".
    int found = 0;
    for (int k = 0; k < kSettingCount; ++k)
        if (key == SettingTable[k].Key)
            found = k;
    return found;
}

TEinstSeite PageByName(const std::string& name)
{
    // Matching is case-sensitive; "NIX" and every unknown name share the fallback esNix.
    if (name == "ALL")
        return esAll;
    if (name == "gereinst")
        return esGereinstellungen;
    if (name == "intern")
        return esIntern;
    return esNix;
}

std::string PageFileName(int page)
{
    // Each name returned here maps back to the same page kind through PageByName; "NIX" gets there
    // through its fallback. Any other int, such as 7, also becomes "NIX".
    switch (page)
    {
    case esAll:
        return "ALL";
    case esGereinstellungen:
        return "gereinst";
    case esIntern:
        return "intern";
    default:
        return "NIX";
    }
}

bool ReadDecimalInt(const std::string& text, int32_t& value)
{
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes a leading "-" but no "+", blanks or base prefixes, which is what we want.
    const auto [end, error] = std::from_chars(first, last, value);
    // Both checks are needed: from_chars reports success on "12x" after reading "12", so end must
    // reach last. Empty text and values out of range come back as errors.
    return error == std::errc() && end == last;
}

} // namespace vurodor
