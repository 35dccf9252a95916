// SPDX-License-Identifier: GPL-3.0-or-later
// zuvtool report: the measurement report of one or more recordings as a PDF, made as the viewer
// makes it.
#include "app/zuvtool/Commands.h"
#include "app/zuvtool/ZuvArgs.h"
#include "app/zuvtool/ZuvHeader.h"
#include "app/zuvtool/ZuvLoad.h"
#include "app/zuvtool/ZuvRange.h"
#include "render/report/MeasurementReport.h"
#include "render/report/ReportTexts.h"
#include "text/Texte.h"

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

int ReportUsage(const std::string& problem)
{
    if (!problem.empty())
        std::fprintf(stderr, "zuvtool report: %s\n", problem.c_str());
    std::fprintf(stderr, "usage: zuvtool report LOG... -o OUT.pdf [--range view|all|A:B] "
                         "[--channels all|visible] [--lang de|en|fr|es] [--header FILE.json] "
                         "[--job FILE.json] [--no-job]\n");
    return kExitUsage;
}

} // namespace

int ZuvReport(const ZuvArgs& args)
{
    std::vector<std::string> inputs;
    std::string output;
    std::string range = "view";
    bool allChannels = true;
    std::string languageCode;
    int language = -1;
    HeaderChoice header;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "-o" && hasValue)
            output = args[++i];
        else if (a == "--range" && hasValue)
            range = args[++i];
        else if (a == "--channels" && hasValue)
        {
            const std::string& v = args[++i];
            if (v != "all" && v != "visible")
                return ReportUsage("--channels is all or visible");
            allChannels = v == "all";
        }
        else if (a == "--lang" && hasValue)
        {
            languageCode = args[++i];
            language = LanguageOfCode(languageCode);
            if (language < 0)
                return ReportUsage("unknown language " + languageCode);
        }
        else if (a == "--header" && hasValue)
            header.HeaderFile = args[++i];
        else if (a == "--job" && hasValue)
            header.JobFile = args[++i];
        else if (a == "--no-job")
            header.NoJob = true;
        else if (!a.empty() && a[0] != '-')
            inputs.push_back(a);
        else
            return ReportUsage("unexpected argument \"" + a + "\"");
    }
    if (inputs.empty() || output.empty())
        return ReportUsage("");
    if (header.NoJob && !header.JobFile.empty())
        return ReportUsage("--job and --no-job exclude each other");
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
            return ReportUsage((inputs.size() > 1 ? input + ": " : std::string()) +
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
        std::printf("%s: %d page%s, samples %d..%d of %d\n", output.c_str(), pages,
                    pages == 1 ? "" : "s", rec.ViewFrom, rec.ViewTo, rec.SampleCount());
    }
    else
        std::printf("%s: %d pages, %zu recordings\n", output.c_str(), pages, inputs.size());
    return kExitDone;
}
