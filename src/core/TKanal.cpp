// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TKanal.h"

#include "core/CommaText.h"
#include "core/NumberText.h"
#include "core/Statistics.h"
#include "core/Units.h"
#include "core/VError.h"
#include "text/Texte.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace vurodor
{

TKanal::TKanal(const std::string& name, char unitCode) : Name(name)
{
    SetUnitCode(unitCode);
    // A negative threshold makes the first statistics computation fill in the default threshold
    // and criterion.
    Params.EdgeThreshold = -1.0;
}

void TKanal::SetUnitCode(char code)
{
    UnitText = UnitTextOf(code);
    UnitCode = code;
}

void TKanal::SetUnitText(const std::string& text)
{
    UnitText = text;
    UnitCode = UnitCodeOf(text);
}

std::string TKanal::DisplayName() const
{
    constexpr int kTextTotal = 78;
    return Name == "3D" ? Txt(kTextTotal) : Name;
}

void TKanal::SetCount(int32_t n)
{
    // A negative count is taken as 0; existing samples are kept and new ones start at 0.
    const auto size = static_cast<size_t>(n < 0 ? 0 : n);
    Samples.resize(size, 0.0f);
    SampleFlags.resize(size, 0);
}

void TKanal::AddSubChannel(TKanal* k)
{
    SubChannels.push_back(k);
    // Each component added overwrites the sum's edge settings, so the last one added wins.
    Params = k->Params;
}

void TKanal::ComputeFromSubChannels()
{
    if (SubChannels.empty() || ComponentDeleted)
        return;
    int32_t n = 0;
    for (TKanal* k : SubChannels)
    {
        k->ComputeFromSubChannels();
        n = std::max(n, k->Count());
    }
    // All components must have the same length; the throw comes before SetCount, so the sum's
    // samples stay untouched.
    for (TKanal* k : SubChannels)
        if (k->Count() < n)
            throw VError("Sub-channels of " + DisplayName() + " differ in length");
    SetCount(n);
    // The sum gets no error marks, whatever its components carry.
    SampleFlags.assign(static_cast<size_t>(n), 0);
    for (int32_t j = 0; j < n; ++j)
    {
        double sum = 0;
        for (TKanal* k : SubChannels)
        {
            const double v = k->Samples[static_cast<size_t>(j)];
            // Magnitude in double: components 3 and 4 give sqrt(25) = 5, stored as float.
            sum += v * v;
        }
        Samples[static_cast<size_t>(j)] = static_cast<float>(std::sqrt(sum));
    }
}

void TKanal::EnsureStats()
{
    // Only a change in Params triggers a recomputation; changed samples under equal Params leave
    // the cache as it is.
    if (Params == LastParams)
        return;
    ComputeStats(*this);
}

// printf's "%.14E", but always with "." (to_chars ignores the C library's locale).
std::string FormatThreshold(double value)
{
    char buf[64];
    const auto [end, error] =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    // A failed conversion yields an empty string.
    std::string s(buf, error == std::errc() ? end : buf);
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // NaN compares false and gets no blank. Example: 1.5 gives " 1.50000000000000E+00".
    return value >= 0 ? " " + s : s;
}

std::string TKanal::Description() const
{
    return JoinCommaText({Name, DisplayName(), std::to_string(Params.EdgeCriterion),
                          FormatThreshold(Params.EdgeThreshold)});
}

void TKanal::ParseDescription(const std::string& s)
{
    const std::vector<std::string> items = SplitCommaText(s);
    // At least four items are needed; fewer leave Params unchanged.
    if (items.size() <= 3)
        return;
    // The criterion is parsed first, so a throw from it leaves the threshold unchanged.
    Params.EdgeCriterion = ParseDecimalInteger(items[2]);
    Params.EdgeThreshold = ParseFloatOrZero(items[3]);
}

} // namespace vurodor
