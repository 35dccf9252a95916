// SPDX-License-Identifier: GPL-3.0-or-later
// zuvtool kml: a recording on a map, written as the viewer's KML export writes it.
#include "app/zuvtool/Commands.h"
#include "app/zuvtool/ZuvArgs.h"
#include "app/zuvtool/ZuvLoad.h"
#include "app/zuvtool/ZuvOutput.h"
#include "core/DateTime.h"
#include "core/FileNames.h"
#include "core/OutputFile.h"
#include "gps/KmlExport.h"
#include "gps/TPosDaten.h"
#include "ui/viewer/ChannelTreeModel.h"

#include <cmath>
#include <cstdio>
#include <string>

using namespace vurodor;

namespace
{

// The item of the dialog's scale list that M names ("10" or "10m").
int ScaleItem(std::string m)
{
    // A trailing 'm' is dropped, so "10m" and "10" name the same item.
    if (!m.empty() && m.back() == 'm')
        m.pop_back();
    double value = 0;
    if (!ParseToolNumber(m, value) || !std::isfinite(value))
        return -1;
    // The parsed number is compared with each item's scale, so any text that parses to one of the
    // listed values matches it.
    for (int i = 0; i < static_cast<int>(kKmlScaleItems.size()); ++i)
        if (KmlScaleOfItem(i) == value)
            return i;
    return -1;
}

int ZuvKml(const ZuvArgs& args)
{
    const std::string& log = args.Arguments()[0];
    const std::string& gpx = args.Arguments()[1];
    const std::string output = args.Value("-o");
    TKmlSettings settings;
    // Any value other than "all" gives only the channels a fresh viewer shows.
    settings.AllChannels = args.Value("--channels", "all") == "all";
    settings.Scale = KmlScaleOfItem(kKmlDefaultScaleItem);
    if (args.Has("--scale"))
    {
        const int item = ScaleItem(args.Value("--scale"));
        if (item < 0)
            return args.Fail("--scale is one of 0.0001, 0.001, 0.01, 0.1, 1, 10, 100, 1000, "
                             "10000 (metres per unit)");
        settings.Scale = KmlScaleOfItem(item);
    }
    const std::string value = args.Value("--value");
    // An empty or unknown --value falls back to the dialog's default choice.
    settings.Choice = value == "min"   ? 0
                      : value == "max" ? 1
                      : value == "avg" ? 2
                                       : KmlChoiceOfItem(kKmlDefaultChoiceItem);
    const std::string step = args.Value("--step");
    // "10" is item 0 and "1" is item 1; any other non-empty value is item 2, the 0.1 s step named
    // in the option's help.
    settings.Step = step.empty() ? KmlStepOfItem(kKmlDefaultStepItem)
                                 : KmlStepOfItem(step == "10"  ? 0
                                                 : step == "1" ? 1
                                                               : 2);
    const std::string shift = args.Value("--shift", "auto");
    const bool autoShift = shift == "auto";
    double shiftSeconds = 0;
    // A typed shift must be a finite number whose magnitude is at most kMaxShiftSeconds; "auto"
    // skips the check.
    if (!autoShift && (!ParseToolNumber(shift, shiftSeconds) || !std::isfinite(shiftSeconds) ||
                       std::fabs(shiftSeconds) > kMaxShiftSeconds))
        return args.Fail("--shift is auto or seconds from -1000000 to 1000000");
    // The output must differ from both the log and the GPX file.
    if (const int refused = CheckToolOutput("kml", output, {log, gpx}, {".kml"}))
        return refused;

    TAufzeichnung rec;
    if (const int failed = LoadColouredForTool(rec, log))
        return failed;

    TPosDaten pos(FileNameOnly(rec.FileName));
    TKmlSummary summary;
    try
    {
        pos.LoadGPX(gpx);
        // Left-out fixes only warn; the track is still used.
        if (pos.LeftOut.Count > 0)
            std::fprintf(stderr, "zuvtool kml: warning: %s\n",
                         LeftOutFixesText(pos.LeftOut).c_str());
        // An empty recording gives 0 for both ends of its time span.
        const double first = rec.Times.empty() ? 0 : rec.Times.front();
        const double last = rec.Times.empty() ? 0 : rec.Times.back();
        if (autoShift)
        {
            // The proposal is made from the audio comments' start times and the track over the
            // recording's time span.
            const TShiftProposal proposal =
                ProposeTimeDifference(AudioCommentStarts(rec), pos, first, last);
            shiftSeconds = proposal.Seconds;
            std::fprintf(stderr, "zuvtool kml: time difference %.1f s proposed %s\n",
                         ShiftFieldValue(shiftSeconds), ShiftSourceText(proposal, pos).c_str());
        }
        // The dialog's field holds tenths of a second, whether proposed or typed.
        shiftSeconds = ShiftFieldValue(shiftSeconds);
        // Shift is kept in days, the unit of the date-time values, so 3600 s becomes 3600 / 86400
        // = 1/24 of a day.
        settings.Shift = shiftSeconds / kSecondsPerDay;
        // A freshly opened file shows channel 0 only.
        std::array<bool, kMaxChannels> visible{};
        int32_t selected = -1;
        // An empty saved state gives the visibility of a freshly opened file.
        RestoreVisibility({}, rec.ChannelCount(), visible, selected);
        // Throws, with the viewer's message, for a track too short to place the values along.
        summary = BuildKml(pos, rec, visible, settings);
        // The KML records the recording's own inputs plus the GPX file.
        std::vector<std::string> inputs = InputsOf(rec);
        inputs.push_back(gpx);
        pos.SaveKml(output, inputs);
        // Written all the same, as the dialog writes it after showing the whole track red.
        const TTrackCoverage coverage = SamplesOffTrack(pos, rec.Times, settings.Shift);
        // The no-overlap warning takes precedence; the off-track warning is printed only when the
        // times do overlap.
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

    // The summary's counts come from BuildKml; the track point count from the loaded GPX.
    ToolPrint("%s: %d channels, %d comments, %zu track points, time difference %.1f s\n",
              output.c_str(), summary.Channels, summary.Comments, pos.Track.size(), shiftSeconds);
    return kExitDone;
}

} // namespace

// Registers kml with two positional arguments; only -o is marked required.
extern const ZuvCommand kKmlCommand{
    .name = "kml",
    .arguments = "LOG GPX",
    .summary = "The recording along a GPS track, as KML.",
    .options =
        {
            {"-o", "OUT.kml", "the KML file", kZuvRequired},
            {"--channels", "all|visible", "every channel (default), or those a fresh viewer shows"},
            {"--scale", "M", "metres of height per unit: 0.0001, 0.001 ... 10000 (default 1)"},
            {"--value", "min|max|avg", "the value of each time step (default max)"},
            {"--step", "10|1|0.1", "the time step in seconds (default 0.1)"},
            {"--shift", "SECONDS|auto",
             "the meter's clock minus the receiver's, or auto: as the dialog proposes (default)"},
        },
    .run = ZuvKml,
};
