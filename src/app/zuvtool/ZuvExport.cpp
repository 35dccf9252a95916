// SPDX-License-Identifier: GPL-3.0-or-later
// zuvtool export: the samples of a recording as CSV, written as the viewer's file menu writes
// them, for spreadsheets and analysis scripts.
#include "analysis/SamplesCsv.h"
#include "app/zuvtool/Commands.h"
#include "app/zuvtool/ZuvLoad.h"
#include "app/zuvtool/ZuvOutput.h"
#include "app/zuvtool/ZuvRange.h"
#include "text/Texte.h"
#include "ui/app/LauncherLogic.h"

#include <QLocale>
#include <cstdio>
#include <string>

using namespace vurodor;

namespace
{

int ZuvExport(const ZuvArgs& args)
{
    const std::string& input = args.Arguments()[0];
    const std::string output = args.Value("-o");
    const std::string range = args.Value("--range", "view");
    CsvFormat format;
    const std::string sep = args.Value("--sep", "comma");
    // Any --sep value other than "comma" or "semicolon" selects a tab.
    format.Separator = sep == "comma" ? ',' : sep == "semicolon" ? ';' : '\t';
    // Only the first character of the --decimal value is taken as the mark.
    format.DecimalMark = args.Value("--decimal", ".")[0];
    // A non-empty text from CsvFormatProblem ends the command before the output or input is
    // touched, with a hint at the pairing accepted for a decimal comma.
    if (const std::string problem = CsvFormatProblem(format); !problem.empty())
        return args.Fail(problem + " (--decimal , goes with --sep semicolon or tab)");
    // Only the shape of the range can be checked here; its upper bound needs the sample count, so
    // ApplyRange checks it after the load.
    if (!RangeIsWellFormed(range))
        return args.Fail("--range wants view, all or FROM:TO with 0 <= FROM < TO");
    // The output is checked before the recording is loaded, so a wrong extension or an output that
    // is the input ends the command without reading anything.
    if (const int refused = CheckToolOutput("export", output, {input}, {".csv", ".txt"}))
        return refused;
    // The name of a total channel in the program's language, as the viewer would write it.
    SetSprache(ChooseLanguage(LocaleText(QLocale::system()), {}));

    TAufzeichnung rec;
    if (const int failed = LoadForTool(rec, input))
        return failed;
    // The hint names the last sample index, so a recording of 1000 samples gets "TO <= 999".
    if (!ApplyRange(rec, range))
        return args.Fail(RangeHint(rec.SampleCount() - 1));
    try
    {
        // The samples written are ViewFrom to ViewTo inclusive, as ApplyRange set them, or as
        // stored for "view".
        WriteSamplesCsv(rec, rec.ViewFrom, rec.ViewTo, format, output);
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "zuvtool export: %s\n", e.what());
        return kExitFailed;
    }
    // The count is inclusive: ViewFrom 10 and ViewTo 19 give 10 rows; an inverted range counts as
    // 0 rather than a negative number.
    const int rows = rec.ViewTo >= rec.ViewFrom ? rec.ViewTo - rec.ViewFrom + 1 : 0;
    ToolPrint("%s: %d rows, samples %d..%d of %d, %d channels\n", output.c_str(), rows,
              rec.ViewFrom, rec.ViewTo, rec.SampleCount(), rec.ChannelCount());
    return kExitDone;
}

} // namespace

extern const ZuvCommand kExportCommand{
    .name = "export",
    .arguments = "FILE",
    .summary = "The samples as CSV.",
    .options =
        {
            {"-o", "OUT.csv", "the CSV file", kZuvRequired},
            {"--range", "view|all|A:B", "the samples written (default view, as stored)"},
            {"--sep", "comma|semicolon|tab", "the column separator (default comma)"},
            {"--decimal", ".|,", "the decimal separator (default .; not with --sep comma)"},
        },
    .run = ZuvExport,
};
