#include "analysis/HFConvert.h"

#include "analysis/DerivedChannel.h"

#include <cmath>

namespace vurodor
{

namespace
{

constexpr double kFreeSpaceImpedance = 377.0; // ohms

bool IsChannel(const TAufzeichnung& rec, int k) { return k >= 0 && k < rec.ChannelCount(); }

} // namespace

int HFConvertChannel(TAufzeichnung& rec, int selected, double factor)
{
    if (!IsChannel(rec, selected))
        return -1;
    int32_t count = 0;
    const TKanal& source = rec.Channel(selected);
    TKanal& channel = AppendDerivedChannel(rec, source, "HF", count);
    for (int32_t i = 0; i < count; ++i)
    {
        const auto j = static_cast<size_t>(i);
        channel.Samples[j] = static_cast<float>(std::fabs(factor * source.Samples[j]));
        channel.SampleFlags[j] = 0;
    }
    channel.SetUnitCode('P');
    rec.Modified = true;
    return rec.ChannelCount() - 1;
}

double PowerDensityToFieldStrength(double s)
{
    return std::sqrt(std::fabs(s) / 1000000.0 * kFreeSpaceImpedance) * 1000.0;
}

int PowerToField(TAufzeichnung& rec, int selected)
{
    if (!IsChannel(rec, selected))
        return -1;
    int32_t count = 0;
    const TKanal& source = rec.Channel(selected);
    TKanal& channel = AppendDerivedChannel(rec, source, source.DisplayName() + " in mV/m", count);
    for (int32_t i = 0; i < count; ++i)
    {
        const auto j = static_cast<size_t>(i);
        channel.Samples[j] = static_cast<float>(PowerDensityToFieldStrength(source.Samples[j]));
        channel.SampleFlags[j] = 0;
    }
    channel.SetUnitCode('D');
    rec.Modified = true;
    return rec.ChannelCount() - 1;
}

bool HFConvertOffered(char unitCode) { return unitCode == 'U' || unitCode == 'u'; }

bool PowerToFieldOffered(char unitCode) { return unitCode == 'P'; }

} // namespace vurodor
