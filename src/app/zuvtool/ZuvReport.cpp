// zuvtool report: the measurement report of a recording as a PDF, made as the viewer makes it.
#include "app/zuvtool/Commands.h"
#include "app/zuvtool/ZuvArgs.h"
#include "app/zuvtool/ZuvLoad.h"
#include "app/zuvtool/ZuvRange.h"
#include "render/report/MeasurementReport.h"
#include "text/Texte.h"
#include "ui/common/LocaleDateTime.h"

#include <QGuiApplication>
#include <QLocale>
#include <QString>
#include <cstdio>
#include <string>

using namespace vurodor;

namespace
{

// The width of the viewer's graph at its design size: the statistics are those of that graph.
constexpr int kGraphColumns = 1182;

int ReportUsage(const std::string& problem)
{
    if (!problem.empty())
        std::fprintf(stderr, "zuvtool report: %s\n", problem.c_str());
    std::fprintf(stderr, "usage: zuvtool report LOG -o OUT.pdf [--range view|all|A:B] "
                         "[--channels all|visible] [--lang de|en|fr|es]\n");
    return kExitUsage;
}

} // namespace

int ZuvReport(const ZuvArgs& args)
{
    std::string input;
    std::string output;
    std::string range = "view";
    bool allChannels = true;
    std::string languageCode;
    int language = -1;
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
        else if (input.empty() && !a.empty() && a[0] != '-')
            input = a;
        else
            return ReportUsage("unexpected argument \"" + a + "\"");
    }
    if (input.empty() || output.empty())
        return ReportUsage("");
    // Texts in the language asked for (English otherwise, as the other commands print), numbers
    // and dates as that language writes them, or as the system does.
    SetSprache(language < 0 ? English : language);
    const QLocale locale =
        language < 0 ? QLocale::system() : QLocale(QString::fromStdString(languageCode));

    TAufzeichnung rec;
    if (const int failed = LoadColouredForTool(rec, input))
        return failed;
    if (!ApplyRange(rec, range))
        return ReportUsage(RangeHint(rec.SampleCount() - 1));

    ReportOptions options;
    options.Graph.Recording = &rec;
    options.Graph.Locale = locale;
    ChannelsShownByTool(rec, allChannels, options.Graph.ChannelVisible,
                        options.Graph.SelectedChannel);
    options.Font = QGuiApplication::font();
    options.DateTimeText = [&locale](double t) { return DateTimeText(t, locale); };
    options.StatsColumns = kGraphColumns;

    QString error;
    int pages = 0;
    if (!WriteMeasurementReport(QString::fromStdString(output), options, &error, &pages))
    {
        std::fprintf(stderr, "zuvtool report: cannot write %s: %s\n", output.c_str(),
                     error.toStdString().c_str());
        return kExitFailed;
    }
    std::printf("%s: %d page%s, samples %d..%d of %d\n", output.c_str(), pages,
                pages == 1 ? "" : "s", rec.ViewFrom, rec.ViewTo, rec.SampleCount());
    return kExitDone;
}
