// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/Texte.h"

#include "text/TextTable.h"

#include <array>

namespace vurodor
{

namespace
{

// English until SetSprache changes it; Txt indexes every row by this value.
int gSprache = English;

// Cells are converted once; Txt hands out references that stay valid for the program's life.
const std::array<std::array<std::string, kLanguageCount>, kTextCount>& Cells()
{
    // The function-local static is built once on first use, which C++ makes thread-safe, so the
    // strings never move.
    static const auto cells = []
    {
        std::array<std::array<std::string, kLanguageCount>, kTextCount> c;
        for (int i = 0; i < kTextCount; ++i)
            for (int l = 0; l < kLanguageCount; ++l)
                c[i][l] = kTextTable[i].cell[l];
        return c;
    }();
    return cells;
}

// A cell holding only one of these codes counts as untranslated.
bool IsPlaceholder(const std::string& cell) { return cell == "fr" || cell == "es" || cell == "it"; }

} // namespace

int Sprache() { return gSprache; }

void SetSprache(int language) { gSprache = language; }

// id must lie in 0..kTextCount - 1 and the language in 0..kLanguageCount - 1; neither is checked
// here.
const std::string& Txt(int id)
{
    const auto& row = Cells()[static_cast<size_t>(id)];
    const std::string& cell = row[static_cast<size_t>(gSprache)];
    return IsPlaceholder(cell) ? row[English] : cell;
}

std::string LanguageCode(int language)
{
    // The order matches the enum values German 0 to Spanish 3.
    static const char* const codes[] = {"de", "en", "fr", "es"};
    return language >= German && language <= Spanish ? codes[static_cast<size_t>(language)]
                                                     : std::string();
}

int LanguageOfLocaleText(const std::string& s)
{
    // These are plain substring searches in a fixed order, so "en" anywhere wins: "de_DE en" gives
    // English.
    if (s.find("en") != std::string::npos)
        return English;
    if (s.find("de") != std::string::npos)
        return German;
    if (s.find("fr") != std::string::npos)
        return French;
    if (s.find("es") != std::string::npos)
        return Spanish;
    return English;
}

int ChooseLanguage(const std::string& localeText, const std::vector<std::string>& args)
{
    // Every character up to 32, controls included, counts as space and is trimmed from both ends.
    // With "SL" and no second argument the text is empty, which gives English.
    auto isSpace = [](char ch) { return static_cast<unsigned char>(ch) <= 32; };
    std::string s = localeText;
    while (!s.empty() && isSpace(s.back()))
        s.pop_back();
    size_t start = 0;
    while (start < s.size() && isSpace(s[start]))
        ++start;
    s.erase(0, start);
    if (!args.empty() && args[0] == "SL")
        s = args.size() > 1 ? args[1] : std::string();
    return LanguageOfLocaleText(s);
}

std::string LanguageFilePath(const std::string& programPath)
{
    const std::string bundle = "MacOS/VURodor";
    // Inside a bundle, "/x/VURodor.app/Contents/MacOS/VURodor" gives
    // "/x/VURodor.app/Contents/Resources/sprache.txt"; otherwise the path is relative to the
    // working folder.
    const size_t at = programPath.find(bundle);
    if (at == std::string::npos)
        return "Resources/sprache.txt";
    return programPath.substr(0, at) + "Resources/sprache.txt";
}

} // namespace vurodor
