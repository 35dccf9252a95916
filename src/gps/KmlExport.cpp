// SPDX-License-Identifier: GPL-3.0-or-later
#include "gps/KmlExport.h"

#include "core/CommentText.h"
#include "core/DateTime.h"
#include "core/VError.h"

#include <QString>
#include <algorithm>
#include <cmath>

namespace vurodor
{

double KmlScaleOfItem(int index)
{
    static constexpr double kScales[] = {0.0001, 0.001, 0.01, 0.1, 1, 10, 100, 1000, 10000};
    return index >= 0 && index < 9 ? kScales[index] : 1;
}

double KmlStepOfItem(int index)
{
    static constexpr double kSeconds[] = {10, 1, 0.1};
    return (index >= 0 && index < 3 ? kSeconds[index] : 0.1) / kSecondsPerDay;
}

int KmlChoiceOfItem(int index) { return index >= 0 && index < 3 ? index : 1; }

double ShiftFieldValue(double seconds)
{
    if (!std::isfinite(seconds))
        return 0;
    seconds = std::clamp(seconds, -kMaxShiftSeconds, kMaxShiftSeconds);
    // Rounded to one decimal exactly as the dialog's spin box rounds what it is given.
    const double value = QString::number(seconds, 'f', 1).toDouble();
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
    if (!markers.empty() && !pos.Waypoints.empty())
        return (markers[0] - pos.Waypoints[0].Time) * 3600 * 24;
    if (pos.Track.empty())
        return 0;
    double d = firstSampleTime - pos.Track[0].Time;
    if (std::fabs(d) < 1.0 / 24)
        d = 0;
    const double h = std::nearbyint(24 * d) / 24;
    if (std::fabs(h - d) < 1.0 / 48)
        d = h;
    return d * 3600 * 24;
}

bool RecordingMeetsTrack(const TPosDaten& pos, double firstSampleTime, double lastSampleTime,
                         double shift)
{
    if (pos.Track.empty())
        return false;
    const auto [first, last] =
        std::minmax_element(pos.Track.begin(), pos.Track.end(),
                            [](const TGPSPoint& a, const TGPSPoint& b) { return a.Time < b.Time; });
    return firstSampleTime - shift <= last->Time && lastSampleTime - shift >= first->Time;
}

TKmlSummary BuildKml(TPosDaten& pos, const TAufzeichnung& rec,
                     const std::array<bool, kMaxChannels>& visible, const TKmlSettings& settings)
{
    if (pos.Track.size() < kMinTrackPoints)
        throw VError(TooFewTrackPointsMessage(pos.Track.size()));
    TKmlSummary summary;
    for (int i = 0; i < rec.ChannelCount(); ++i)
    {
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
        if (c.Text.empty() || c.SampleIndex < 0 || c.SampleIndex >= rec.SampleCount())
            continue;
        pos.AddCommentToKml(CommentOneLine(c.Text), settings.Shift,
                            rec.Times[static_cast<size_t>(c.SampleIndex)]);
        ++summary.Comments;
    }
    return summary;
}

} // namespace vurodor
