// SPDX-License-Identifier: GPL-3.0-or-later
// zuvtool export as scripts use it: its exit codes, the same bytes as the viewer's file menu
// writes, and the file read by pandas exactly as an analysis script reads it.
#include "analysis/SamplesCsv.h"
#include "app/ZuvtoolRun.h"
#include "core/CommentText.h"
#include "core/DateTime.h"
#include "core/LogReader.h"
#include "support/FileBytes.h"
#include "support/ScriptedDialogs.h"
#include "ui/viewer/TQUENForm.h"

#include <QAction>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <charconv>
#include <cstdio>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

using test::ToolRun;
using test::WriteFile;
using test::Zuvtool;

// Example recordings from the source tree: the night for error cases, the walk with 1201 samples
// for the viewer and pandas comparisons.
const QString kNight = QStringLiteral(VURODOR_EXAMPLES "/nacht_schlafzimmer.txt");
const QString kWalk = QStringLiteral(VURODOR_EXAMPLES "/rundweg_freileitung.txt");

// A room as a hand-edited log holds it: a name with a comma, one with a semicolon and quotes, a
// channel without unit, an error mark, a comment of this program with quotes and two lines, a
// comma-text comment, the logger's own comment, and midnight between two samples.
QByteArray RoomLog()
{
    // The program's own comment encoding for two lines with quotes; it fills the User column of
    // the second sample.
    const std::string comment = EncodeCommentLines({"Fenster \"zu\"", "Heizung an"});
    // Values use decimal commas, and samples are 100 ms apart across midnight. The "C" prefix
    // marks the comma-text comment.
    return QByteArray::fromStdString(
        "BE_r Date;\"B-Feld, Bett\";\"E-Feld; \"\"Kopf\"\"\";\"Extern\";User\r\n"
        "12.03.2021 23:59:59,8;12,5;0,250;1,000;\r\n"
        "12.03.2021 23:59:59,9;13,25;-0,500;2,000;" +
        comment +
        "\r\n"
        "13.03.2021 00:00:00,0;14,00;0,125;3,000;E\r\n"
        "13.03.2021 00:00:00,1;1234;99,99;0,001;Tür auf\r\n"
        "13.03.2021 00:00:00,2;0,000;0,000;0,000;C\"erste, Zeile\",zweite\r\n"
        "13.03.2021 00:00:00,3;21,24;25,95;339,6;\r\n");
}

using test::ReadAll;

// Every case must leave the output file uncreated: 64 for usage, 2 for a file that is not a log, 1
// when the output cannot be created.
TEST(ZuvtoolExport, ExitsAsTheOtherCommands)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.csv"));
    const QString rejected = WriteFile(dir, "plain.txt", "no semicolon here\r\n");
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    struct Case
    {
        QStringList args;
        int exitCode;
        const char* err;
    };
    // Argument errors come before the file is read, which is why the missing file still gets a
    // usage error. A decimal comma with the default comma separator is refused; "0:99999" needs
    // the night's sample count, so it uses kNight.
    const Case cases[] = {
        {{}, 64, "usage"},
        {{kNight}, 64, "usage"},
        {{QStringLiteral("-o"), out}, 64, "usage"},
        {{kNight, QStringLiteral("-o"), out, QStringLiteral("--sep"), QStringLiteral("pipe")},
         64,
         "--sep"},
        {{kNight, QStringLiteral("-o"), out, QStringLiteral("--decimal"), QStringLiteral(";")},
         64,
         "--decimal"},
        // Refused before the file is looked at.
        {{missing, QStringLiteral("-o"), out, QStringLiteral("--decimal"), QStringLiteral(",")},
         64,
         "separator"},
        {{missing, QStringLiteral("-o"), out, QStringLiteral("--range"), QStringLiteral("5:2")},
         64,
         "--range"},
        {{missing, QStringLiteral("-o"), out, QStringLiteral("--range"), QStringLiteral("x")},
         64,
         "--range"},
        {{kNight, QStringLiteral("-o"), out, QStringLiteral("--range"), QStringLiteral("0:99999")},
         64,
         "--range"},
        {{kNight, QStringLiteral("-o"), out, QStringLiteral("--lang"), QStringLiteral("de")},
         64,
         "--lang"},
        {{rejected, QStringLiteral("-o"), out}, 2, "Invalid file"},
        {{kNight, QStringLiteral("-o"), dir.filePath(QStringLiteral("no/folder/x.csv"))},
         1,
         "Cannot create file"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const ToolRun r = Zuvtool(QStringList{QStringLiteral("export")} + c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.err))) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }

    // A file that cannot be read: the reader's message, as stats prints it.
    const ToolRun stats = Zuvtool({QStringLiteral("stats"), missing});
    const ToolRun r = Zuvtool({QStringLiteral("export"), missing, QStringLiteral("-o"), out});
    EXPECT_EQ(r.exitCode, stats.exitCode);
    EXPECT_EQ(r.err, stats.err);
    EXPECT_TRUE(r.err.contains(QStringLiteral("missing.txt"))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

// The tool and the viewer's Export CSV action must write the same bytes for samples 100..900 of
// the walk.
TEST(ZuvtoolExport, WritesWhatTheViewerWrites)
{
    QTemporaryDir dir;
    const QString fromTool = dir.filePath(QStringLiteral("tool.csv"));
    const QString fromViewer = dir.filePath(QStringLiteral("viewer.csv"));
    const ToolRun r = Zuvtool({QStringLiteral("export"), kWalk, QStringLiteral("-o"), fromTool,
                               QStringLiteral("--range"), QStringLiteral("100:900")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // 100..900 inclusive is 801 rows.
    EXPECT_EQ(r.out, fromTool.toUtf8() + ": 801 rows, samples 100..900 of 1201, 4 channels\n");

    // The viewer lives in its own block, so it is gone before the files are read, while the script
    // answering its save dialog outlives it.
    test::ScriptedDialogs script;
    {
        TQUENForm viewer;
        viewer.CommandLineArguments.clear();
        viewer.LoadLogFile(kWalk);
        viewer.SetViewRange(100, 900);
        script.saveNames.push_back(fromViewer);
        viewer.A_ExportCsv->trigger();
    }
    // No message box was shown during the viewer's export.
    EXPECT_TRUE(script.messages.isEmpty());
    const QByteArray csv = ReadAll(fromTool);
    // 802 line ends: one heading plus 801 rows.
    EXPECT_EQ(csv.count("\r\n"), 802);
    EXPECT_EQ(csv, ReadAll(fromViewer));
}

// Only the start of each file is compared: the heading and the first row of the range.
TEST(ZuvtoolExport, SeparatorAndDecimalMarkAsAsked)
{
    QTemporaryDir dir;
    const QString log = WriteFile(dir, "room.txt", RoomLog());
    const QString out = dir.filePath(QStringLiteral("room.csv"));
    const struct
    {
        QStringList args;
        // In the default case, names with a comma or quotes are quoted, inner quotes are doubled,
        // and units go in brackets, with none for Extern. 12,5 becomes 12.5, 0,250 becomes 0.25
        // and 1,000 becomes 1. With semicolons, only the name holding a semicolon and quotes stays
        // quoted. Range 3:4 starts at 00:00:00.100 with "Tür auf".
        QByteArray head; // the heading and the first row
    } cases[] = {
        {{},
         "time,\"B-Feld, Bett [nT]\",\"E-Feld; \"\"Kopf\"\" [V/m]\",Extern,comment\r\n"
         "2021-03-12T23:59:59.800,12.5,0.25,1,\r\n"},
        {{QStringLiteral("--sep"), QStringLiteral("semicolon"), QStringLiteral("--decimal"),
          QStringLiteral(",")},
         "time;B-Feld, Bett [nT];\"E-Feld; \"\"Kopf\"\" [V/m]\";Extern;comment\r\n"
         "2021-03-12T23:59:59.800;12,5;0,25;1;\r\n"},
        {{QStringLiteral("--sep"), QStringLiteral("tab"), QStringLiteral("--decimal"),
          QStringLiteral(","), QStringLiteral("--range"), QStringLiteral("3:4")},
         "time\tB-Feld, Bett [nT]\t\"E-Feld; \"\"Kopf\"\" [V/m]\"\tExtern\tcomment\r\n"
         "2021-03-13T00:00:00.100\t1234\t99,99\t0,001\tTür auf\r\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const ToolRun r =
            Zuvtool(QStringList{QStringLiteral("export"), log, QStringLiteral("-o"), out} + c.args);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(ReadAll(out).startsWith(c.head)) << ReadAll(out).toStdString();
    }
}

// pandas.read_csv as an analysis script calls it, with Debian's python3-pandas (the interpreter
// that package is built for, whatever python3 comes first on the path). Prints the columns, their
// types and every cell as JSON, values in the shortest form that reads back as the same double.
const char* const kReadWithPandas = R"(
import json, math, sys
import pandas
path, sep, decimal = sys.argv[1:4]
options = {} if sep == "," else {"sep": sep, "decimal": decimal}
frame = pandas.read_csv(path, parse_dates=["time"], **options)
def cell(v):
    return None if isinstance(v, float) and math.isnan(v) else (repr(v) if isinstance(v, float) else v)
print(json.dumps({
    "columns": list(frame.columns),
    "types": [str(t) for t in frame.dtypes],
    "time": [t.isoformat(timespec="milliseconds") for t in frame["time"]],
    "values": [[cell(v) for v in frame[c]] for c in frame.columns[1:-1]],
    "comment": [cell(v) for v in frame["comment"]],
}))
)";
// This fixed path is the interpreter the comment above names.
const QString kDebianPython = QStringLiteral("/usr/bin/python3");

// The pandas test is skipped when importing pandas fails or takes over a minute.
bool PandasThere()
{
    QProcess p;
    p.start(kDebianPython, {QStringLiteral("-c"), QStringLiteral("import pandas")});
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Same text as isoformat(timespec="milliseconds") prints for a time without zone.
std::string IsoTime(double t)
{
    const DateTimeFields f = DecodeDateTime(t);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", f.year, f.month, f.day,
                  f.hour, f.minute, f.second, f.millisecond);
    return buf;
}

// The comment column of a sample, from the comments that the graph shows there.
std::string CommentAt(const TAufzeichnung& rec, int32_t sample)
{
    // Comments on the same sample are joined with a line break; empty texts add nothing, and an
    // empty result stands for an empty cell.
    std::string text;
    for (const TKommentar& c : rec.Comments)
        if (c.SampleIndex == sample && !c.Text.empty())
            text += (text.empty() ? "" : "\n") + CsvCommentText(c.Text);
    return text;
}

// The first two cases check the room log against comments written out by hand; the walk takes its
// expected comments from the recording through CommentAt.
TEST(ZuvtoolExport, PandasReadsItAsItIs)
{
    if (!PandasThere())
        GTEST_SKIP() << "python3-pandas is not installed";
    QTemporaryDir dir;
    const QString room = WriteFile(dir, "room.txt", RoomLog());
    const struct
    {
        QString log;
        const char* sep;
        const char* decimal;
        QStringList args;
        // For the room, sample 1 holds the decoded two-line comment; sample 2, with its error
        // mark, has no comment; and the "C" text loses its prefix and quotes.
        std::vector<std::string> comments; // per sample; none: those of the recording
    } cases[] = {
        {room,
         ",",
         ".",
         {},
         {"", "Fenster \"zu\"\nHeizung an", "", "Tür auf", "erste, Zeile\nzweite", ""}},
        {room,
         ";",
         ",",
         {QStringLiteral("--sep"), QStringLiteral("semicolon"), QStringLiteral("--decimal"),
          QStringLiteral(",")},
         {"", "Fenster \"zu\"\nHeizung an", "", "Tür auf", "erste, Zeile\nzweite", ""}},
        {kWalk, ",", ".", {QStringLiteral("--range"), QStringLiteral("all")}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE((c.log + QLatin1Char(' ') + c.args.join(QLatin1Char(' '))).toStdString());
        const QString out = dir.filePath(QStringLiteral("out.csv"));
        const ToolRun r = Zuvtool(
            QStringList{QStringLiteral("export"), c.log, QStringLiteral("-o"), out} + c.args);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

        QProcess python;
        python.start(kDebianPython, {QStringLiteral("-c"), QString::fromUtf8(kReadWithPandas), out,
                                     QString::fromUtf8(c.sep), QString::fromUtf8(c.decimal)});
        // The wait allows for a slow pandas import; a timeout stops this case.
        ASSERT_TRUE(python.waitForFinished(120000));
        ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        QJsonParseError error;
        const QJsonObject o =
            QJsonDocument::fromJson(python.readAllStandardOutput(), &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();

        TAufzeichnung rec;
        ASSERT_EQ(ReadLogFile(rec, c.log.toStdString(), {}), LoadOutcome::Loaded);
        const int n = rec.SampleCount();
        const QJsonArray columns = o["columns"].toArray();
        const QJsonArray types = o["types"].toArray();
        // The columns are time, one per channel, then comment.
        ASSERT_EQ(columns.size(), rec.ChannelCount() + 2);
        // pandas parsed every time cell as a date.
        EXPECT_EQ(types[0].toString(), QStringLiteral("datetime64[ns]"));
        const QJsonArray times = o["time"].toArray();
        const QJsonArray comments = o["comment"].toArray();
        ASSERT_EQ(times.size(), n);
        ASSERT_EQ(comments.size(), n);
        for (int i = 0; i < n; ++i)
        {
            EXPECT_EQ(times[i].toString().toStdString(), IsoTime(rec.Times[size_t(i)])) << i;
            const std::string expected =
                c.comments.empty() ? CommentAt(rec, i) : c.comments[size_t(i)];
            // An empty comment cell is read as NaN, which the script turns into null.
            if (expected.empty())
            {
                EXPECT_TRUE(comments[i].isNull()) << i;
            }
            else
            {
                EXPECT_EQ(comments[i].toString().toStdString(), expected) << i;
            }
        }
        const QJsonArray values = o["values"].toArray();
        for (int k = 0; k < rec.ChannelCount(); ++k)
        {
            const TKanal& channel = rec.Channel(k);
            SCOPED_TRACE(channel.Name);
            EXPECT_EQ(columns[k + 1].toString().toStdString(),
                      channel.Name +
                          (channel.UnitText.empty() ? "" : " [" + channel.UnitText + "]"));
            // Numbers, not texts: every cell was read as a number.
            EXPECT_EQ(types[k + 1].toString(), QStringLiteral("float64"));
            const QJsonArray cells = values[k].toArray();
            ASSERT_EQ(cells.size(), n);
            for (int i = 0; i < n; ++i)
            {
                // A flagged sample must come out as an empty cell, which pandas reads as NaN and
                // the script turns into null.
                if (channel.SampleFlags[size_t(i)] != 0)
                {
                    EXPECT_TRUE(cells[i].isNull()) << i;
                    continue;
                }
                // The script sends each float as Python's repr, the shortest text that reads back
                // as the same double. from_chars then restores it exactly, and it is compared with
                // the stored float sample.
                const std::string text = cells[i].toString().toStdString();
                double v = 0;
                std::from_chars(text.data(), text.data() + text.size(), v);
                EXPECT_EQ(static_cast<float>(v), channel.Samples[size_t(i)]) << i << ": " << text;
            }
        }
    }
}

} // namespace
} // namespace vurodor
