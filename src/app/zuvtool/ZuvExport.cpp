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

int ExportUsage(const std::string& problem)
{
    if (!problem.empty())
        std::fprintf(stderr, "zuvtool export: %s\n", problem.c_str());
    std::fprintf(stderr, "usage: zuvtool export FILE -o OUT.csv [--range view|all|A:B] "
                         "[--sep comma|semicolon|tab] [--decimal .|,]\n");
    return kExitUsage;
}

} // namespace

int ZuvExport(const ZuvArgs& args)
{
    std::string input;
    std::string output;
    std::string range = "view";
    CsvFormat format;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "-o" && hasValue)
            output = args[++i];
        else if (a == "--range" && hasValue)
            range = args[++i];
        else if (a == "--sep" && hasValue)
        {
            const std::string& v = args[++i];
            if (v != "comma" && v != "semicolon" && v != "tab")
                return ExportUsage("--sep is comma, semicolon or tab");
            format.Separator = v == "comma" ? ',' : v == "semicolon" ? ';' : '\t';
        }
        else if (a == "--decimal" && hasValue)
        {
            const std::string& v = args[++i];
            if (v != "." && v != ",")
                return ExportUsage("--decimal is . or ,");
            format.DecimalMark = v[0];
        }
        else if (input.empty() && !a.empty() && a[0] != '-')
            input = a;
        else
            return ExportUsage("unexpected argument \"" + a + "\"");
    }
    if (input.empty() || output.empty())
        return ExportUsage("");
    if (const std::string problem = CsvFormatProblem(format); !problem.empty())
        return ExportUsage(problem + " (--decimal , goes with --sep semicolon or tab)");
    if (!RangeIsWellFormed(range))
        return ExportUsage("--range wants view, all or FROM:TO with 0 <= FROM < TO");
    if (const int refused = CheckToolOutput("export", output, {input}, {".csv", ".txt"}))
        return refused;
    // The name of a total channel in the program's language, as the viewer would write it.
    SetSprache(ChooseLanguage(LocaleText(QLocale::system()), {}));

    TAufzeichnung rec;
    if (const int failed = LoadForTool(rec, input))
        return failed;
    if (!ApplyRange(rec, range))
        return ExportUsage(RangeHint(rec.SampleCount() - 1));
    try
    {
        WriteSamplesCsv(rec, rec.ViewFrom, rec.ViewTo, format, output);
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "zuvtool export: %s\n", e.what());
        return kExitFailed;
    }
    const int rows = rec.ViewTo >= rec.ViewFrom ? rec.ViewTo - rec.ViewFrom + 1 : 0;
    ToolPrint("%s: %d rows, samples %d..%d of %d, %d channels\n", output.c_str(), rows,
              rec.ViewFrom, rec.ViewTo, rec.SampleCount(), rec.ChannelCount());
    return kExitDone;
}
