// SPDX-License-Identifier: GPL-3.0-or-later
// zuvtool kml: a recording on a map, written as the viewer's KML export writes it.
#include "app/zuvtool/Commands.h"
#include "app/zuvtool/ZuvArgs.h"
#include "app/zuvtool/ZuvLoad.h"
#include "core/DateTime.h"
#include "core/FileNames.h"
#include "gps/KmlExport.h"
#include "gps/TPosDaten.h"
#include "ui/viewer/ChannelTreeModel.h"

#include <cmath>
#include <cstdio>
#include <string>

using namespace vurodor;

namespace
{

int KmlUsage(const std::string& problem)
{
    if (!problem.empty())
        std::fprintf(stderr, "zuvtool kml: %s\n", problem.c_str());
    std::fprintf(stderr,
                 "usage: zuvtool kml LOG GPX -o OUT.kml [--channels all|visible] [--scale M] "
                 "[--value min|max|avg] [--step 10|1|0.1] [--shift SECONDS|auto]\n");
    return kExitUsage;
}

// The item of the dialog's scale list that M names ("10" or "10m").
int ScaleItem(std::string m)
{
    if (!m.empty() && m.back() == 'm')
        m.pop_back();
    double value = 0;
    if (!ParseToolNumber(m, value) || !std::isfinite(value))
        return -1;
    for (int i = 0; i < static_cast<int>(kKmlScaleItems.size()); ++i)
        if (KmlScaleOfItem(i) == value)
            return i;
    return -1;
}

} // namespace

int ZuvKml(const ZuvArgs& args)
{
    std::string log;
    std::string gpx;
    std::string output;
    TKmlSettings settings;
    settings.Scale = KmlScaleOfItem(kKmlDefaultScaleItem);
    settings.Choice = KmlChoiceOfItem(kKmlDefaultChoiceItem);
    settings.Step = KmlStepOfItem(kKmlDefaultStepItem);
    bool autoShift = true;
    double shiftSeconds = 0;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "-o" && hasValue)
            output = args[++i];
        else if (a == "--channels" && hasValue)
        {
            const std::string& v = args[++i];
            if (v != "all" && v != "visible")
                return KmlUsage("--channels is all or visible");
            settings.AllChannels = v == "all";
        }
        else if (a == "--scale" && hasValue)
        {
            const int item = ScaleItem(args[++i]);
            if (item < 0)
                return KmlUsage("--scale is one of 0.0001, 0.001, 0.01, 0.1, 1, 10, 100, 1000, "
                                "10000 (metres per unit)");
            settings.Scale = KmlScaleOfItem(item);
        }
        else if (a == "--value" && hasValue)
        {
            const std::string& v = args[++i];
            if (v != "min" && v != "max" && v != "avg")
                return KmlUsage("--value is min, max or avg");
            settings.Choice = v == "min" ? 0 : v == "max" ? 1 : 2;
        }
        else if (a == "--step" && hasValue)
        {
            const std::string& v = args[++i];
            if (v != "10" && v != "1" && v != "0.1")
                return KmlUsage("--step is 10, 1 or 0.1 (seconds)");
            settings.Step = KmlStepOfItem(v == "10" ? 0 : v == "1" ? 1 : 2);
        }
        else if (a == "--shift" && hasValue)
        {
            const std::string& v = args[++i];
            autoShift = v == "auto";
            if (!autoShift && (!ParseToolNumber(v, shiftSeconds) || !std::isfinite(shiftSeconds) ||
                               std::fabs(shiftSeconds) > kMaxShiftSeconds))
                return KmlUsage("--shift is auto or seconds from -1000000 to 1000000");
        }
        else if (!a.empty() && a[0] != '-' && (log.empty() || gpx.empty()))
            (log.empty() ? log : gpx) = a;
        else
            return KmlUsage("unexpected argument \"" + a + "\"");
    }
    if (log.empty() || gpx.empty() || output.empty())
        return KmlUsage("");

    TAufzeichnung rec;
    if (const int failed = LoadColouredForTool(rec, log))
        return failed;

    TPosDaten pos(FileNameOnly(rec.FileName));
    TKmlSummary summary;
    try
    {
        pos.LoadGPX(gpx);
        if (pos.LeftOut.Count > 0)
            std::fprintf(stderr, "zuvtool kml: warning: %s\n", LeftOutFixesText(pos.LeftOut).c_str());
        const double first = rec.Times.empty() ? 0 : rec.Times.front();
        const double last = rec.Times.empty() ? 0 : rec.Times.back();
        if (autoShift)
        {
            const TShiftProposal proposal =
                ProposeTimeDifference(AudioCommentStarts(rec), pos, first, last);
            shiftSeconds = proposal.Seconds;
            std::fprintf(stderr, "zuvtool kml: time difference %.1f s proposed %s\n",
                         ShiftFieldValue(shiftSeconds),
                         ShiftSourceText(proposal, pos).c_str());
        }
        // The dialog's field holds tenths of a second, whether proposed or typed.
        shiftSeconds = ShiftFieldValue(shiftSeconds);
        settings.Shift = shiftSeconds / kSecondsPerDay;
        // A freshly opened file shows channel 0 only.
        std::array<bool, kMaxChannels> visible{};
        int32_t selected = -1;
        RestoreVisibility({}, rec.ChannelCount(), visible, selected);
        // Throws, with the viewer's message, for a track too short to place the values along.
        summary = BuildKml(pos, rec, visible, settings);
        pos.SaveKml(output);
        // Written all the same, as the dialog writes it after showing the whole track red.
        const TTrackCoverage coverage = SamplesOffTrack(pos, rec.Times, settings.Shift);
        if (!RecordingMeetsTrack(pos, first, last, settings.Shift))
            std::fprintf(stderr,
                         "zuvtool kml: warning: with a time difference of %.1f s the recording "
                         "does not overlap the GPS track in time; every value lies at one end of "
                         "the track (see --shift)\n",
                         shiftSeconds);
        else if (ManyOffTrack(coverage))
            std::fprintf(stderr, "zuvtool kml: warning: %s (see --shift)\n",
                         OffTrackWarning(coverage).c_str());
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "zuvtool kml: %s\n", e.what());
        return kExitFailed;
    }

    std::printf("%s: %d channels, %d comments, %zu track points, time difference %.1f s\n",
                output.c_str(), summary.Channels, summary.Comments, pos.Track.size(), shiftSeconds);
    return kExitDone;
}
