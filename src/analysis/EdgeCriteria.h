// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/TAufzeichnung.h"
#include "core/TStatsParams.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vurodor
{

// Choosing a channel's edge criterion and threshold: what the criteria dialog shows and proposes,
// and how a choice reaches the channels.

// Thresholds are entered from 0 up to this.
constexpr double kEdgeThresholdMax = 1e99;

// Decimals of the threshold: none for whole nanotesla (absolute increment, slope, threshold),
// one otherwise.
int EdgeThresholdDecimals(const std::string& unitText, int32_t criterion);

// The unit of the threshold: the channel's unit, nothing for the relative increment, the unit per
// second for the slope; nothing for a criterion outside 0..3.
std::string EdgeThresholdUnit(const std::string& unitText, int32_t criterion);

// The threshold proposed for a criterion from the channel's mean and standard deviation; 0 for a
// criterion outside 0..3.
double EdgeDefaultThreshold(int32_t criterion, double mean, double stdDev);

// Sets criterion and threshold on channel `channel`, or on every channel with applyToAll, and
// marks the recording changed. The values are taken as they come (a criterion outside 0..3 finds
// no edges); callers that read them from a user check them first.
void ApplyEdgeCriterion(TAufzeichnung& rec, int channel, bool applyToAll, int32_t criterion,
                        double threshold);

// The statistics parameters of every channel, to be put back after a preview.
std::vector<TStatsParams> KeepParams(const TAufzeichnung& rec);
void RestoreParams(TAufzeichnung& rec, const std::vector<TStatsParams>& kept);

} // namespace vurodor
