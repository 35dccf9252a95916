// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Formats.h"

#include "core/NumberText.h"
#include "text/Texte.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vurodor
{

namespace
{

// Unit sizes in seconds, in the order of their texts.
enum DurationUnit
{
    Seconds = 0,
    Minutes = 1,
    Hours = 2,
    Days = 3
};
constexpr std::array<double, 4> kUnitSeconds = {1, 60, 3600, 86400};
// The plural texts are 65..68 and the singular ones 69..72, each in unit order.
constexpr int kTextFirstPlural = 65;
constexpr int kTextFirstSingular = 69;

struct DurationTexts
{
    bool loaded = false;
    std::array<std::string, 4> plural;
    std::array<std::string, 4> singular;
};

DurationTexts& Texts()
{
    // Filled once, by LoadDurationTexts or by the first duration formatted; loaded stays false
    // until then.
    static DurationTexts texts;
    return texts;
}

const DurationTexts& LoadedTexts()
{
    if (!Texts().loaded)
        LoadDurationTexts();
    return Texts();
}

// The part for a value v in one unit; seconds may keep a fraction.
std::string DurationPart(double v, DurationUnit unit, bool fraction, char decimalSeparator)
{
    const DurationTexts& texts = LoadedTexts();
    // A part below a hundredth comes out empty, so a zero remainder in the smaller unit leaves
    // only the larger one, and Trimmed drops the blank.
    if (std::fabs(v) < 0.01)
        return {};
    // The singular text stands alone, without a number, for a value within a hundredth of one.
    if (std::fabs(v - 1) < 0.01)
        return texts.singular[unit];
    if (fraction)
        return FormatFixed(v, 1, decimalSeparator) + " " + texts.plural[Seconds];
    return FormatFixed(std::nearbyint(v), 0, decimalSeparator) + " " + texts.plural[unit];
}

std::string Trimmed(const std::string& s)
{
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

} // namespace

std::string FormatFixed(double value, int decimals, char decimalSeparator)
{
    std::string s = FixedText(value, decimals);
    std::replace(s.begin(), s.end(), '.', decimalSeparator);
    return s;
}

std::string FormatStatValue(double value, const std::string& unitText, char decimalSeparator,
                            const std::string& unitSuffix)
{
    // Milligauss values are a hundredth of the nanotesla ones; they need the extra decimal.
    const int decimals = unitText == "mG" ? 3 : 2;
    return FormatFixed(value, decimals, decimalSeparator) + " " + unitText + unitSuffix;
}

std::string FormatReading(double value, char decimalSeparator)
{
    const double x = std::fabs(value);
    // For example, 0.5 gets 3 decimals, 42 gets 1 and 250 gets none.
    const int decimals = x < 1 ? 3 : x < 10 ? 2 : x < 100 ? 1 : 0;
    return FormatFixed(value, decimals, decimalSeparator);
}

void LoadDurationTexts()
{
    DurationTexts& texts = Texts();
    for (size_t u = 0; u < texts.plural.size(); ++u)
    {
        texts.plural[u] = Txt(kTextFirstPlural + static_cast<int>(u));
        texts.singular[u] = Txt(kTextFirstSingular + static_cast<int>(u));
    }
    texts.loaded = true;
}

std::string FormatDuration(double days, char decimalSeparator)
{
    // Exactly one day, 86400 seconds, is not above kUnitSeconds[Days], so it falls to hours and
    // shows as 24 hours.
    const double s = days * 24 * 3600;
    DurationUnit larger;
    DurationUnit smaller;
    bool fraction = false;
    if (s > kUnitSeconds[Days])
    {
        larger = Days;
        smaller = Hours;
    }
    else if (s > kUnitSeconds[Hours])
    {
        larger = Hours;
        smaller = Minutes;
    }
    else if (s > 300)
    {
        larger = Minutes;
        smaller = Seconds;
    }
    else if (s > kUnitSeconds[Minutes])
    {
        larger = Minutes;
        smaller = Seconds;
        // Only from one up to five minutes do the seconds keep a decimal; above five minutes they
        // are rounded to whole seconds.
        fraction = true;
    }
    else
    {
        // A minute or less shows as seconds alone, with one decimal.
        return DurationPart(s, Seconds, true, decimalSeparator);
    }
    // For example, 90000 s gives q = 1 day and r = 3600 s, which is one hour in the smaller unit.
    const double q = std::trunc(s / kUnitSeconds[larger]);
    const double r = s - q * kUnitSeconds[larger];
    // The blank between the two parts is trimmed away when either part comes out empty.
    return Trimmed(DurationPart(q, larger, false, decimalSeparator) + " " +
                   DurationPart(r / kUnitSeconds[smaller], smaller, fraction, decimalSeparator));
}

} // namespace vurodor
