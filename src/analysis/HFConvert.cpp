#include "analysis/HFConvert.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace vurodor
{

namespace
{

constexpr double kFreeSpaceImpedance = 377.0; // ohms

bool IsChannel(const TAufzeichnung& rec, int k) { return k >= 0 && k < rec.ChannelCount(); }

// Appends a channel as long as the source; returns it with the number of samples to compute
// (the time axis and the source may differ in length after a damaged load).
TKanal& AppendLike(TAufzeichnung& rec, const TKanal& source, const std::string& name,
                   int32_t& count)
{
    rec.Channels.push_back(std::make_unique<TKanal>(name, '_'));
    TKanal& channel = *rec.Channels.back();
    channel.SetCount(source.Count());
    channel.SetStatsValid(false);
    count = std::min(rec.SampleCount(), source.Count());
    return channel;
}

} // namespace

int HFConvertChannel(TAufzeichnung& rec, int selected, double factor)
{
    if (!IsChannel(rec, selected))
        return -1;
    int32_t count = 0;
    const TKanal& source = rec.Channel(selected);
    TKanal& channel = AppendLike(rec, source, "HF", count);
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
    TKanal& channel = AppendLike(rec, source, source.DisplayName() + " in mV/m", count);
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
