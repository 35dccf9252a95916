// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace vurodor
{

// How two recordings are laid over each other. A is "before", B "after"; every time below is a
// date-time value (days), on the common axis unless it says otherwise.
enum class AlignMode
{
    // By clock time: B is moved by whole days so that its middle lies nearest to A's. Two nights on
    // different dates lie over each other, and a night across midnight stays one span.
    Clock,
    // By start: both begin at 0, the axis counts the time since each one's first sample.
    Start,
    // By a given shift: B's times plus ShiftSeconds lie over A's own times.
    Shift,
};

struct Alignment
{
    AlignMode Mode = AlignMode::Clock;
    double ShiftSeconds = 0; // only for AlignMode::Shift
};

// Where each recording lies on the common axis: its own time stamps plus an offset in days.
struct AlignedOffsets
{
    double A = 0;
    double B = 0;

    // How far B is moved against A, in seconds (what --align SECONDS would give).
    double ShiftSecondsOfB() const { return (B - A) * 86400.0; }
};

// A span of the common axis, From <= To.
struct TimeSpan
{
    double From = 0;
    double To = 0;

    double Length() const { return To - From; }
    bool operator==(const TimeSpan&) const = default;
};

// Samples From..To (inclusive) of one recording; empty when To < From.
struct SampleRange
{
    int32_t From = 0;
    int32_t To = -1;

    bool Empty() const { return To < From; }
    int32_t Count() const { return Empty() ? 0 : To - From + 1; }
    bool operator==(const SampleRange&) const = default;
};

// The offsets that lay B over A in the given alignment; recordings without samples stay where
// they are.
AlignedOffsets AlignOffsets(const std::vector<double>& timesA, const std::vector<double>& timesB,
                            const Alignment& alignment);

// The span of a recording's samples on the common axis; nothing without samples.
std::optional<TimeSpan> RecordingSpan(const std::vector<double>& times, double offset);

// The span both recordings cover; nothing when they do not overlap or only touch at one instant.
std::optional<TimeSpan> CommonSpan(const std::vector<double>& timesA,
                                   const std::vector<double>& timesB,
                                   const AlignedOffsets& offsets);

// The span from the first sample of either to the last of either; nothing when both are empty.
std::optional<TimeSpan> UnionSpan(const std::vector<double>& timesA,
                                  const std::vector<double>& timesB, const AlignedOffsets& offsets);

// The samples whose time on the common axis lies within span, bounds included, found by bisection
// of the ascending time stamps.
SampleRange SamplesWithin(const std::vector<double>& times, double offset, const TimeSpan& span);

} // namespace vurodor
