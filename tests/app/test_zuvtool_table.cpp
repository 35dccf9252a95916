// SPDX-License-Identifier: GPL-3.0-or-later
// zuvtool table against the viewer's value table window: for the same choices the tool prints the
// bytes the window's text box holds, so a script gets what a user copies.
#include "app/ZuvtoolRun.h"
#include "support/ScriptedDialogs.h"
#include "ui/common/ToolWindows.h"
#include "ui/config/RadioGroup.h"
#include "ui/viewer/TQUENForm.h"
#include "ui/viewer/TWerttabF.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

using test::ToolRun;

// The table command with these arguments.
ToolRun Zuvtool(const QStringList& args)
{
    // Every run goes through the table subcommand, so callers pass only the file and its options;
    // the returned ToolRun carries the exit code and the captured output and error text.
    return test::Zuvtool(QStringList{QStringLiteral("table")} + args);
}

// The macro is a string literal, so the example path is joined at compile time; each
// PrintsWhatTheWindowShows case reads one of these two files.
const QString kKitchen = QStringLiteral(VURODOR_EXAMPLES "/spitzenwert_kueche.txt");
const QString kNight = QStringLiteral(VURODOR_EXAMPLES "/nacht_schlafzimmer.txt");

// The window's choices; -1 leaves what the window starts with.
struct Choices
{
    // from and to reach SetViewRange only when from is at least 0; events, value, sep and decimal
    // are button indices in the window's radio groups.
    int from = -1; // view, when set
    int to = -1;
    int events = -1;
    int value = -1;
    // delay and duration are always written to the spin boxes. The cases without --delay or
    // --duration keep -3.0 and 2.9, so those cases pass only if the tool uses the same values by
    // default.
    double delay = -3.0;
    double duration = 2.9;
    int sep = -1;
    int decimal = -1;
};

// The text the value table window shows for the file with every channel shown.
QByteArray WindowText(const QString& file, const Choices& c)
{
    // The file name pushed into openNames is what the scripted dialog answers when File_OpenClick
    // asks for a file.
    test::ScriptedDialogs script;
    QByteArray text;
    {
        // The viewer lives in this inner scope, so it and its table window are gone before
        // ResetToolWindows runs; text is copied out before then.
        TQUENForm viewer;
        viewer.CommandLineArguments.clear();
        script.openNames.push_back({file});
        viewer.File_OpenClick();
        // Every channel is made visible so the window lists the same channels as the tool's
        // output.
        viewer.ChannelVisible.fill(true);
        // Only set when a case gives a range: {290, 320} matches --range 290:320, and {0, 1199}
        // matches --range all for the kitchen file.
        if (c.from >= 0)
            viewer.SetViewRange(c.from, c.to);
        // Calls by hand what the idle timer would run, before the value table window is opened.
        viewer.IdleTimer1Timer();
        viewer.A_Wertetabelle->trigger();
        // A null pointer, from a missing window or one of another type, fails the case and returns
        // empty text instead of crashing.
        auto* t = qobject_cast<TWerttabF*>(viewer.ValueTableForm.data());
        EXPECT_NE(t, nullptr);
        if (!t)
            return {};
        // An index below 0 leaves the group as the window starts.
        const auto click = [](RadioGroup* group, int index)
        {
            if (index >= 0)
                group->button(index)->click();
        };
        click(t->Zeitpunkt, c.events);
        click(t->WertArtRG, c.value);
        click(t->TrennerGB, c.sep);
        click(t->DecSeparator, c.decimal);
        t->OffsetEdit->setValue(c.delay);
        t->DauerE->setValue(c.duration);
        // The text box content as UTF-8 is the byte string the tool's standard output must equal.
        text = t->WerteMemo->toPlainText().toUtf8();
    }
    ResetToolWindows();
    return text;
}

// Runs the tool first, then rebuilds the window with the matching choices and compares the two
// outputs byte for byte.
TEST(ZuvtoolTable, PrintsWhatTheWindowShows)
{
    struct Case
    {
        QString file;
        QStringList args;
        Choices choices;
    };
    // Each Choices list follows the field order from, to, events, value, delay, duration, sep,
    // decimal. For example, --at audio-end --value current --delay 0 maps to events 3, value 0,
    // delay 0.0. --value avg --sep semicolon maps to value 2, sep 1. --delay -10,5 with --decimal
    // , gives delay -10.5 and decimal 0.
    const Case cases[] = {
        // As the window starts: comments, maximum, tab, the locale's decimal separator.
        {kKitchen, {}, {}},
        {kNight, {}, {}},
        // A view holding only the audio comment starts with its beginning.
        {kKitchen, {QStringLiteral("--range"), QStringLiteral("290:320")}, {290, 320}},
        {kKitchen,
         {QStringLiteral("--at"), QStringLiteral("audio-end"), QStringLiteral("--value"),
          QStringLiteral("current"), QStringLiteral("--delay"), QStringLiteral("0")},
         {-1, -1, 3, 0, 0.0, 2.9}},
        {kKitchen,
         {QStringLiteral("--at"), QStringLiteral("audio-middle"), QStringLiteral("--range"),
          QStringLiteral("all")},
         {0, 1199, 2}},
        {kNight,
         {QStringLiteral("--value"), QStringLiteral("min"), QStringLiteral("--delay"),
          QStringLiteral("-10,5"), QStringLiteral("--duration"), QStringLiteral("20"),
          QStringLiteral("--sep"), QStringLiteral("comma"), QStringLiteral("--decimal"),
          QStringLiteral(",")},
         {-1, -1, -1, 3, -10.5, 20.0, 0, 0}},
        {kNight,
         {QStringLiteral("--value"), QStringLiteral("avg"), QStringLiteral("--sep"),
          QStringLiteral("semicolon"), QStringLiteral("--range"), QStringLiteral("100:2000")},
         {100, 2000, -1, 2, -3.0, 2.9, 1}},
    };
    for (const Case& c : cases)
    {
        // Names the failing case by its joined arguments in gtest's report.
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const ToolRun r = Zuvtool(QStringList{c.file} + c.args);
        // A failed run stops the test and shows the tool's error text, since comparing its output
        // would say nothing.
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QByteArray expected = WindowText(c.file, c.choices);
        // Requires at least two newlines, so empty output on both sides cannot pass as a match.
        EXPECT_GT(expected.count('\n'), 1) << "the case lists some events";
        EXPECT_EQ(r.out, expected);
    }
}

// Exit code 64 marks wrong arguments, 2 a file that is not a measurement file, and 1 a file that
// cannot be opened; in each case stdout stays empty.
TEST(ZuvtoolTable, WrongArgumentsAndFiles)
{
    QTemporaryDir dir;
    // A one-line file without a semicolon, which the tool must reject as an invalid file.
    const QString plain = dir.filePath(QStringLiteral("plain.txt"));
    {
        QFile f(plain);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no semicolon here\r\n");
    }
    struct Case
    {
        QStringList args;
        int exitCode;
        const char* err;
    };
    // "1.25" is refused for --delay, while "-10,5" was accepted above. "20:10" is a reversed
    // range, "0:99999" runs past the data, and a second file name is unexpected.
    const Case cases[] = {
        {{}, 64, "no file"},
        {{kNight, QStringLiteral("--at"), QStringLiteral("audio")}, 64, "--at"},
        {{kNight, QStringLiteral("--value"), QStringLiteral("median")}, 64, "--value"},
        {{kNight, QStringLiteral("--delay"), QStringLiteral("1.25")}, 64, "--delay"},
        {{kNight, QStringLiteral("--delay"), QStringLiteral("100.1")}, 64, "--delay"},
        {{kNight, QStringLiteral("--delay"), QStringLiteral("x")}, 64, "--delay"},
        {{kNight, QStringLiteral("--duration"), QStringLiteral("-1")}, 64, "--duration"},
        {{kNight, QStringLiteral("--sep"), QStringLiteral("pipe")}, 64, "--sep"},
        {{kNight, QStringLiteral("--decimal"), QStringLiteral(";")}, 64, "--decimal"},
        {{kNight, QStringLiteral("--range"), QStringLiteral("20:10")}, 64, "--range"},
        {{kNight, QStringLiteral("--range"), QStringLiteral("0:99999")}, 64, "--range"},
        {{kNight, kKitchen}, 64, "unexpected"},
        {{plain}, 2, "Invalid file"},
        {{dir.filePath(QStringLiteral("missing.txt"))}, 1, "missing.txt"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const ToolRun r = Zuvtool(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        // Only requires that the message contains the given text, not that it matches exactly.
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.err))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

} // namespace
} // namespace vurodor
