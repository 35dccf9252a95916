// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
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

// How many samples of the range have a magnitude below each of three levels (compared as doubles,
// a NaN below none): the guidance bands of a unit, counted while the statistics read the samples.
struct LevelCounts
{
    std::array<double, 3> Levels{};
    std::array<int64_t, 3> Below{};
    bool Counted = false; // true once a computation has counted the range
};

// ComputeStats that also counts, in its first pass over the samples, the magnitudes below each of
// counts.Levels. The statistics are those of ComputeStats to the bit; the counts are made
// whenever the range is one the statistics run over (from < to within the samples), a flat one
// included.
void ComputeStats(TKanal& k, LevelCounts& counts);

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
