// SPDX-License-Identifier: GPL-3.0-or-later
// zuvtool report: the measurement report of one or more recordings as a PDF, made as the viewer
// makes it.
#include "app/zuvtool/Commands.h"
#include "app/zuvtool/ZuvArgs.h"
#include "app/zuvtool/ZuvHeader.h"
#include "app/zuvtool/ZuvLoad.h"
#include "app/zuvtool/ZuvOutput.h"
#include "app/zuvtool/ZuvRange.h"
#include "render/report/MeasurementReport.h"
#include "render/report/ReportTexts.h"
#include "text/Texte.h"

#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QString>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

using namespace vurodor;

namespace
{

// The width of the viewer's graph at its design size: the statistics are those of that graph.
constexpr int kGraphColumns = 1182;

int ZuvReport(const ZuvArgs& args)
{
    const std::vector<std::string>& inputs = args.Arguments();
    const std::string output = args.Value("-o");
    const std::string range = args.Value("--range", "view");
    const bool allChannels = args.Value("--channels", "all") == "all";
    const std::string languageCode = args.Value("--lang");
    const int language = LanguageOfCode(languageCode);
    HeaderChoice header;
    header.HeaderFile = args.Value("--header");
    header.JobFile = args.Value("--job");
    header.NoJob = args.Has("--no-job");
    if (header.NoJob && args.Has("--job"))
        return args.Fail("--job and --no-job exclude each other");
    std::vector<std::string> read = inputs;
    read.push_back(header.HeaderFile);
    read.push_back(header.JobFile);
    if (const int refused = CheckToolOutput("report", output, read, {".pdf"}))
        return refused;
    // Texts in the language asked for (English otherwise, as the other commands print), numbers
    // and dates as that language writes them, or as the system does.
    SetSprache(language < 0 ? English : language);
    const QLocale locale =
        language < 0 ? QLocale::system() : QLocale(QString::fromStdString(languageCode));

    ReportDocument document;
    // The letterhead and the job are checked before any recording is read: a wrong one fails at
    // once.
    if (const int failed = ReadHeaderChoice("report", header, inputs.front(), document.Header))
        return failed;
    if (const int refused = CheckToolOutput(
            "report", output, {QFile::encodeName(document.Header.Logo).toStdString()}))
        return refused;

    // Every recording stays loaded until the report is written: the pages are laid out twice.
    std::deque<TAufzeichnung> recordings;
    for (const std::string& input : inputs)
    {
        TAufzeichnung& rec = recordings.emplace_back();
        if (const int failed = LoadColouredForTool(rec, input))
        {
            if (inputs.size() > 1)
                std::fprintf(stderr, "zuvtool report: %s cannot be read; nothing written\n",
                             input.c_str());
            return failed;
        }
        if (!ApplyRange(rec, range))
            return args.Fail((inputs.size() > 1 ? input + ": " : std::string()) +
                             RangeHint(rec.SampleCount() - 1));

        ReportOptions& options = document.Recordings.emplace_back();
        options.Graph.Recording = &rec;
        options.Graph.Locale = locale;
        ChannelsShownByTool(rec, allChannels, options.Graph.ChannelVisible,
                            options.Graph.SelectedChannel);
        options.Font = QGuiApplication::font();
        options.StatsColumns = kGraphColumns;
    }
    document.Cover = inputs.size() > 1;

    QString error;
    int pages = 0;
    if (!WriteReport(QString::fromStdString(output), document, &error, &pages))
    {
        std::fprintf(stderr, "zuvtool report: cannot write %s: %s\n", output.c_str(),
                     error.toStdString().c_str());
        return kExitFailed;
    }
    if (inputs.size() == 1)
    {
        const TAufzeichnung& rec = recordings.front();
        ToolPrint("%s: %d page%s, samples %d..%d of %d\n", output.c_str(), pages,
                  pages == 1 ? "" : "s", rec.ViewFrom, rec.ViewTo, rec.SampleCount());
    }
    else
        ToolPrint("%s: %d pages, %zu recordings\n", output.c_str(), pages, inputs.size());
    return kExitDone;
}

} // namespace

extern const ZuvCommand kReportCommand{
    .name = "report",
    .arguments = "LOG...",
    .summary = "The measurement report as a PDF.",
    .options =
        {
            {"-o", "OUT.pdf", "the report file", kZuvRequired},
            {"--range", "view|all|A:B", "the samples reported (default view, as stored)"},
            {"--channels", "all|visible", "every channel (default), or those a fresh viewer shows"},
            {"--lang", "de|en|fr|es",
             "the language of texts, numbers and dates (default English texts, the system's "
             "numbers and dates)"},
            {"--header", "FILE.json", "a letterhead on the first page (see the manual page)"},
            {"--job", "FILE.json",
             "the job under the letterhead (default: vurodor-job.json beside the first "
             "recording)"},
            {"--no-job", "", "no job file read"},
        },
    .run = ZuvReport,
    .paints = true,
};
