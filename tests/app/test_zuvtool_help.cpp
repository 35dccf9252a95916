// SPDX-License-Identifier: GPL-3.0-or-later
// The batch tool's help, its manual page and its bash completion, all held to the usage texts the
// tool itself prints: a command or option added to the tool and not to the manual page or the
// completion fails here.
#include "app/ZuvtoolRun.h"
#include "app/ZuvtoolUsage.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

using test::CommandUsage;
using test::ToolCommands;
using test::ToolRun;
using test::UsageOf;
using test::Zuvtool;

// Both paths are fixed at build time under the source directory, so the tests check the manual
// pages and the completion script kept in the source tree.
const QString kManual = QStringLiteral(VURODOR_SOURCE_DIR "/packaging/man");
const QString kCompletion = QStringLiteral(VURODOR_SOURCE_DIR "/packaging/completion/zuvtool");

// One finished run of a program. The -1 is only the default before RunProgram fills in the real
// status.
struct Output
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Waits up to 60 s for the program to finish and decodes both streams as UTF-8. The display
// variables are removed so that a Qt program started here cannot reach a display. A timeout fails
// the test, but whatever the streams hold is still returned.
Output RunProgram(const QString& program, const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    p.setProcessEnvironment(env);
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// A file that cannot be opened fails the test and yields empty text. The checks made on that text
// then fail as well, rather than the test stopping.
QString ReadText(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(f.readAll());
}

// A manual page's text with the roff escapes that options and values are written with undone.
QString PlainRoff(QString text)
{
    // For example, "\fB\-\-lang\fR" comes out as "--lang". The last step drops the font escapes
    // \fB, \fI, \fR and \fP, the \c escape and the \& escape.
    text.replace(QLatin1String("\\-"), QLatin1String("-"));
    text.replace(QLatin1String("\\e"), QLatin1String("\\"));
    text.remove(QRegularExpression(QStringLiteral("\\\\f[BIRP]|\\\\c|\\\\&")));
    return text;
}

// The subsections (".SS NAME ...") of a manual page by the first word of their title.
QMap<QString, QString> Subsections(const QString& page)
{
    // Text before the first heading is dropped. A .SH heading ends the current subsection, so the
    // lines under it belong to no key. Two .SS headings with the same first word add to one entry.
    QMap<QString, QString> sections;
    QString current;
    for (const QString& line : PlainRoff(page).split(QLatin1Char('\n')))
    {
        if (line.startsWith(QLatin1String(".SS ")) || line.startsWith(QLatin1String(".SH ")))
        {
            const QString title = line.mid(4).remove(QLatin1Char('"')).trimmed();
            // A quoted heading such as .SS "mp-render FILE ..." gives the key "mp-render".
            current = line.startsWith(QLatin1String(".SS ")) ? title.section(QLatin1Char(' '), 0, 0)
                                                             : QString();
            continue;
        }
        if (!current.isEmpty())
            sections[current] += line + QLatin1Char('\n');
    }
    return sections;
}

// Whether a word stands in the text as a word of its own.
bool NamesWord(const QString& text, const QString& word)
{
    // The characters on either side may not be letters, digits or '-'. So "-o" is not found inside
    // "--output", and "en" is not found inside "often". The word is escaped, so a value such as
    // "." or "," is matched literally.
    const QRegularExpression re(QStringLiteral("(^|[^A-Za-z0-9-])") +
                                QRegularExpression::escape(word) +
                                QStringLiteral("($|[^A-Za-z0-9-])"));
    return text.contains(re);
}

TEST(ZuvtoolHelp, ListsTheCommandsAndEachCommandsUsageOnStandardOutput)
{
    const ToolRun all = Zuvtool({QStringLiteral("--help")});
    EXPECT_EQ(all.exitCode, 0);
    EXPECT_TRUE(all.err.isEmpty());
    EXPECT_TRUE(all.out.startsWith("usage: zuvtool COMMAND")) << all.out.toStdString();

    // The command list comes from the tool itself. The named commands must at least be in it, so
    // dropping one fails. The loop then holds every listed command to printing only its own usage.
    const QStringList commands = ToolCommands();
    for (const char* known :
         {"stats", "convert", "edit", "report", "render", "mp-render", "table", "kml", "config"})
        EXPECT_TRUE(commands.contains(QLatin1String(known))) << known;
    for (const QString& command : commands)
    {
        SCOPED_TRACE(command.toStdString());
        const ToolRun one = Zuvtool({command, QStringLiteral("--help")});
        EXPECT_EQ(one.exitCode, 0);
        EXPECT_TRUE(one.err.isEmpty()) << one.err.toStdString();
        // The space after the command keeps "usage: zuvtool mp-render" from passing as the usage
        // of a command "mp".
        EXPECT_TRUE(one.out.startsWith("usage: zuvtool " + command.toUtf8() + ' '))
            << one.out.toStdString();
        // The one command's usage, not the whole list.
        EXPECT_FALSE(one.out.contains("COMMAND"));
    }
}

TEST(ZuvtoolHelp, WrongArgumentsStillPrintTheUsageOnStandardErrorWithStatus64)
{
    // The cases are: no arguments, an unknown command even with --help, the short "-h", and a
    // command without its file.
    const QList<QStringList> cases = {
        {},
        {QStringLiteral("nonsense"), QStringLiteral("--help")},
        {QStringLiteral("-h")},
        {QStringLiteral("stats")},
    };
    for (const QStringList& args : cases)
    {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        const ToolRun r = Zuvtool(args);
        EXPECT_EQ(r.exitCode, 64);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains(QLatin1String("usage: zuvtool"))) << r.err.toStdString();
    }
}

TEST(ZuvtoolHelp, VersionAndHelpAnywhereAnswerOnStandardOutput)
{
    const ToolRun version = Zuvtool({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.err.isEmpty());
    EXPECT_TRUE(version.out.startsWith("zuvtool (VURodor) 174 (2021/01/19)\n"))
        << version.out.toStdString();
    EXPECT_TRUE(version.out.contains("GPL-3.0-or-later"));

    // --help placed after a file and an option with its value still wins over running the command.
    const ToolRun late =
        Zuvtool({QStringLiteral("stats"), QStringLiteral("night.txt"), QStringLiteral("--range"),
                 QStringLiteral("all"), QStringLiteral("--help")});
    EXPECT_EQ(late.exitCode, 0);
    EXPECT_TRUE(late.out.startsWith("usage: zuvtool stats ")) << late.out.toStdString();
    EXPECT_TRUE(late.err.isEmpty()) << late.err.toStdString();
}

// The manual page as a terminal shows it, without the overstrike of bold and underlined words,
// on lines long enough that no synopsis is broken.
QString RenderedManual()
{
    const Output page =
        RunProgram(QStringLiteral("mandoc"),
                   {QStringLiteral("-T"), QStringLiteral("ascii"), QStringLiteral("-O"),
                    QStringLiteral("width=1000"), kManual + "/zuvtool.1"});
    EXPECT_EQ(page.exitCode, 0) << page.err.toStdString();
    // mandoc writes bold and underlined letters as a character, a backspace and the character
    // again. Removing every character that is followed by a backspace leaves the plain word, so
    // "_\bx" becomes "x". The regex holds a real backspace character here, not a word boundary.
    return QString(page.out).remove(QRegularExpression(QStringLiteral(".\b")));
}

TEST(ZuvtoolManual, EachCommandsSynopsisIsTheUsageTheToolPrints)
{
    const QStringList lines = RenderedManual().split(QLatin1Char('\n'));
    for (const QString& command : ToolCommands())
    {
        SCOPED_TRACE(command.toStdString());
        // The subsection's heading, then its first paragraph: the synopsis.
        const qsizetype heading = lines.indexOf(QStringLiteral("   ") + command);
        ASSERT_GE(heading, 0) << "no subsection " << command.toStdString() << " in zuvtool.1";
        QString synopsis;
        // The synopsis runs until the first blank line, with its lines joined by spaces.
        for (qsizetype i = heading + 1; i < lines.size() && !lines[i].trimmed().isEmpty(); ++i)
            synopsis += lines[i] + QLatin1Char(' ');

        QString usage = QString::fromUtf8(Zuvtool({command, QStringLiteral("--help")}).out);
        // The usage is the help text up to the first blank line, with "usage: " removed.
        // simplified() on both sides collapses line breaks and indentation, so only the words and
        // their order must agree.
        usage = usage.left(usage.indexOf(QLatin1String("\n\n"))).remove(QLatin1String("usage: "));
        EXPECT_EQ(synopsis.simplified(), usage.simplified());
    }
}

TEST(ZuvtoolManual, NamesEveryCommandWithItsOptionsAndTheirValues)
{
    // This reads the roff source rather than the rendering. Every option, and each fixed value of
    // that option, must stand as a word in the command's own subsection.
    const QMap<QString, QString> sections = Subsections(ReadText(kManual + "/zuvtool.1"));
    for (const QString& command : ToolCommands())
    {
        SCOPED_TRACE(command.toStdString());
        ASSERT_TRUE(sections.contains(command))
            << "no subsection \".SS " << command.toStdString() << "\" in zuvtool.1";
        const QString& text = sections[command];
        const CommandUsage usage = UsageOf(command);
        for (const QString& option : usage.options)
        {
            EXPECT_TRUE(NamesWord(text, option)) << "zuvtool.1 lacks " << option.toStdString();
            for (const QString& value : usage.choices.value(option))
                EXPECT_TRUE(NamesWord(text, value))
                    << "zuvtool.1 lacks " << option.toStdString() << " " << value.toStdString();
        }
    }
}

TEST(VurodorManual, NamesEveryOptionOfTheHelp)
{
    const Output help = RunProgram(QStringLiteral(VURODOR_PROGRAM), {QStringLiteral("--help")});
    ASSERT_EQ(help.exitCode, 0);
    const QString page = PlainRoff(ReadText(kManual + "/vurodor.1"));
    // An option is anything starting with - or -- that follows the start of the text, whitespace,
    // a comma, '[' or '|'. The literal SL is also counted.
    static const QRegularExpression option(QStringLiteral("(?:^|[\\s,\\[|])(--?[a-z][a-z-]*|SL)"));
    int seen = 0;
    for (auto it = option.globalMatch(help.out); it.hasNext(); ++seen)
    {
        const QString name = it.next().captured(1);
        EXPECT_TRUE(NamesWord(page, name)) << "vurodor.1 lacks " << name.toStdString();
    }
    // Counting the matches makes a help text with no options, or a pattern that matches nothing,
    // fail instead of passing with nothing checked.
    EXPECT_GE(seen, 8);
}

TEST(ManualPages, RenderWithoutAWarning)
{
    for (const char* page : {"vurodor.1", "zuvtool.1"})
    {
        SCOPED_TRACE(page);
        const QString path = kManual + QLatin1Char('/') + QLatin1String(page);
        // mandoc -T lint and groff with every warning on (-ww) and output suppressed (-z) must
        // both exit 0 and print nothing at all.
        const Output lint = RunProgram(QStringLiteral("mandoc"),
                                       {QStringLiteral("-T"), QStringLiteral("lint"), path});
        EXPECT_EQ(lint.exitCode, 0);
        EXPECT_EQ(lint.out + lint.err, QString());
        const Output groff =
            RunProgram(QStringLiteral("groff"),
                       {QStringLiteral("-ww"), QStringLiteral("-z"), QStringLiteral("-man"), path});
        EXPECT_EQ(groff.exitCode, 0);
        EXPECT_EQ(groff.out + groff.err, QString());
    }
}

// The completion as bash runs it for the command line `line` (the cursor at its end), with or
// without the bash-completion package's helpers loaded; one completion per line of the answer.
QStringList Complete(const QString& line, const QString& folder, bool withBashCompletion)
{
    // The script's $1 is the line, $2 says whether to load bash-completion, and $3 is the script
    // under test. It sets up what bash gives a completion function: a cursor at the end, and words
    // split at blanks and at each ':'. A line ending in a space gets an empty last word. For
    // example, "--range 5:90 --lang f" gives the words "--range", "5", ":", "90", "--lang", "f",
    // with "f" as the current word. The reply is sorted in the C locale and deduplicated, to
    // compare with Sorted.
    const QString script = QStringLiteral(R"(
        [[ $2 == 1 ]] && source /usr/share/bash-completion/bash_completion
        source "$3"
        COMP_LINE=$1
        COMP_POINT=${#COMP_LINE}
        read -r -a COMP_WORDS <<<"${COMP_LINE//:/ : }" # bash splits words at ':' too
        [[ $COMP_LINE == *' ' ]] && COMP_WORDS+=("")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        _zuvtool zuvtool "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}" 2>/dev/null
        printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort -u
    )");
    QProcess bash;
    // The run starts in the fixture's folder, so file completions list the files written there.
    bash.setWorkingDirectory(folder);
    bash.start(QStringLiteral("bash"),
               {QStringLiteral("-c"), script, QStringLiteral("bash"), line,
                withBashCompletion ? QStringLiteral("1") : QStringLiteral("0"), kCompletion});
    EXPECT_TRUE(bash.waitForFinished(60000));
    EXPECT_EQ(bash.exitCode(), 0) << bash.readAllStandardError().toStdString();
    return QString::fromUtf8(bash.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Sorts the list and drops duplicates, the same as `sort -u` does to the completion's answer.
QStringList Sorted(QStringList list)
{
    list.sort();
    list.removeDuplicates();
    return list;
}

// The parameter says whether bash-completion's helpers are loaded. With the helpers wanted but not
// installed, the test is skipped. The folder holds five files with different extensions and one
// subfolder, for the file completions.
class ZuvtoolCompletion : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        if (GetParam() &&
            !QFile::exists(QStringLiteral("/usr/share/bash-completion/bash_completion")))
            GTEST_SKIP() << "bash-completion is not installed";
        ASSERT_TRUE(dir.isValid());
        for (const char* name : {"night.txt", "graph.png", "graph.svg", "notes.pdf", "walk.gpx"})
            test::WriteFile(dir, name, "x");
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pictures")));
    }

    QStringList Complete(const QString& line) const
    {
        return vurodor::Complete(QStringLiteral(VURODOR_ZUVTOOL " ") + line, dir.path(),
                                 GetParam());
    }

    QTemporaryDir dir;
};

TEST_P(ZuvtoolCompletion, OffersTheCommandsTheToolLists)
{
    QStringList expected = ToolCommands();
    expected << QStringLiteral("--help") << QStringLiteral("--version");
    // An empty word offers every command the tool lists, plus --help and --version. "mp" narrows
    // the offer to mp-render alone.
    EXPECT_EQ(Complete(QString()), Sorted(expected));
    EXPECT_EQ(Complete(QStringLiteral("mp")), QStringList{QStringLiteral("mp-render")});
    EXPECT_EQ(
        Complete(QStringLiteral("config ")),
        (QStringList{QStringLiteral("--help"), QStringLiteral("show"), QStringLiteral("write")}));
}

TEST_P(ZuvtoolCompletion, OffersEveryOptionOfEachCommandsUsage)
{
    for (const QString& command : ToolCommands())
    {
        SCOPED_TRACE(command.toStdString());
        const CommandUsage usage = UsageOf(command);
        // A placeholder file "x" and a lone "-" ask for the options. config first needs its
        // subcommand write.
        const QString prefix =
            command == QLatin1String("config") ? command + " write x -" : command + " x -";
        EXPECT_EQ(Complete(prefix), Sorted(usage.options));
        for (const QString& option : usage.options)
        {
            if (!usage.choices.value(option).isEmpty())
            {
                // The prefix already ends in '-', so only the rest of the option is added. For
                // example, "--lang" gives "stats x --lang ", which must offer exactly the option's
                // fixed values.
                EXPECT_EQ(Complete(prefix + option.mid(1) + ' '), Sorted(usage.choices[option]))
                    << option.toStdString();
            }
        }
    }
}

TEST_P(ZuvtoolCompletion, FixedValuesFilesAndFreeValues)
{
    const struct
    {
        const char* line;
        QStringList expected;
    } cases[] = {
        {"stats night.txt --lang ", {"de", "en", "fr", "es"}},
        {"stats night.txt --lang e", {"en", "es"}},
        // a range's colon does not split the line into more words
        {"stats night.txt --range 5:90 --lang f", {"fr"}},
        {"table night.txt --decimal ", {",", "."}},
        {"kml night.txt walk.gpx --shift ", {"auto"}},
        {"config write CONFIG.ZUV --clock ", {"now"}},
        // files where the usage names one, by extension where it gives one
        {"stats ", {"graph.png", "graph.svg", "night.txt", "notes.pdf", "pictures", "walk.gpx"}},
        {"render night.txt -o ", {"graph.png", "graph.svg", "notes.pdf", "pictures"}},
        {"kml night.txt walk.gpx -o ", {"pictures"}},
        {"render night.txt -o graph.p", {"graph.png"}},
        // a number or a text is the user's to type
        {"render night.txt --width ", {}},
        {"edit night.txt out.txt --rename 0 ", {}},
        {"edit night.txt out.txt --formula 0 1 2 3 4 ", {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Complete(QLatin1String(c.line)), Sorted(c.expected));
    }
}

// Bool() runs each completion test twice: without bash-completion's helpers, then with them.
INSTANTIATE_TEST_SUITE_P(WithAndWithoutBashCompletion, ZuvtoolCompletion, ::testing::Bool());

} // namespace
} // namespace vurodor
