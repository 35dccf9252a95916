// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace vurodor
{

class TKanal;

// One stretch of time in which a channel stood at or above a guidance level.
struct ExceedancePeriod
{
    int32_t First = 0;    // index of its first exceeding sample
    int32_t Last = 0;     // index of its last exceeding sample
    double Start = 0;     // date-time of the first sample
    double End = 0;       // date-time of the sample after the last one
    double Seconds = 0;   // End - Start, taken in whole milliseconds
    int64_t Samples = 0;  // Last - First + 1: merged gaps and error marks included
    double Peak = 0;      // the largest magnitude in it
    int32_t PeakIndex = 0; // the first sample with that magnitude
    double PeakTime = 0;
    double Mean = 0;      // of the signed values without error marks
};

struct PeriodSettings
{
    int Level = 0;            // 0, 1 or 2
    double MergeSeconds = 0;  // gaps up to this long are joined; 0 joins none
    double MinSeconds = 0;    // periods shorter than this (after joining) are dropped
};

// The periods of one channel for one level over a range, with their totals.
struct ExceedanceResult
{
    int Level = 0;
    double LevelValue = 0; // the unit's level, as the band shares compare against it
    int32_t From = 0;
    int32_t To = 0;
    std::vector<ExceedancePeriod> Periods;
    double TotalSeconds = 0;
    int Longest = -1; // index in Periods of the (first) longest one; -1 when there is none
};

// The periods in which the samples from..to (inclusive) of k lie at or above the unit's guidance
// level settings.Level. A sample exceeds as the band shares count it: its magnitude, taken as a
// double, is not below the level, so a value on the level exceeds. Samples with an error mark are
// passed over: they neither start, end nor break a period. A period is a maximal run of
// exceeding samples; two runs whose gap, from the last sample of the one to the first of the
// next, is at most MergeSeconds become one, and periods shorter than MinSeconds are then dropped.
// A period ends at the time of the sample after its last one (in the recording, also past the
// range); after the recording's last sample, at its time plus the spacing before it. Times are
// compared in whole milliseconds. One pass over the samples.
//
// times holds the recording's time stamps (at least as many as k's samples). Nothing for a unit
// without guidance levels, a level outside 0..2, or a range outside the samples.
std::optional<ExceedanceResult> FindExceedancePeriods(const TKanal& k,
                                                      const std::vector<double>& times,
                                                      int32_t from, int32_t to,
                                                      const PeriodSettings& settings);

// The highest guidance level (0..2) that some sample from..to without an error mark reaches; -1
// when none does or the unit has no levels.
int HighestLevelReached(const TKanal& k, int32_t from, int32_t to);

// The indices in r.Periods of the n longest periods, longest first; of equally long ones the
// earlier first.
std::vector<int> LongestPeriods(const ExceedanceResult& r, size_t n);

// A date-time value in whole milliseconds since 1899-12-30, as the periods compare times.
int64_t TimeMs(double t);

} // namespace vurodor
