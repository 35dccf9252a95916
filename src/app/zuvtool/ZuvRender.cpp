// SPDX-License-Identifier: GPL-3.0-or-later
// zuvtool render: the time graph of a recording as a PNG, SVG or PDF file, painted as the viewer
// paints it.
#include "app/zuvtool/Commands.h"
#include "app/zuvtool/ZuvArgs.h"
#include "app/zuvtool/ZuvLoad.h"
#include "app/zuvtool/ZuvOutput.h"
#include "app/zuvtool/ZuvRange.h"
#include "core/LogReader.h"
#include "core/Statistics.h"
#include "render/export/PictureExport.h"

#include <QGuiApplication>
#include <QString>
#include <cstdio>
#include <string>

using namespace vurodor;

namespace
{

// The graph panel of the viewer window at its design size.
constexpr int kDefaultWidth = 1182;
constexpr int kDefaultHeight = 731;

// Accepts only what ParseToolInt takes and lies from 50 to 10000, so "40" and "20000" are both
// refused.
bool ParseSize(const std::string& s, int& value)
{
    return ParseToolInt(s, value) && value >= 50 && value <= 10000;
}

int ZuvRender(const ZuvArgs& args)
{
    // The command takes one FILE argument, read here as the first.
    const std::string& input = args.Arguments()[0];
    const std::string output = args.Value("-o");
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    // Each size is checked only when its option is given; otherwise the viewer's design size of
    // 1182 by 731 stays.
    if (args.Has("--width") && !ParseSize(args.Value("--width"), width))
        return args.Fail("--width wants a whole number from 50 to 10000");
    if (args.Has("--height") && !ParseSize(args.Value("--height"), height))
        return args.Fail("--height wants a whole number from 50 to 10000");
    const bool edges = args.Has("--edges");
    // Any value other than "all", such as "visible", limits the picture to the channels a fresh
    // viewer shows.
    const bool allChannels = args.Value("--channels", "all") == "all";
    // The output name is checked before the recording is read, so a refused name or an extension
    // other than .png, .svg or .pdf fails at once; a nonzero result is the exit code.
    if (const int refused = CheckToolOutput("render", output, {input}, {".png", ".svg", ".pdf"}))
        return refused;

    TAufzeichnung rec;
    if (const int failed = LoadColouredForTool(rec, input))
        return failed;

    // A malformed range fails with a hint built from the last sample index, for example 999 for
    // 1000 samples.
    if (!ApplyRange(rec, args.Value("--range", "view")))
        return args.Fail(RangeHint(rec.SampleCount() - 1));

    GraphInput in;
    in.Recording = &rec;
    in.EdgeDisplay = edges;
    in.OnScreen = false;
    in.Locale = QLocale::system();
    // Fills the visibility flags and the selected channel that the graph is painted with.
    ChannelsShownByTool(rec, allChannels, in.ChannelVisible, in.SelectedChannel);

    // The statistics take the picture's width as their column count, so they are computed for the
    // same columns that are painted.
    makestats(rec, in.ChannelVisible, edges, width);
    // The file name's extension chooses the format: .svg, .pdf, anything else a PNG.
    QString error;
    if (!ExportGraph(QString::fromStdString(output), QSize(width, height), in,
                     QGuiApplication::font(), &error))
    {
        std::fprintf(stderr, "zuvtool render: cannot write %s: %s\n", output.c_str(),
                     error.toStdString().c_str());
        return 1;
    }
    // Reports the range that ApplyRange left, for example "out.png: samples 0..999 of 1000,
    // 1182x731 pixels".
    ToolPrint("%s: samples %d..%d of %d, %dx%d pixels\n", output.c_str(), rec.ViewFrom, rec.ViewTo,
              rec.SampleCount(), width, height);
    return 0;
}

} // namespace

// Because paints is set, main creates the QGuiApplication, offscreen unless QT_QPA_PLATFORM is
// set, before running this command.
extern const ZuvCommand kRenderCommand{
    .name = "render",
    .arguments = "FILE",
    .summary = "The time graph as the viewer paints it.",
    .options =
        {
            {"-o", "OUT.png|OUT.svg|OUT.pdf",
             "the picture file; its extension chooses the format (anything but .svg and .pdf is "
             "PNG)",
             kZuvRequired},
            {"--width", "W", "the width in pixels, 50 to 10000 (default 1182)"},
            {"--height", "H", "the height in pixels, 50 to 10000 (default 731)"},
            {"--range", "view|all|A:B", "the samples drawn (default view, as stored)"},
            {"--edges", "", "marks the edges as the viewer's edge display does"},
            {"--channels", "all|visible", "every channel (default), or those a fresh viewer shows"},
        },
    .run = ZuvRender,
    .paints = true,
};
