// SPDX-License-Identifier: GPL-3.0-or-later
// zuvtool mp-render: the pictures of a multi-point file as one PNG, SVG or PDF file, laid out as
// "copy all" puts them on the clipboard.
#include "app/zuvtool/Commands.h"
#include "app/zuvtool/ZuvArgs.h"
#include "app/zuvtool/ZuvOutput.h"
#include "multipoint/MPFile.h"
#include "render/export/PictureExport.h"
#include "render/mp/MPSheet.h"

#include <QString>
#include <cstdio>
#include <string>

using namespace vurodor;

namespace
{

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
    // Any other name gives -1.
    return -1;
}

int ZuvMpRender(const ZuvArgs& args)
{
    const std::string& input = args.Arguments()[0];
    const std::string output = args.Value("-o");
    int size = 500;
    // The size must parse as a whole number from 50 to 5000; the default is 500.
    if (const std::string v = args.Value("--size", "500");
        !ParseToolInt(v, size) || size < 50 || size > 5000)
        return args.Fail("--size wants a whole number from 50 to 5000");
    const int mode = ModeOf(args.Value("--mode", "abs"));
    // The input's name is checked before the output, so a non-multi-point input is refused first.
    if (!IsMultiPointPath(input))
        return args.Fail("\"" + input + "\" is no multi-point file (.4PM, .6PM, .9PM)");
    if (const int refused = CheckToolOutput("mp-render", output, {input}, {".png", ".svg", ".pdf"}))
        return refused;

    MPDataSets sets;
    LoadFile(input, sets); // errors end the command with their message
    // A file that loads without error but has no data sets ends the command with status 1.
    if (sets.empty())
    {
        std::fprintf(stderr, "zuvtool mp-render: %s holds no data set\n", input.c_str());
        return 1;
    }
    // The mode is set on every set before the sheet is measured and drawn.
    for (auto& set : sets)
        set->SetMode(mode);
    // The file name's extension chooses the format: .svg, .pdf, anything else a PNG.
    const QSize sheet = SheetSize(sets, size);
    QString error;
    // The same sets and size are passed as for SheetSize, so the printed pixel size matches the
    // file written.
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

} // namespace

// Registers mp-render; only -o is marked required.
extern const ZuvCommand kMpRenderCommand{
    .name = "mp-render",
    .arguments = "FILE",
    .summary = "The pictures of a multi-point file.",
    .options =
        {
            {"-o", "OUT.png|OUT.svg|OUT.pdf", "the picture file; its extension chooses the format",
             kZuvRequired},
            {"--size", "N", "the size of one picture in pixels, 50 to 5000 (default 500)"},
            {"--mode", "abs|mean|max|min",
             "colours by absolute value (default) or relative to the mean, maximum or minimum"},
        },
    .run = ZuvMpRender,
    .paints = true,
};
