#include "analysis/DerivedChannel.h"

#include <algorithm>
#include <memory>

namespace vurodor
{

TKanal& AppendDerivedChannel(TAufzeichnung& rec, const TKanal& source, const std::string& name,
                             int32_t& count)
{
    const int32_t sourceCount = source.Count();
    rec.Channels.push_back(std::make_unique<TKanal>(name, '_'));
    TKanal& channel = *rec.Channels.back();
    channel.SetCount(sourceCount);
    channel.SetStatsValid(false);
    count = std::min(rec.SampleCount(), sourceCount);
    return channel;
}

} // namespace vurodor
