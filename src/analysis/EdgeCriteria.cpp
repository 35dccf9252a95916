// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/EdgeCriteria.h"

#include <algorithm>

namespace vurodor
{

int EdgeThresholdDecimals(const std::string& unitText, int32_t criterion)
{
    // For example, "nT" with the slope gives 0 decimals, "mG" with the slope gives 1, and "nT"
    // with the relative increment gives 1.
    const bool wholeNanotesla =
        unitText == "nT" &&
        (criterion == AbsIncrement || criterion == Slope || criterion == AbsThreshold);
    return wholeNanotesla ? 0 : 1;
}

std::string EdgeThresholdUnit(const std::string& unitText, int32_t criterion)
{
    switch (criterion)
    {
    case AbsIncrement:
    case AbsThreshold:
        return unitText;
    case Slope:
        return unitText + "/s";
    default:
        // RelIncrement ends here, as does any unknown criterion.
        return {};
    }
}

double EdgeDefaultThreshold(int32_t criterion, double mean, double stdDev)
{
    switch (criterion)
    {
    case AbsIncrement:
        return stdDev;
    case RelIncrement:
        return 2.0;
    case Slope:
        return 5000.0;
    case AbsThreshold:
        // A mean of 40 and a standard deviation of 15 propose 55.
        return mean + stdDev;
    default:
        return 0.0;
    }
}

void ApplyEdgeCriterion(TAufzeichnung& rec, int channel, bool applyToAll, int32_t criterion,
                        double threshold)
{
    for (int i = 0; i < rec.ChannelCount(); ++i)
    {
        // With applyToAll every channel gets the values, and channel is not looked at.
        if (i != channel && !applyToAll)
            continue;
        TStatsParams& p = rec.Channel(i).Params;
        p.EdgeThreshold = threshold;
        p.EdgeCriterion = criterion;
    }
    rec.Modified = true;
}

std::vector<TStatsParams> KeepParams(const TAufzeichnung& rec)
{
    // The parameters are copied by value, so later edits to the channels do not reach the kept
    // list.
    std::vector<TStatsParams> kept;
    kept.reserve(rec.Channels.size());
    for (const auto& k : rec.Channels)
        kept.push_back(k->Params);
    return kept;
}

void RestoreParams(TAufzeichnung& rec, const std::vector<TStatsParams>& kept)
{
    // Channels are paired by index, and the loop stops at the shorter list, so channels appended
    // after KeepParams keep their own parameters.
    const size_t n = std::min(kept.size(), rec.Channels.size());
    for (size_t i = 0; i < n; ++i)
        rec.Channels[i]->Params = kept[i];
}

} // namespace vurodor
