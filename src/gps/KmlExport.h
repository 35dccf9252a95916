// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/TAufzeichnung.h"
#include "gps/TPosDaten.h"

#include <array>
#include <string>
#include <vector>

namespace vurodor
{

// The choices of one KML export, as the settings dialog reads them out.
struct TKmlSettings
{
    bool AllChannels = true;   // false: only the visible channels
    double Scale = 1;          // metres of height per unit of value
    int Choice = 1;            // value per time step: 0 minimum, 1 maximum, 2 mean
    double Step = 0.1 / 86400; // days
    double Shift = 0;          // days: the meter's clock minus the receiver's
};

// The items of the dialog's lists, and what each stands for. An index outside a list (no
// selection) gives the default the dialog's read-out gives.
inline constexpr std::array<const char*, 9> kKmlScaleItems = {
    "0.0001m", "0.001m", "0.01m", "0.1m", "1m", "10m", "100m", "1000m", "10000m"};
inline constexpr std::array<const char*, 3> kKmlStepItems = {"10s", "1s", "0,1s"};
inline constexpr int kKmlDefaultScaleItem = 4;  // 1 m
inline constexpr int kKmlDefaultChoiceItem = 1; // maximum
inline constexpr int kKmlDefaultStepItem = 2;   // 0.1 s
double KmlScaleOfItem(int index);
double KmlStepOfItem(int index); // days
int KmlChoiceOfItem(int index);

// The time-difference field holds tenths of a second within +-1 000 000 s; what it shows for a
// value in seconds.
inline constexpr double kMaxShiftSeconds = 1000000;
double ShiftFieldValue(double seconds);

// The start times of the recording's audio comments, in list order.
std::vector<double> AudioCommentStarts(const TAufzeichnung& rec);

// The time difference (seconds) to propose: from the first audio comment to the first waypoint
// when both exist (the user marks the moment of the first note on the receiver); otherwise from
// the track's start to the recording's, 0 within an hour, else rounded to whole hours when
// within half an hour of them (a time zone).
double ProposedTimeDifference(const std::vector<double>& markers, const TPosDaten& pos,
                              double firstSampleTime);

// Whether the recording's time span, moved into the receiver's clock by shift (days, the meter's
// clock minus the receiver's), meets the track's time span at all. When it does not (a wrong time
// difference), every value lands on one end of the track. An empty track meets nothing.
bool RecordingMeetsTrack(const TPosDaten& pos, double firstSampleTime, double lastSampleTime,
                         double shift);


// What BuildKml put on the map.
struct TKmlSummary
{
    int Channels = 0;
    int Comments = 0;
};

// Fills pos's document from the recording: each exported channel (every one, or those visible)
// in index order, then a pin for every comment. Comments that were deleted (empty, or no longer
// at a sample) are left out. Throws VError when the track is too short to place anything.
TKmlSummary BuildKml(TPosDaten& pos, const TAufzeichnung& rec,
                     const std::array<bool, kMaxChannels>& visible, const TKmlSettings& settings);

} // namespace vurodor
