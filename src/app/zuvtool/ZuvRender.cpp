// SPDX-License-Identifier: GPL-3.0-or-later
// zuvtool render: the time graph of a recording as a PNG, SVG or PDF file, painted as the viewer
// paints it.
#include "app/zuvtool/Commands.h"
#include "app/zuvtool/ZuvLoad.h"
#include "app/zuvtool/ZuvOutput.h"
#include "app/zuvtool/ZuvRange.h"
#include "core/LogReader.h"
#include "core/Statistics.h"
#include "render/export/PictureExport.h"

#include <QGuiApplication>
#include <QString>
#include <charconv>
#include <cstdio>
#include <string>

using namespace vurodor;

namespace
{

// The graph panel of the viewer window at its design size.
constexpr int kDefaultWidth = 1182;
constexpr int kDefaultHeight = 731;

int RenderUsage(const std::string& problem)
{
    if (!problem.empty())
        std::fprintf(stderr, "zuvtool render: %s\n", problem.c_str());
    std::fprintf(stderr,
                 "usage: zuvtool render FILE -o OUT.png|OUT.svg|OUT.pdf [--width W] [--height H] "
                 "[--range view|all|A:B] [--edges] [--channels all|visible]\n");
    return kExitUsage;
}

bool ParseInt(const std::string& s, int32_t& value)
{
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size();
}

bool ParseSize(const std::string& s, int& value)
{
    return ParseInt(s, value) && value >= 50 && value <= 10000;
}

} // namespace

int ZuvRender(const ZuvArgs& args)
{
    std::string input;
    std::string output;
    std::string range = "view";
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    bool edges = false;
    bool allChannels = true;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "-o" && hasValue)
            output = args[++i];
        else if (a == "--width" && hasValue)
        {
            if (!ParseSize(args[++i], width))
                return RenderUsage("--width wants a whole number from 50 to 10000");
        }
        else if (a == "--height" && hasValue)
        {
            if (!ParseSize(args[++i], height))
                return RenderUsage("--height wants a whole number from 50 to 10000");
        }
        else if (a == "--range" && hasValue)
            range = args[++i];
        else if (a == "--edges")
            edges = true;
        else if (a == "--channels" && hasValue)
        {
            const std::string& v = args[++i];
            if (v != "all" && v != "visible")
                return RenderUsage("--channels is all or visible");
            allChannels = v == "all";
        }
        else if (input.empty() && !a.empty() && a[0] != '-')
            input = a;
        else
            return RenderUsage("unexpected argument \"" + a + "\"");
    }
    if (input.empty() || output.empty())
        return RenderUsage("");
    if (const int refused = CheckToolOutput("render", output, {input}, {".png", ".svg", ".pdf"}))
        return refused;

    TAufzeichnung rec;
    if (const int failed = LoadColouredForTool(rec, input))
        return failed;

    if (!ApplyRange(rec, range))
        return RenderUsage(RangeHint(rec.SampleCount() - 1));

    GraphInput in;
    in.Recording = &rec;
    in.EdgeDisplay = edges;
    in.OnScreen = false;
    in.Locale = QLocale::system();
    ChannelsShownByTool(rec, allChannels, in.ChannelVisible, in.SelectedChannel);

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
    ToolPrint("%s: samples %d..%d of %d, %dx%d pixels\n", output.c_str(), rec.ViewFrom, rec.ViewTo,
              rec.SampleCount(), width, height);
    return 0;
}
