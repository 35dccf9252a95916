// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Units.h"

#include <array>

namespace vurodor
{

namespace
{

// One row of the table: the one-byte code, its unit text, and three guidance levels in that unit,
// indexed 0 to 2.
struct UnitRow
{
    char code;
    const char* text;
    double level[3];
};

// Order matters for the text lookup: 'E' comes before 'e', so "V/m" finds 'E'.
constexpr std::array<UnitRow, 10> kUnits = {{
    {'B', "nT", {20, 100, 500}},
    {'b', "mG", {0.2, 1, 5}},
    {'E', "V/m", {0.3, 1.5, 10}},
    {'e', "V/m", {1, 5, 50}},
    {'U', "mV", {10, 100, 1000}},
    {'P', "uW/m^2", {0.1, 10, 1000}},
    {'D', "mV/m", {0, 0, 0}},
    {'u', "V", {100, 500, 2000}},
    {'m', "\xC2\xB5T", {1, 5, 20}},
    {'f', "Hz", {0, 0, 0}},
}};

// Linear scan that returns the first row with that code, or nullptr, which the callers turn into
// empty text or level 0.
const UnitRow* Find(char code)
{
    for (const UnitRow& row : kUnits)
        if (row.code == code)
            return &row;
    return nullptr;
}

} // namespace

std::string UnitTextOf(char code)
{
    const UnitRow* row = Find(code);
    return row ? row->text : "";
}

// Scans in table order and stops at the first equal text, so 'e', which shares its text with 'E',
// is never returned here.
char UnitCodeOf(const std::string& s)
{
    for (const UnitRow& row : kUnits)
        if (s == row.text)
            return row.code;
    return kNoUnit;
}

double GuidanceLevel(char code, int level)
{
    const UnitRow* row = Find(code);
    // The range check comes before indexing the three-element array: level 3 gives 0 rather than a
    // read past the row.
    if (!row || level < 0 || level > 2)
        return 0;
    return row->level[level];
}

} // namespace vurodor
