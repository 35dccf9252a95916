// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vurodor
{

constexpr int kTextCount = 467;
constexpr int kLanguageCount = 4;

// One row of the text table; columns in the order German, English, French, Spanish.
struct TextRow
{
    const char* cell[kLanguageCount];
};

extern const TextRow kTextTable[kTextCount];

} // namespace vurodor
