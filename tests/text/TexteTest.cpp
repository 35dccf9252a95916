// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/Texte.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vurodor
{
namespace
{

// Sprache is program-wide; every test that changes it puts it back.
class LanguageTest : public ::testing::Test
{
protected:
    void TearDown() override { SetSprache(saved_); }

private:
    // The language is read when the fixture is constructed, before the test body runs. TearDown
    // therefore restores whatever was set before the test.
    int saved_ = Sprache();
};

struct ChoiceCase
{
    // Used as the generated test's name, so it must be a valid test identifier.
    const char* name;
    std::string localeText;
    std::vector<std::string> args;
    int expected;
};

class ChooseLanguageTest : public ::testing::TestWithParam<ChoiceCase>
{
};

TEST_P(ChooseLanguageTest, PicksTheColumn)
{
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(ChooseLanguage(c.localeText, c.args), c.expected);
}

// "SL" as the first argument overrides the locale with the code that follows. The code is searched
// like the locale, so "deen" gives English. Without a code, or with an upper-case one, the switch
// yields English, not the locale's language.
INSTANTIATE_TEST_SUITE_P(
    Locales, ChooseLanguageTest,
    ::testing::Values(
        ChoiceCase{"FrenchLocale", "fr_FR fr", {}, French},
        ChoiceCase{"GermanLocale", "de_DE de", {}, German},
        ChoiceCase{"SpanishLocale", "es_ES es", {}, Spanish},
        ChoiceCase{"EnglishLocale", "en_GB en", {}, English},
        ChoiceCase{"DanishFallsBackToEnglish", "da_DK da", {}, English},
        ChoiceCase{"EmptyLocale", "", {}, English},
        // The codes are searched anywhere in the text, in the order en, de, fr, es.
        ChoiceCase{"EnBeatsDe", "de_DE en", {}, English},
        ChoiceCase{"DeBeatsFr", "fr_DE de", {}, German},
        ChoiceCase{"FrBeatsEs", "es_FR fr", {}, French},
        ChoiceCase{"UpperCaseCodeIsNoMatch", "FR_FR FR", {}, English},
        ChoiceCase{"PaddedLocaleIsTrimmed", " \t es_ES es\r\n", {}, Spanish},
        ChoiceCase{"SwitchDe", "fr_FR fr", {"SL", "de"}, German},
        ChoiceCase{"SwitchEs", "de_DE de", {"SL", "es"}, Spanish},
        ChoiceCase{"SwitchUpperCaseCode", "de_DE de", {"SL", "DE"}, English},
        ChoiceCase{"SwitchBothEnAndDe", "fr_FR fr", {"SL", "deen"}, English},
        ChoiceCase{"SwitchWithoutCode", "de_DE de", {"SL"}, English},
        ChoiceCase{"LowerCaseSwitchIgnored", "fr_FR fr", {"sl", "de"}, French},
        ChoiceCase{"SwitchOnlyAsFirstArgument", "fr_FR fr", {"file.txt", "SL", "de"}, French}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

TEST_F(LanguageTest, FrenchLocaleShowsFrenchAndEnglishWhereUntranslated)
{
    SetSprache(ChooseLanguage("fr_FR fr", {}));
    EXPECT_EQ(Txt(21), "Fichier invalide");
    EXPECT_EQ(Txt(18), "Vraiment effacer le canal %0?");
    // Row 181 is a French gap, so it shows the English text.
    EXPECT_EQ(Txt(181), "Average/Maximum");
}

TEST_F(LanguageTest, EachLanguageReadsItsOwnColumn)
{
    SetSprache(German);
    EXPECT_EQ(Txt(21), "Ungültige Datei");
    EXPECT_EQ(Txt(181), "Aufgezeichnet wird...");
    SetSprache(English);
    EXPECT_EQ(Txt(21), "Invalid file");
    SetSprache(Spanish);
    EXPECT_EQ(Txt(21), "Archivo inválido");
    EXPECT_EQ(Txt(18), "¿Definitivamente borrar el canal %0?");
}

TEST_F(LanguageTest, PlaceholderCellsShowTheEnglishText)
{
    // Row 132 is left out of both lists. Its English text is empty, and the ASSERT_FALSE below
    // would fail on it.
    const std::vector<int> frenchGaps = {181, 277, 309, 310, 311, 312, 313, 314};
    const std::vector<int> spanishGaps = {181, 240, 277, 309, 310, 311, 312, 313, 314};
    for (int id : frenchGaps)
    {
        SetSprache(English);
        const std::string english = Txt(id);
        ASSERT_FALSE(english.empty()) << id;
        SetSprache(French);
        EXPECT_EQ(Txt(id), english) << id;
    }
    for (int id : spanishGaps)
    {
        SetSprache(English);
        const std::string english = Txt(id);
        ASSERT_FALSE(english.empty()) << id;
        SetSprache(Spanish);
        EXPECT_EQ(Txt(id), english) << id;
    }
    // Row 240 is translated into French only.
    SetSprache(French);
    // Row 240 is a Spanish gap only, so its French cell must not fall back to the English text.
    EXPECT_NE(Txt(240), "High frequency");
}

TEST_F(LanguageTest, EmptyRowsAreEmptyInEveryLanguage)
{
    for (int language : {German, English, French, Spanish})
    {
        SetSprache(language);
        EXPECT_EQ(Txt(120), "") << language;
        // Row 132 stays empty in French and Spanish too. Their placeholder resolves to the English
        // text, which is empty.
        EXPECT_EQ(Txt(132), "") << language;
    }
}

TEST(LanguageFilePath, InsideAnApplicationBundle)
{
    // The path is cut at its first "MacOS" folder, and "Resources/sprache.txt" is put in its
    // place. For example, "/a/MacOS/…" becomes "/a/Resources/sprache.txt".
    EXPECT_EQ(LanguageFilePath("/Applications/VURodor.app/Contents/MacOS/VURodor"),
              "/Applications/VURodor.app/Contents/Resources/sprache.txt");
    // The first occurrence decides.
    EXPECT_EQ(LanguageFilePath("/a/MacOS/VURodor.app/Contents/MacOS/VURodor"),
              "/a/Resources/sprache.txt");
}

TEST(LanguageFilePath, ElsewhereRelativeToTheCurrentFolder)
{
    EXPECT_EQ(LanguageFilePath("/usr/local/bin/VURodor"), "Resources/sprache.txt");
    // Only the exact case "MacOS" matches. An empty path also gets the relative path.
    EXPECT_EQ(LanguageFilePath("/Apps/macos/VURodor"), "Resources/sprache.txt");
    EXPECT_EQ(LanguageFilePath(""), "Resources/sprache.txt");
}

} // namespace
} // namespace vurodor
