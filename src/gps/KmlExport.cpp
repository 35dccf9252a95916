// SPDX-License-Identifier: GPL-3.0-or-later
#include "gps/KmlExport.h"

#include "core/CommentText.h"
#include "core/DateTime.h"
#include "core/VError.h"
#include "gps/GpsTexts.h"
#include "text/Texte.h"

#include <QDateTime>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vurodor
{

double KmlScaleOfItem(int index)
{
    // Listed in the order of kKmlScaleItems, so item 4 gives 1 m per unit. Any index outside 0..8,
    // such as no selection, gives 1, the same as the default item.
    static constexpr double kScales[] = {0.0001, 0.001, 0.01, 0.1, 1, 10, 100, 1000, 10000};
    return index >= 0 && index < 9 ? kScales[index] : 1;
}

double KmlStepOfItem(int index)
{
    // These are the steps of kKmlStepItems in seconds. Dividing by kSecondsPerDay gives days, as
    // TKmlSettings::Step holds them. An index outside 0..2 falls back to 0.1 s, the default item
    // 2.
    static constexpr double kSeconds[] = {10, 1, 0.1};
    return (index >= 0 && index < 3 ? kSeconds[index] : 0.1) / kSecondsPerDay;
}

// Items 0 (minimum), 1 (maximum) and 2 (mean) map onto themselves; any other index gives 1, the
// maximum.
int KmlChoiceOfItem(int index) { return index >= 0 && index < 3 ? index : 1; }

double ShiftFieldValue(double seconds)
{
    // A value that is not finite shows as 0. NaN would pass through std::clamp unchanged.
    if (!std::isfinite(seconds))
        return 0;
    seconds = std::clamp(seconds, -kMaxShiftSeconds, kMaxShiftSeconds);
    // Rounded to one decimal exactly as the dialog's spin box rounds what it is given.
    const double value = QString::number(seconds, 'f', 1).toDouble();
    // Makes a rounded negative zero plus zero. For example, -0.04 gives "-0.0", and the field then
    // shows 0.
    return value == 0 ? 0 : value;
}

std::vector<double> AudioCommentStarts(const TAufzeichnung& rec)
{
    std::vector<double> starts;
    starts.reserve(rec.AudioComments.size());
    for (const auto& w : rec.AudioComments)
        starts.push_back(w->StartTime);
    return starts;
}

double ProposedTimeDifference(const std::vector<double>& markers, const TPosDaten& pos,
                              double firstSampleTime)
{
    // Comment starts and waypoint times are both in days, so the difference times 86400 is
    // seconds. A comment 30 minutes after the waypoint gives 1/48 day, which is 1800 s.
    if (!markers.empty() && !pos.Waypoints.empty())
        return (markers[0] - pos.Waypoints[0].Time) * 3600 * 24;
    if (pos.Track.empty())
        return 0;
    // Worked example: d = 0.03 day (43 min) is below 1/24 and becomes 0. d = 0.09 day (2.16 h)
    // rounds to h = 2/24, which differs by less than 1/48, so 7200 s is proposed.
    double d = firstSampleTime - pos.Track[0].Time;
    if (std::fabs(d) < 1.0 / 24)
        d = 0;
    const double h = std::nearbyint(24 * d) / 24;
    if (std::fabs(h - d) < 1.0 / 48)
        d = h;
    return d * 3600 * 24;
}

namespace
{

// Days since 1899-12-30 as an instant of the zone's clock, and back.
constexpr double kUnixEpochDays = 25569;

QDateTime AsUtc(double value)
{
    // Subtracting 25569 days moves the value onto 1970-01-01. Multiplying by the milliseconds per
    // day then gives Qt's epoch milliseconds, rounded to the nearest millisecond.
    return QDateTime::fromMSecsSinceEpoch(
        static_cast<qint64>(std::llround((value - kUnixEpochDays) * kMsPerDay)), QTimeZone::utc());
}

// The offset of zone local from UTC (seconds) at the track's first fix, whose time carries the
// designator zone.
int LocalOffsetAtTrackStart(const TPosDaten& pos, const QTimeZone& local)
{
    // The first fix's time is in the clock of its designator. Subtracting TrackZone (seconds,
    // turned into days) gives UTC, so local's offset, daylight saving included, is taken for that
    // date. This needs a non-empty track and TrackZone other than kNoZone.
    return local.offsetFromUtc(AsUtc(pos.Track.front().Time - pos.TrackZone / kSecondsPerDay));
}

std::string Offset(int seconds)
{
    char text[16];
    // Whole minutes of the magnitude, sign printed apart. For example, -5400 gives "UTC-01:30".
    const int m = std::abs(seconds) / 60;
    std::snprintf(text, sizeof text, "UTC%c%02d:%02d", seconds < 0 ? '-' : '+', m / 60, m % 60);
    return text;
}

std::string Clock(double value, bool withDate)
{
    const DateTimeFields f = DecodeDateTime(value);
    char text[32];
    if (withDate)
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month, f.day,
                      f.hour, f.minute, f.second);
    else
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", f.hour, f.minute, f.second);
    return text;
}

std::string Fill(int id, const std::vector<std::string>& values)
{
    std::string text = Txt(id);
    // Markers are replaced from the highest index down, so "%1" never eats the start of "%10".
    // Each search resumes after the inserted value, so a value holding a mark is not replaced
    // again.
    for (size_t i = values.size(); i-- > 0;)
    {
        const std::string mark = "%" + std::to_string(i);
        for (size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + values[i].size()))
            text.replace(at, mark.size(), values[i]);
    }
    return text;
}

} // namespace

TShiftProposal ProposeTimeDifference(const std::vector<double>& markers, const TPosDaten& pos,
                                     double firstSampleTime, double lastSampleTime,
                                     const QTimeZone& local)
{
    if (!markers.empty() && !pos.Waypoints.empty())
        return {ProposedTimeDifference(markers, pos, firstSampleTime),
                ShiftSource::NoteAndWaypoint};
    // Example: a track in "Z" (TrackZone 0) with a local zone at UTC+02:00 that day gives 7200 - 0
    // = 7200 s. The proposal is dropped when that shift leaves the recording off the track.
    if (!pos.Track.empty() && pos.TrackZone != kNoZone && local.isValid())
    {
        const double seconds = LocalOffsetAtTrackStart(pos, local) - pos.TrackZone;
        if (RecordingMeetsTrack(pos, firstSampleTime, lastSampleTime, seconds / kSecondsPerDay))
            return {seconds, ShiftSource::TimeZone};
    }
    // The waypoint case returned above, so this always takes the rounding of the two starts.
    return {ProposedTimeDifference(markers, pos, firstSampleTime), ShiftSource::WholeHours};
}

std::string ShiftSourceText(const TShiftProposal& proposal, const TPosDaten& pos,
                            const QTimeZone& local)
{
    switch (proposal.Source)
    {
    case ShiftSource::NoteAndWaypoint:
        return "from the first audio comment and the first waypoint";
    case ShiftSource::TimeZone:
        // LocalOffsetAtTrackStart reads the track's first fix. ProposeTimeDifference gives
        // TimeZone only with a non-empty track and a zone.
        return "from the track's time zone (" + Offset(pos.TrackZone) +
               ") to this computer's local time (" + Offset(LocalOffsetAtTrackStart(pos, local)) +
               " on " + Clock(pos.Track.front().Time, true).substr(0, 10) + ")";
    case ShiftSource::WholeHours:
        break;
    }
    return "from the starts of recording and track, in whole hours";
}

TTrackCoverage SamplesOffTrack(const TPosDaten& pos, const std::vector<double>& times, double shift)
{
    TTrackCoverage c;
    c.Samples = times.size();
    if (pos.Track.empty())
        return c;
    const double first = pos.Track.front().Time;
    const double last = pos.Track.back().Time;
    // Sample times are in the recording's clock; minus shift they are in the receiver's. Each bool
    // adds 0 or 1.
    for (const double t : times)
        c.Outside += t - shift < first || t - shift > last;
    c.TrackStart = first + shift;
    c.TrackEnd = last + shift;
    return c;
}

// Integer test for more than 1 %: 2 of 150 gives 200 > 150, so it warns; 1 of 100 gives 100 > 100,
// so it does not.
bool ManyOffTrack(const TTrackCoverage& c) { return c.Outside * 100 > c.Samples; }

std::string OffTrackWarning(const TTrackCoverage& c)
{
    char percent[32];
    // With no samples the share is 0.0 instead of a division by zero. For example, 3 of 400 gives
    // "0.8".
    std::snprintf(percent, sizeof percent, "%.1f",
                  c.Samples ? 100.0 * double(c.Outside) / double(c.Samples) : 0.0);
    std::string share = percent;
    // Languages other than English get a decimal comma, as in "0,8".
    if (Sprache() != English)
        std::replace(share.begin(), share.end(), '.', ',');
    // %0 is the number outside, %1 the sample count, %2 the share, and %3 and %4 the track's ends
    // as times of day.
    return Fill(kTextSamplesOffTrack, {std::to_string(c.Outside), std::to_string(c.Samples), share,
                                       Clock(c.TrackStart, false), Clock(c.TrackEnd, false)});
}

std::string LeftOutFixesText(const TLeftOutFixes& left)
{
    // An empty text tells the caller there is nothing to report.
    if (left.Count == 0)
        return {};
    return Fill(kTextFixesLeftOut, {std::to_string(left.Count), std::to_string(left.FirstNumber),
                                    Clock(left.FirstTime, true)});
}

bool RecordingMeetsTrack(const TPosDaten& pos, double firstSampleTime, double lastSampleTime,
                         double shift)
{
    if (pos.Track.empty())
        return false;
    // The earliest and latest fix are searched rather than taken from the ends, so the track's
    // order is not assumed.
    const auto [first, last] =
        std::minmax_element(pos.Track.begin(), pos.Track.end(),
                            [](const TGPSPoint& a, const TGPSPoint& b) { return a.Time < b.Time; });
    // The test is whether the intervals overlap. Example: a recording from 10:00 to 11:00 with a
    // shift of one hour is 09:00 to 10:00 on the receiver's clock, and meets a track from 08:30 to
    // 09:30.
    return firstSampleTime - shift <= last->Time && lastSampleTime - shift >= first->Time;
}

TKmlSummary BuildKml(TPosDaten& pos, const TAufzeichnung& rec,
                     const std::array<bool, kMaxChannels>& visible, const TKmlSettings& settings)
{
    // Checked before anything is added, so a short track leaves the document without half a
    // channel.
    if (pos.Track.size() < kMinTrackPoints)
        throw VError(TrackTooShortMessage(pos));
    TKmlSummary summary;
    for (int i = 0; i < rec.ChannelCount(); ++i)
    {
        // Channels at kMaxChannels and beyond have no visibility entry and count as hidden; they
        // are exported only with AllChannels.
        const bool shown = i < kMaxChannels && visible[static_cast<size_t>(i)];
        if (!shown && !settings.AllChannels)
            continue;
        const TKanal& k = rec.Channel(i);
        pos.AddChannelToKml(k, k.Color, settings.Scale, settings.Choice, settings.Step,
                            settings.Shift, rec.Times);
        ++summary.Channels;
    }
    for (const TKommentar& c : rec.Comments)
    {
        // A comment is only placed if its sample index points into rec.Times.
        if (c.Text.empty() || c.SampleIndex < 0 || c.SampleIndex >= rec.SampleCount())
            continue;
        pos.AddCommentToKml(CommentOneLine(c.Text), settings.Shift,
                            rec.Times[static_cast<size_t>(c.SampleIndex)]);
        ++summary.Comments;
    }
    return summary;
}

} // namespace vurodor
