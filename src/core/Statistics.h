#pragma once

#include <span>
#include <vector>

namespace vurodor
{

class TKanal;
class TAufzeichnung;

// Computes the statistics cache of a channel from its Params over its samples and copies Params
// to LastParams. A range outside the samples or a flat range (values within 0.01) leaves the
// cache incomplete and StatsValid false. Errors carry the channel's display name on a new line.
// Also builds the channel's Summary over the blocks of the range.
void ComputeStats(TKanal& k);

// The same results computed pass by pass as the steps are written down, without the summary: the
// reference that ComputeStats is tested against.
void ComputeStatsPlain(TKanal& k);

// Brings the statistics of the viewed range up to date before a repaint: sets range, column
// count and sample interval on every channel that is visible (or on all of them) and lets each
// recompute when anything changed, several channels at a time on several cores (at most threads,
// the calling one included; 0 takes one per core). Does nothing for an empty or out-of-range
// view.
// channelVisible is indexed by channel index; a missing entry counts as hidden.
void makestats(TAufzeichnung& rec, std::span<const bool> channelVisible, bool allChannels,
               int columns, int threads = 0);
void makestats(TAufzeichnung& rec, const std::vector<bool>& channelVisible, bool allChannels,
               int columns, int threads = 0);

} // namespace vurodor
