// SPDX-License-Identifier: GPL-3.0-or-later
// zuvtool mp-render: the pictures of a multi-point file as one PNG, SVG or PDF file, laid out as
// "copy all" puts them on the clipboard.
#include "app/zuvtool/Commands.h"
#include "app/zuvtool/ZuvOutput.h"
#include "multipoint/MPFile.h"
#include "render/export/PictureExport.h"
#include "render/mp/MPSheet.h"

#include <QString>
#include <charconv>
#include <cstdio>
#include <string>

using namespace vurodor;

namespace
{

int MpRenderUsage(const std::string& problem)
{
    if (!problem.empty())
        std::fprintf(stderr, "zuvtool mp-render: %s\n", problem.c_str());
    std::fprintf(stderr, "usage: zuvtool mp-render FILE -o OUT.png|OUT.svg|OUT.pdf [--size N] "
                         "[--mode abs|mean|max|min]\n");
    return kExitUsage;
}

int ModeOf(const std::string& name)
{
    if (name == "abs")
        return TMPDataSet::Absolute;
    if (name == "mean")
        return TMPDataSet::RelativeToMean;
    if (name == "max")
        return TMPDataSet::RelativeToMax;
    if (name == "min")
        return TMPDataSet::RelativeToMin;
    return -1;
}

} // namespace

int ZuvMpRender(const ZuvArgs& args)
{
    std::string input;
    std::string output;
    int size = 500;
    int mode = TMPDataSet::Absolute;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "-o" && hasValue)
            output = args[++i];
        else if (a == "--size" && hasValue)
        {
            const std::string& v = args[++i];
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
            if (ec != std::errc() || end != v.data() + v.size() || size < 50 || size > 5000)
                return MpRenderUsage("--size wants a whole number from 50 to 5000");
        }
        else if (a == "--mode" && hasValue)
        {
            mode = ModeOf(args[++i]);
            if (mode < 0)
                return MpRenderUsage("--mode is one of abs, mean, max, min");
        }
        else if (input.empty() && !a.empty() && a[0] != '-')
            input = a;
        else
            return MpRenderUsage("unexpected argument \"" + a + "\"");
    }
    if (input.empty() || output.empty())
        return MpRenderUsage("");
    if (!IsMultiPointPath(input))
        return MpRenderUsage("\"" + input + "\" is no multi-point file (.4PM, .6PM, .9PM)");
    if (const int refused = CheckToolOutput("mp-render", output, {input}, {".png", ".svg", ".pdf"}))
        return refused;

    MPDataSets sets;
    LoadFile(input, sets); // errors end the command with their message
    if (sets.empty())
    {
        std::fprintf(stderr, "zuvtool mp-render: %s holds no data set\n", input.c_str());
        return 1;
    }
    for (auto& set : sets)
        set->SetMode(mode);
    // The file name's extension chooses the format: .svg, .pdf, anything else a PNG.
    const QSize sheet = SheetSize(sets, size);
    QString error;
    if (!ExportMPSheet(QString::fromStdString(output), sets, size, &error, {input}))
    {
        std::fprintf(stderr, "zuvtool mp-render: cannot write %s: %s\n", output.c_str(),
                     error.toStdString().c_str());
        return 1;
    }
    ToolPrint("%s: %zu pictures, %dx%d pixels\n", output.c_str(), sets.size(), sheet.width(),
              sheet.height());
    return 0;
}
