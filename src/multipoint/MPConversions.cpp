// SPDX-License-Identifier: GPL-3.0-or-later
#include "multipoint/MPConversions.h"

#include "core/Units.h"

namespace vurodor
{

// Turns a recording's channel values into the viewer's data sets and converts those sets in place
// between units. DataSetsOfChannels builds one set per channel, and the switches later rewrite the
// unit code, the name and the scaled values together. SwitchNanoTeslaMilliGauss returns the state
// for its next call, so repeated calls go back and forth between the two units. Null entries in
// sets are passed over by each function that reads them.
MPDataSets DataSetsOfChannels(const TAufzeichnung& rec, std::span<const int> channels,
                              const std::vector<std::vector<double>>& values)
{
    MPDataSets sets;
    for (size_t j = 0; j < channels.size(); ++j)
    {
        const TKanal& k = rec.Channel(channels[j]);
        const std::vector<double>& points = values[j];
        auto set = std::make_unique<TMPDataSet>();
        set->Name = k.DisplayName();
        set->UnitCode = k.UnitCode;
        set->PointCount = static_cast<int>(points.size());
        set->SetGuidanceLevels(k.UnitCode);
        // Values are stored at their 1-based row index r, so values[j][0] becomes point 0.
        for (size_t r = 0; r < points.size(); ++r)
            set->SetValue(static_cast<int>(r), points[r]);
        sets.push_back(std::move(set));
    }
    return sets;
}

std::string RenameUnit(const std::string& name, const std::string& from, const std::string& to)
{
    const size_t at = name.find(from);
    // Anything after `from` is dropped too: "Field [nT] x" becomes "Field [mG]".
    return (at == std::string::npos ? std::string() : name.substr(0, at)) + to;
}

int SwitchNanoTeslaMilliGauss(MPDataSets& sets, int state)
{
    if (state != 1 && state != 2)
        return state;
    const bool toMilliGauss = state == 1;
    const char from = toMilliGauss ? 'B' : 'b';
    for (auto& set : sets)
    {
        if (!set || set->UnitCode != from)
            continue;
        // One mG is 100 nT, so 250 nT becomes 2.5 mG and 2.5 mG becomes 250 nT.
        set->ScaleValues(toMilliGauss ? 0.01 : 100.0);
        set->UnitCode = toMilliGauss ? 'b' : 'B';
        set->Name = toMilliGauss ? RenameUnit(set->Name, "[nT]", "[mG]")
                                 : RenameUnit(set->Name, "[mG]", "[nT]");
    }
    // The returned value is the state the caller passes next time, so the two calls alternate.
    return toMilliGauss ? 2 : 1;
}

void ConvertAnalyserVoltages(MPDataSets& sets, double factor)
{
    for (auto& set : sets)
    {
        if (!set || set->UnitCode != 'U')
            continue;
        set->UnitCode = 'P';
        set->Name = "HF " + UnitTextOf('P');
        // With a factor of 2, a reading of 5 mV becomes 10 uW/m^2.
        set->ScaleValues(factor);
        set->SetGuidanceLevels('P');
    }
}

bool HasUnit(const MPDataSets& sets, char unit)
{
    for (const auto& set : sets)
        if (set && set->UnitCode == unit)
            return true;
    return false;
}

} // namespace vurodor
