// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small recordings for the comparison tests: a time stamp every few seconds from a given moment,
// and channels of given names, units and values.
#include "core/DateTime.h"
#include "core/TAufzeichnung.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vurodor::test
{

struct ChannelDef
{
    std::string Name;
    char Unit = 'B';
};

// count samples, seconds apart, from start; channel c gets the value value(c, i) at sample i.
inline TAufzeichnung MakeRecording(double start, double seconds, int count,
                                   const std::vector<ChannelDef>& channels,
                                   const std::function<float(int, int)>& value)
{
    TAufzeichnung rec;
    for (int i = 0; i < count; ++i)
        rec.Times.push_back(start + i * seconds / kSecondsPerDay);
    for (size_t c = 0; c < channels.size(); ++c)
    {
        auto k = std::make_unique<TKanal>(channels[c].Name, channels[c].Unit);
        for (int i = 0; i < count; ++i)
            k->Samples.push_back(value(static_cast<int>(c), i));
        k->SampleFlags.assign(k->Samples.size(), 0);
        rec.Channels.push_back(std::move(k));
    }
    rec.ViewFrom = 0;
    rec.ViewTo = count - 1;
    return rec;
}

// A wavy signal with steps, different for every channel and seed, never flat.
inline float WaveSeeded(int channel, int i, int seed)
{
    const double level = ((i / 37 + seed) % 3) * 40.0;
    return static_cast<float>(20.0 + level + 7.0 * ((i * (channel + 3) + seed * 11) % 17) +
                              channel * 3.0);
}

inline float Wave(int channel, int i) { return WaveSeeded(channel, i, 0); }

} // namespace vurodor::test
