// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace vurodor
{

enum Language
{
    German = 0,
    English = 1,
    French = 2,
    Spanish = 3
};

// The current user-interface language (a column of the text table). Chosen once at start.
int Sprache();
void SetSprache(int language);

// The text with that id (0..kTextCount - 1) in the current language; English where the cell is
// untranslated.
const std::string& Txt(int id);

// The short code of a language as the language file and the translation files name it: "de",
// "en", "fr" or "es"; empty for a number that is no language.
std::string LanguageCode(int language);

// The language a locale text chooses: the first of "en", "de", "fr", "es" found in it, in that
// order; English when none is.
int LanguageOfLocaleText(const std::string& s);

// Start-up choice: the locale text, unless the first argument is exactly "SL", in which case the
// second argument decides. localeText is "ll_CC ll" as the system gives it.
int ChooseLanguage(const std::string& localeText, const std::vector<std::string>& args);

// Where the (write-only) language file lives, given the program's own file path.
std::string LanguageFilePath(const std::string& programPath);

} // namespace vurodor
