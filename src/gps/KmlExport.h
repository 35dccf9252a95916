// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/TAufzeichnung.h"
#include "gps/TPosDaten.h"

#include <QTimeZone>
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

// Where a proposed time difference comes from.
enum class ShiftSource
{
    NoteAndWaypoint, // the first audio comment and the first waypoint
    TimeZone,        // the zone the track's times carry, to the computer's local time
    WholeHours,      // the starts of recording and track, rounded to whole hours
};

struct TShiftProposal
{
    double Seconds = 0;
    ShiftSource Source = ShiftSource::WholeHours;
};

// The time difference the export proposes: from the first audio comment to the first waypoint
// when both exist; otherwise, when the track's times carry a zone designator ("Z", "+01:00"),
// the difference that puts the track into local time (of zone local, at the track's first fix,
// daylight saving included), if the recording then meets the track; otherwise
// ProposedTimeDifference's whole hours.
TShiftProposal ProposeTimeDifference(const std::vector<double>& markers, const TPosDaten& pos,
                                     double firstSampleTime, double lastSampleTime,
                                     const QTimeZone& local = QTimeZone::systemTimeZone());

// How the time difference was found, in words (English, for zuvtool's standard error).
std::string ShiftSourceText(const TShiftProposal& proposal, const TPosDaten& pos,
                            const QTimeZone& local = QTimeZone::systemTimeZone());

// Whether the recording's time span, moved into the receiver's clock by shift (days, the meter's
// clock minus the receiver's), meets the track's time span at all. When it does not (a wrong time
// difference), every value lands on one end of the track. An empty track meets nothing.
bool RecordingMeetsTrack(const TPosDaten& pos, double firstSampleTime, double lastSampleTime,
                         double shift);

// The recording's time stamps that, moved into the receiver's clock by shift (days), lie before
// the track's first fix or after its last, where their positions pile up on the track's ends.
struct TTrackCoverage
{
    size_t Outside = 0;
    size_t Samples = 0;
    double TrackStart = 0; // the track's first and last fix, in the recording's clock
    double TrackEnd = 0;
};
TTrackCoverage SamplesOffTrack(const TPosDaten& pos, const std::vector<double>& times,
                               double shift);

// More than 1 % of the samples off the track: worth a warning.
bool ManyOffTrack(const TTrackCoverage& c);

// "N of M samples (P %) lie outside the GPS track (before ... / after ...); check the time
// difference", in the current language.
std::string OffTrackWarning(const TTrackCoverage& c);

// The fixes LoadGPX left out, in the current language; empty when none was.
std::string LeftOutFixesText(const TLeftOutFixes& left);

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
