// SPDX-License-Identifier: GPL-3.0-or-later
// zuvtool: the batch side of the program, for reports and scripts.
#include "app/zuvtool/Commands.h"

#include <QGuiApplication>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

namespace
{

struct Command
{
    const char* name;
    int (*run)(const ZuvArgs&);
    bool paints; // needs a GUI application object (never a display)
    const char* usage;
};

const Command kCommands[] = {
    {"render", ZuvRender, true,
     "render FILE -o OUT.png|OUT.svg|OUT.pdf [--width W] [--height H] [--range view|all|A:B] "
     "[--edges] [--channels all|visible]  the time graph as the viewer paints it"},
    {"report", ZuvReport, true,
     "report LOG... -o OUT.pdf [--range view|all|A:B] [--channels all|visible] "
     "[--lang de|en|fr|es]\n    [--header FILE.json] [--job FILE.json] [--no-job]  the "
     "measurement report as a PDF;\n    several recordings get a cover and bookmarks"},
    {"mp-render", ZuvMpRender, true,
     "mp-render FILE -o OUT.png|OUT.svg|OUT.pdf [--size N] [--mode abs|mean|max|min]  pictures "
     "of a multi-point file"},
    {"stats", ZuvStats, false,
     "stats FILE [--range view|all|A:B] [--columns N] [--lang de|en|fr|es] [--edge I|all:K:T]...  "
     "statistics as JSON"},
    {"convert", ZuvConvert, false, "convert IN OUT  load IN and save it as the viewer does"},
    {"table", ZuvTable, false,
     "table LOG [--range view|all|A:B] [--at comments|audio-start|audio-middle|audio-end]\n"
     "    [--value current|min|max|avg] [--delay S] [--duration S] [--sep semicolon|comma|tab]\n"
     "    [--decimal .|,]                  the value table as the viewer's window copies it"},
    {"edit", ZuvEdit, false,
     "edit IN OUT [--comment SAMPLE TEXT] [--delete-comments A:B] [--sum I,J,...] [--delete I] "
     "[--rename I NAME] [--nt-mg] [--hf I] [--formula I a b c d UNIT] [--settime] [--lang "
     "de|en|fr|es]  the viewer's edits in the order given, then saved"},
    {"export", ZuvExport, false,
     "export FILE -o OUT.csv [--range view|all|A:B] [--sep comma|semicolon|tab]\n"
     "    [--decimal .|,]                  the samples as CSV"},
    {"kml", ZuvKml, false,
     "kml LOG GPX -o OUT.kml [--channels all|visible] [--scale M] [--value min|max|avg] "
     "[--step 10|1|0.1] [--shift SECONDS|auto]  the recording on the GPS track, as KML"},
    {"compare", ZuvCompare, true,
     "compare A B [--align clock|start|SECONDS] [--pair I:J]... [--lang de|en|fr|es]\n"
     "    [-o OUT.pdf|OUT.png|OUT.svg] [--header FILE.json] [--job FILE.json] [--no-job]\n"
     "                                     two recordings compared, before and after, as JSON"},
    {"summary", ZuvSummary, false,
     "summary PATH... [-o OUT.csv|OUT.json] [--range all|view] [--jobs N]  the statistics of\n"
     "    every recording under the files and folders, one row per channel, as CSV or JSON"},
    {"config", ZuvConfig, false,
     "config write PATH [--preset NAME] [--expert] [--clock now|ISO] [--on ISO] [--off ISO]\n"
     "  zuvtool config show PATH          write CONFIG.ZUV from a preset, or decode one"},
};

// The list of commands: asked for with --help on standard output, after wrong arguments on
// standard error.
int Usage(std::FILE* to, int exitCode)
{
    std::fprintf(to, "usage: zuvtool COMMAND [ARGS]\n");
    for (const Command& c : kCommands)
        std::fprintf(to, "  zuvtool %s\n", c.usage);
    std::fprintf(to, "zuvtool COMMAND --help prints the usage of one command.\n");
    return exitCode;
}

bool AsksForHelp(const char* arg) { return std::strcmp(arg, "--help") == 0; }

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage(stderr, kExitUsage);
    if (AsksForHelp(argv[1]))
        return Usage(stdout, kExitDone);
    for (const Command& c : kCommands)
    {
        if (std::strcmp(argv[1], c.name) != 0)
            continue;
        // Only as the command's first argument, where no command takes a value or a text.
        if (argc > 2 && AsksForHelp(argv[2]))
        {
            std::printf("usage: zuvtool %s\n", c.usage);
            return kExitDone;
        }
        std::unique_ptr<QGuiApplication> app;
        if (c.paints)
        {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            app = std::make_unique<QGuiApplication>(argc, argv);
            std::setlocale(LC_NUMERIC, "C"); // Qt took it from the environment
        }
        try
        {
            return c.run(ZuvArgs(argv + 2, argv + argc));
        }
        catch (const std::exception& e)
        {
            std::fprintf(stderr, "zuvtool %s: %s\n", c.name, e.what());
            return 1;
        }
    }
    return Usage(stderr, kExitUsage);
}
