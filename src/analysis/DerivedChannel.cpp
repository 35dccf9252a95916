// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/DerivedChannel.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace vurodor
{

TKanal& AppendDerivedChannel(TAufzeichnung& rec, const TKanal& source, const std::string& name,
                             const std::function<double(double)>& value)
{
    const int32_t sourceCount = source.Count();
    // '_' is a placeholder unit until the caller sets the real one. The returned reference is to
    // the channel owned through Channels.
    rec.Channels.push_back(std::make_unique<TKanal>(name, '_'));
    TKanal& channel = *rec.Channels.back();
    channel.SetCount(sourceCount);
    channel.SetStatsValid(false);
    // Each value is computed in double and stored as float. Samples past the shorter of axis and
    // source stay as SetCount left them.
    const int32_t count = std::min(rec.SampleCount(), sourceCount);
    for (int32_t i = 0; i < count; ++i)
    {
        const auto j = static_cast<size_t>(i);
        channel.Samples[j] = static_cast<float>(value(source.Samples[j]));
    }
    rec.Modified = true;
    return channel;
}

} // namespace vurodor
