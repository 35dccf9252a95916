// SPDX-License-Identifier: GPL-3.0-or-later
// zuvtool: the batch side of the program, for reports and scripts.
#include "app/zuvtool/Commands.h"
#include "app/zuvtool/ZuvOutput.h"
#include "ui/app/CommandLineInfo.h"

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>
#include <clocale>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace
{

const ZuvCommand* const kCommands[] = {
    &kRenderCommand,  &kReportCommand, &kMpRenderCommand,    &kStatsCommand,      &kConvertCommand,
    &kTableCommand,   &kEditCommand,   &kExportCommand,      &kKmlCommand,        &kCompareCommand,
    &kSummaryCommand, &kEventsCommand, &kConfigWriteCommand, &kConfigShowCommand,
};

// The column where the list of commands says what each does.
constexpr size_t kSummaryColumn = 32;

// The list of commands: asked for with --help on standard output, after wrong arguments on
// standard error.
int Usage(std::FILE* to, int exitCode)
{
    std::string text = "usage: zuvtool COMMAND [ARGS]\n\n";
    auto entry = [&](const std::string& left, std::string_view what)
    {
        const std::string words = "  " + left;
        text += words + (words.size() + 2 <= kSummaryColumn
                             ? std::string(kSummaryColumn - words.size(), ' ')
                             : '\n' + std::string(kSummaryColumn, ' '));
        text += std::string(what) + '\n';
    };
    for (const ZuvCommand* c : kCommands)
        entry("zuvtool " + std::string(c->name) + ' ' + std::string(c->arguments), c->summary);
    text += '\n';
    entry("zuvtool COMMAND --help", "the options of one command");
    entry("zuvtool --version", "the version and the licence");
    std::fputs(text.c_str(), to);
    return exitCode;
}

// The commands of one name: one, or a command's sub-commands ("config write", "config show").
std::vector<const ZuvCommand*> CommandsNamed(const std::string& name)
{
    std::vector<const ZuvCommand*> found;
    for (const ZuvCommand* c : kCommands)
        if (c->name.substr(0, c->name.find(' ')) == name)
            found.push_back(c);
    return found;
}

QtMessageHandler qtHandler = nullptr;

// Qt's messages as Qt prints them, but for the one about a missing XDG_RUNTIME_DIR: under cron,
// in a container or a CI job there is none, Qt falls back to a folder of its own, and the tool
// needs none at all; the note would only fill every script's log.
void ToolMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg &&
        text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    qtHandler(type, context, text);
}

} // namespace

int main(int argc, char** argv)
{
    qtHandler = qInstallMessageHandler(ToolMessageHandler);
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (words.empty())
        return Usage(stderr, kExitUsage);
    if (words[0] == "--help")
        return FinishStandardOutput("", Usage(stdout, kExitDone));
    if (words[0] == "--version")
    {
        std::fputs(vurodor::VersionText("zuvtool (VURodor)").c_str(), stdout);
        return FinishStandardOutput("", kExitDone);
    }
    const std::vector<const ZuvCommand*> named = CommandsNamed(words[0]);
    if (named.empty())
        return Usage(stderr, kExitUsage);

    // A command of sub-commands takes the sub-command's name next.
    const ZuvCommand* command = named.size() == 1 ? named.front() : nullptr;
    for (const ZuvCommand* c : named)
        if (!command && words.size() > 1 && c->name == words[0] + ' ' + words[1])
            command = c;
    if (!command)
    {
        const bool help = words.size() > 1 && words[1] == "--help";
        std::fputs((help ? ZuvHelp(named) : ZuvUsage(named)).c_str(), help ? stdout : stderr);
        return help ? FinishStandardOutput(words[0].c_str(), kExitDone) : kExitUsage;
    }

    const size_t used = command->name.find(' ') == std::string_view::npos ? 1 : 2;
    ZuvArgs args;
    std::string problem;
    if (!ParseZuvArgs(*command, {words.begin() + long(used), words.end()}, args, problem))
        return args.Fail(problem);
    const std::string name(command->name);
    if (args.HelpAsked())
    {
        std::fputs(ZuvHelp({command}).c_str(), stdout);
        return FinishStandardOutput(name.c_str(), kExitDone);
    }

    // The application object sees none of the arguments: they are all the command's.
    int appArgc = 1;
    std::unique_ptr<QGuiApplication> app;
    if (command->paints)
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(appArgc, argv);
        std::setlocale(LC_NUMERIC, "C"); // Qt took it from the environment
    }
    int status = kExitFailed;
    try
    {
        status = command->run(args);
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "zuvtool %s: %s\n", name.c_str(), e.what());
    }
    return FinishStandardOutput(name.c_str(), status);
}
