// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/StartPicture.h"

#include <QLocale>
#include <string>
#include <vector>

namespace vurodor
{

// The zone test of the launcher: X, Y in pixels of the picture control of width x height pixels,
// mapped back to the start picture's own pixels (the picture is stretched to the control).
bool inImageRect(double X, double Y, const PictureZone& zone, int controlWidth, int controlHeight);

// Whether the command line holds the option with that letter or that word: an argument beginning
// with "-" (short) or "--" (long; only the part before "=" counts), compared case-sensitively with
// both. args are the arguments without the program's name.
bool HasOption(const std::vector<std::string>& args, char letter, const std::string& word);

// The user's locale as the language choice reads it: "ll_CC ll" (for German in Germany
// "de_DE de").
std::string LocaleText(const QLocale& locale);

} // namespace vurodor
