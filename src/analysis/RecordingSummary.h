// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/GuidanceBands.h"
#include "analysis/compare/RangeFigures.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vurodor
{

class TAufzeichnung;

// The figures of one channel over a range, as its statistics compute them.
struct ChannelSummary
{
    int Index = 0;
    std::string Name; // as the viewer shows it
    std::string Unit;
    // Absent where the statistics leave a figure undefined, as the comparison's figures are
    // (RangeFigures), with the shares of the guidance bands for a unit with levels; all absent
    // where the range was not computed.
    RangeFigures Figures;
};

// One recording over a range: its title, the times of the range's first and last sample, and
// every channel.
struct RecordingSummary
{
    std::string Title; // its lines joined by " – ", as the report's contents name the recording
    bool HasTimes = false; // the range lies within the samples
    double FirstTime = 0;
    double LastTime = 0;
    double DurationSeconds = 0; // to the millisecond
    std::vector<ChannelSummary> Channels;
};

// Computes the statistics of every channel over the samples from..to as the viewer does when that
// range is in view, over columns pixel columns, on at most threads threads (0: one per core); the
// recording's view is left at from..to. True when the range was computed: at least two samples,
// all within the recording.
bool StatsOverRange(TAufzeichnung& rec, int32_t from, int32_t to, int columns, int threads = 0);

// StatsOverRange, and what it gave for every channel.
RecordingSummary SummariseRecording(TAufzeichnung& rec, int32_t from, int32_t to, int columns,
                                    int threads = 0);

} // namespace vurodor
