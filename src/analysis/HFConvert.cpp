// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/HFConvert.h"

#include "analysis/DerivedChannel.h"

#include <cmath>

namespace vurodor
{

namespace
{

// Used by PowerDensityToFieldStrength as the plane-wave relation E = sqrt(S x Z), with S in W/m^2
// and E in V/m.
constexpr double kFreeSpaceImpedance = 377.0; // ohms

bool IsChannel(const TAufzeichnung& rec, int k) { return k >= 0 && k < rec.ChannelCount(); }

} // namespace

int HFConvertChannel(TAufzeichnung& rec, int selected, double factor)
{
    if (!IsChannel(rec, selected))
        return -1;
    // The factor is captured by value and the magnitude is taken, so a negative recorded voltage
    // still gives a positive power density.
    AppendDerivedChannel(rec, rec.Channel(selected), "HF",
                         [factor](double x) { return std::fabs(factor * x); })
        .SetUnitCode('P');
    // The derived channel is appended after all others, so its index is the new count minus one.
    return rec.ChannelCount() - 1;
}

double PowerDensityToFieldStrength(double s)
{
    // Converts uW/m^2 to W/m^2 and V/m to mV/m, e.g. s = 1000: 0.001 x 377 = 0.377, sqrt = 0.614
    // V/m, giving 614 mV/m.
    return std::sqrt(std::fabs(s) / 1000000.0 * kFreeSpaceImpedance) * 1000.0;
}

int PowerToField(TAufzeichnung& rec, int selected)
{
    if (!IsChannel(rec, selected))
        return -1;
    const TKanal& source = rec.Channel(selected);
    AppendDerivedChannel(rec, source, source.DisplayName() + " in mV/m",
                         PowerDensityToFieldStrength)
        .SetUnitCode('D');
    return rec.ChannelCount() - 1;
}

bool HFConvertOffered(char unitCode) { return unitCode == 'U' || unitCode == 'u'; }

bool PowerToFieldOffered(char unitCode) { return unitCode == 'P'; }

} // namespace vurodor
