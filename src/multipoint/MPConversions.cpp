#include "multipoint/MPConversions.h"

#include "core/Units.h"

namespace vurodor
{

std::string RenameUnit(const std::string& name, const std::string& from, const std::string& to)
{
    const size_t at = name.find(from);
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
        set->ScaleValues(toMilliGauss ? 0.01 : 100.0);
        set->UnitCode = toMilliGauss ? 'b' : 'B';
        set->Name = toMilliGauss ? RenameUnit(set->Name, "[nT]", "[mG]")
                                 : RenameUnit(set->Name, "[mG]", "[nT]");
    }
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
        set->ScaleValues(factor);
        for (int k = 1; k <= 3; ++k)
            set->SetLevel(k, GuidanceLevel('P', k - 1));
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
