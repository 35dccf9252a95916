// SPDX-License-Identifier: GPL-3.0-or-later
// zuvtool events: the exceedance periods of a recording's channels, read back as a script reads
// them and held against the analysis of the same file.
#include "analysis/ExceedancePeriods.h"
#include "app/ZuvtoolRun.h"
#include "core/DateTime.h"
#include "core/LogReader.h"
#include "core/TAufzeichnung.h"
#include "support/ScriptedDialogs.h"
#include "text/Texte.h"
#include "ui/viewer/TPeriodsForm.h"
#include "ui/viewer/TQUENForm.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

using test::ToolRun;

// Example night recording, read by the tool and, in three tests, also loaded directly or through
// the viewer to build the expected rows.
const QString kNight = QStringLiteral(VURODOR_EXAMPLES "/nacht_schlafzimmer.txt");
// Heading of the CSV output, in column order; CsvAndJsonFilesHoldTheSameRows also uses these names
// as the JSON keys for each cell.
const char kColumns[] = "index,channel,unit,level,level_value,start,end,duration_s,samples,peak,"
                        "peak_time,mean";

// Puts the subcommand in front, so each test lists only the events arguments.
ToolRun Events(const QStringList& args)
{
    return test::Zuvtool(QStringList{QStringLiteral("events")} + args);
}

// A parse error or a non-array document is a non-fatal failure here; array() then gives an empty
// array, so callers fail on their row counts instead of reading garbage.
QJsonArray JsonRows(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_TRUE(doc.isArray());
    return doc.array();
}

// A file that cannot be opened fails the test and yields empty bytes, which then fail the JSON
// parse or line counts.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// Formats a time the way the tool's start, end and peak_time cells show it, with milliseconds and
// no zone; the first heater row below starts at 2021-03-01T22:00:04.000.
QString Iso(double t)
{
    const DateTimeFields f = DecodeDateTime(t);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", f.year, f.month, f.day,
                  f.hour, f.minute, f.second, f.millisecond);
    return QString::fromLatin1(text);
}

// Two heaters switching, sampled each second: B crosses 20 and 100 nT, the Hz channel has no
// levels.
const char kHeaters[] = "Bf Date;\"Heizung\";\"Netz\";User\n"
                        "01.03.2021 22:00:00,000;5,0;50,0;\n"
                        "01.03.2021 22:00:01,000;25,0;50,0;\n"
                        "01.03.2021 22:00:02,000;30,0;50,0;\n"
                        "01.03.2021 22:00:03,000;5,0;50,0;\n"
                        "01.03.2021 22:00:04,000;120,5;50,0;\n"
                        "01.03.2021 22:00:05,000;-130,0;50,0;\n"
                        "01.03.2021 22:00:06,000;40,0;50,0;\n"
                        "01.03.2021 22:00:07,000;110,0;50,0;\n";

// Rebuilds every row from the analysis functions: for each channel in order, its periods in order,
// so the JSON array is one flat list across channels.
TEST(ZuvtoolEvents, RowsAreThoseOfTheAnalysis)
{
    // A night with merging and a minimum, each channel at its highest level reached.
    const QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("perioden.json"));
    // "all" matches the sample span 0..SampleCount()-1 below; --merge 60 and --min 10 match the
    // options {level, 60, 10}.
    const ToolRun r = Events({kNight, QStringLiteral("--range"), QStringLiteral("all"),
                              QStringLiteral("--merge"), QStringLiteral("60"),
                              QStringLiteral("--min"), QStringLiteral("10"), QStringLiteral("-o"),
                              out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Nothing on stderr: every channel of this night has guidance levels, which the ASSERT_GE on
    // the level also demands.
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const QJsonArray rows = JsonRows(ReadAll(out));

    TAufzeichnung rec;
    ASSERT_EQ(ReadLogFile(rec, kNight.toStdString(), {}), LoadOutcome::Loaded);
    // One running index into the flat JSON array, advanced across all channels.
    qsizetype row = 0;
    for (int i = 0; i < rec.ChannelCount(); ++i)
    {
        const TKanal& k = rec.Channel(i);
        // The tool's default level is the highest one reached over the range, so the expectation
        // takes the same.
        const int level = HighestLevelReached(k, 0, rec.SampleCount() - 1);
        ASSERT_GE(level, 0) << i;
        const auto expected =
            FindExceedancePeriods(k, rec.Times, 0, rec.SampleCount() - 1, {level, 60, 10});
        ASSERT_TRUE(expected);
        for (const ExceedancePeriod& p : expected->Periods)
        {
            ASSERT_LT(row, rows.size());
            const QJsonObject o = rows[row++].toObject();
            EXPECT_EQ(o[QStringLiteral("index")].toInt(), i);
            EXPECT_EQ(o[QStringLiteral("channel")].toString().toStdString(), k.DisplayName());
            EXPECT_EQ(o[QStringLiteral("unit")].toString().toStdString(), k.UnitText);
            EXPECT_EQ(o[QStringLiteral("level")].toInt(), level);
            // Exact equality on doubles: the JSON must carry these values to full precision.
            EXPECT_EQ(o[QStringLiteral("level_value")].toDouble(), expected->LevelValue);
            EXPECT_EQ(o[QStringLiteral("start")].toString(), Iso(p.Start));
            EXPECT_EQ(o[QStringLiteral("end")].toString(), Iso(p.End));
            EXPECT_EQ(o[QStringLiteral("duration_s")].toDouble(), p.Seconds);
            EXPECT_EQ(o[QStringLiteral("samples")].toInteger(), p.Samples);
            // The peak is compared at float precision only, so the JSON text need not round-trip
            // the double.
            EXPECT_EQ(static_cast<float>(o[QStringLiteral("peak")].toDouble()),
                      static_cast<float>(p.Peak));
            EXPECT_EQ(o[QStringLiteral("peak_time")].toString(), Iso(p.PeakTime));
            EXPECT_EQ(o[QStringLiteral("mean")].toDouble(), p.Mean);
        }
    }
    // No extra rows after the last channel; row > 0 keeps the check from passing on a night
    // without periods.
    EXPECT_EQ(row, rows.size());
    EXPECT_GT(row, 0);
}

// Lines end in CRLF, and each row holds one period.
TEST(ZuvtoolEvents, CsvOnStandardOutputWithLevelsChannelsAndRange)
{
    const QTemporaryDir dir;
    const QString log = test::WriteFile(dir, "heizung.txt", kHeaters);

    // Default level: the highest reached (level 1, 100 nT); the Hz channel is named and skipped.
    ToolRun r = Events({log, QStringLiteral("--range"), QStringLiteral("all")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Heizung is 5, 25, 30, 5, 120.5, -130, 40, 110 at seconds 0..7; only 120.5 and -130 reach 100
    // in magnitude, giving 22:00:04 to 22:00:06 (2 s, 2 samples), peak 130 at :05, mean (120.5 -
    // 130) / 2 = -4.75. Sample 7 alone ends at :08, one sampling step past its own time.
    EXPECT_EQ(QString::fromUtf8(r.out),
              QString::fromLatin1(kColumns) +
                  "\r\n0,Heizung,nT,1,100,2021-03-01T22:00:04.000,2021-03-01T22:00:06.000,2,2,"
                  "130,2021-03-01T22:00:05.000,-4.75\r\n"
                  "0,Heizung,nT,1,100,2021-03-01T22:00:07.000,2021-03-01T22:00:08.000,1,1,"
                  "110,2021-03-01T22:00:07.000,110\r\n");
    // The Hz channel is reported on stderr, yet the exit code stays 0.
    EXPECT_TRUE(r.err.contains(QStringLiteral("channel 1 (Netz, Hz) has no guidance levels")))
        << r.err.toStdString();

    // Level 0 over samples 2..6, gaps up to two seconds joined: one period from 2 to 6, cut at the
    // range's end (it ends where sample 7 begins). Only channel 0 asked for: nothing on stderr.
    r = Events({log, QStringLiteral("--level"), QStringLiteral("0"), QStringLiteral("--range"),
                QStringLiteral("2:6"), QStringLiteral("--merge"), QStringLiteral("2"),
                QStringLiteral("--channels"), QStringLiteral("0")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    // Splitting on CRLF leaves the heading, one row, and an empty piece after the final CRLF,
    // hence 3.
    const QStringList lines = QString::fromUtf8(r.out).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3) << r.out.toStdString();
    // Five samples: the 5 nT of sample 3 lies inside the joined gap and is counted; the mean is
    // left out of the compared prefix.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral(
        "0,Heizung,nT,0,20,2021-03-01T22:00:02.000,2021-03-01T22:00:07.000,5,5,130,")))
        << lines[1].toStdString();

    // The freshly opened viewer's channel is channel 0: the same as asking for it.
    const ToolRun visible =
        Events({log, QStringLiteral("--channels"), QStringLiteral("visible"),
                QStringLiteral("--range"), QStringLiteral("all")});
    const ToolRun first = Events({log, QStringLiteral("--channels"), QStringLiteral("0"),
                                  QStringLiteral("--range"), QStringLiteral("all")});
    EXPECT_EQ(visible.exitCode, 0);
    // Byte-equal standard output is required, not only equal periods.
    EXPECT_EQ(visible.out, first.out);
}

// Each case pairs arguments with an exit code and a text that stderr must hold.
TEST(ZuvtoolEvents, WrongArgumentsAndFiles)
{
    const QTemporaryDir dir;
    const QString log = test::WriteFile(dir, "heizung.txt", kHeaters);
    const QString notes = test::WriteFile(dir, "notiz.txt", "Einkaufen: Milch, Brot\n");
    struct Case
    {
        QStringList args;
        int exitCode;
        const char* says;
    };
    // 64 is a usage error, 1 a failure on a channel or output path, 2 a file that is not a log.
    // The heater log has 8 samples, so "0:99" is out of range; a second file name is a usage
    // error.
    const Case cases[] = {
        {{}, 64, "no file named"},
        {{log, QStringLiteral("--level"), QStringLiteral("3")}, 64, "--level"},
        {{log, QStringLiteral("--merge"), QStringLiteral("-1")}, 64, "--merge takes seconds"},
        {{log, QStringLiteral("--min"), QStringLiteral("x")}, 64, "--min takes seconds"},
        {{log, QStringLiteral("-o"), dir.filePath(QStringLiteral("a.txt"))}, 64, ".csv or .json"},
        {{log, QStringLiteral("--range"), QStringLiteral("5:2")}, 64, "--range"},
        {{log, QStringLiteral("--range"), QStringLiteral("0:99")}, 64, "--range"},
        {{log, QStringLiteral("--channels"), QStringLiteral("some")}, 64, "--channels"},
        {{log, QStringLiteral("--channels"), QStringLiteral("0,2")}, 1, "2 is not a channel"},
        {{log, QStringLiteral("--frobnicate")}, 64, "unknown option --frobnicate"},
        {{log, log}, 64, "zuvtool events"},
        {{notes}, 2, "Invalid file"},
        {{log, QStringLiteral("-o"), dir.filePath(QStringLiteral("nowhere/a.csv"))}, 1, "a.csv"},
    };
    // Every case runs on its own; a failure names the arguments that caused it.
    for (const Case& c : cases)
    {
        const ToolRun r = Events(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says)))
            << c.args.join(' ').toStdString() << ": " << r.err.toStdString();
    }
}

// The same night at level 0 is written once as CSV and once as JSON, and the two are compared cell
// by cell.
TEST(ZuvtoolEvents, CsvAndJsonFilesHoldTheSameRows)
{
    const QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("p.csv"));
    const QString json = dir.filePath(QStringLiteral("p.json"));
    for (const QString& out : {csv, json})
    {
        const ToolRun r = Events({kNight, QStringLiteral("--level"), QStringLiteral("0"),
                                  QStringLiteral("--range"), QStringLiteral("all"),
                                  QStringLiteral("-o"), out});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        // With -o, standard output starts with the written path and ": ".
        EXPECT_TRUE(r.out.startsWith(out.toUtf8() + ": ")) << r.out.toStdString();
    }
    // SkipEmptyParts drops the piece after the final CRLF, so there is the heading plus one line
    // per JSON row.
    const QStringList lines =
        QString::fromUtf8(ReadAll(csv)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const QJsonArray rows = JsonRows(ReadAll(json));
    ASSERT_EQ(lines.size(), rows.size() + 1);
    ASSERT_GT(rows.size(), 0);
    EXPECT_EQ(lines[0], QString::fromLatin1(kColumns));
    // The heading's names are the JSON keys, so each cell is looked up under its column's name.
    const QStringList columns = lines[0].split(QLatin1Char(','));
    for (qsizetype r = 0; r < rows.size(); ++r)
    {
        const QStringList cells = lines[r + 1].split(QLatin1Char(','));
        // The cells are split on commas; a channel name holding a comma would give more cells and
        // stop the test here.
        ASSERT_EQ(cells.size(), columns.size());
        const QJsonObject o = rows[r].toObject();
        for (qsizetype c = 0; c < columns.size(); ++c)
        {
            const QJsonValue v = o[columns[c]];
            const QString json = v.isString() ? v.toString() : QString::number(v.toDouble(), 'g', 17);
            // Text cells must match exactly. Number cells are parsed and compared as doubles, so
            // "100" and 100.0 agree.
            if (v.isString())
                EXPECT_EQ(cells[c], json) << columns[c].toStdString();
            else
                EXPECT_EQ(cells[c].toDouble(), v.toDouble()) << columns[c].toStdString();
        }
    }
}

// Runs the tool and then the viewer's periods window on the same night with the same settings, and
// compares the two period lists.
TEST(ZuvtoolEvents, TheViewersWindowGivesTheSamePeriods)
{
    // The heater's field in the night at level 1, gaps of 30 s joined, periods under 20 s
    // dropped: in the batch tool and in the window.
    const QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("e.json"));
    const ToolRun r = Events({kNight, QStringLiteral("--channels"), QStringLiteral("0"),
                              QStringLiteral("--level"), QStringLiteral("1"),
                              QStringLiteral("--merge"), QStringLiteral("30"),
                              QStringLiteral("--min"), QStringLiteral("20"),
                              QStringLiteral("--range"), QStringLiteral("all"),
                              QStringLiteral("-o"), out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonArray rows = JsonRows(ReadAll(out));
    // More than one period, so order and count are both tested.
    ASSERT_GT(rows.size(), 1);

    // The window is driven in English; the previous language is put back at the end.
    const int language = Sprache();
    SetSprache(English);
    // ScriptedDialogs answers the open dialog with openNames, and File_OpenClick loads kNight from
    // there.
    test::ScriptedDialogs script;
    TQUENForm viewer;
    // The viewer's command-line arguments are emptied, so the file comes only from the scripted
    // dialog.
    viewer.CommandLineArguments.clear();
    script.openNames.push_back({kNight});
    viewer.File_OpenClick();
    ASSERT_GT(viewer.Recording.SampleCount(), 0);
    viewer.A_PeriodsExecute();
    auto* w = qobject_cast<TPeriodsForm*>(viewer.PeriodsForm.data());
    ASSERT_NE(w, nullptr);
    // The box item's data holds the channel index, so findData(0) picks channel 0 wherever it sits
    // in the list.
    w->ChannelBox->setCurrentIndex(w->ChannelBox->findData(0));
    // The second entry, which this test pairs with --level 1.
    w->LevelBox->setCurrentIndex(1);
    w->MergeEdit->setValue(30);
    w->MinEdit->setValue(20);
    // Result is read right after the last setting, with no button pressed, so the window must have
    // computed its periods from these values.
    ASSERT_TRUE(w->Result);
    ASSERT_EQ(w->Result->Periods.size(), static_cast<size_t>(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i)
    {
        const QJsonObject o = rows[i].toObject();
        const ExceedancePeriod& p = w->Result->Periods[size_t(i)];
        // Only channel 0 was asked for, so every row's index is 0.
        EXPECT_EQ(o[QStringLiteral("index")].toInt(), 0);
        EXPECT_EQ(o[QStringLiteral("start")].toString(), Iso(p.Start)) << i;
        EXPECT_EQ(o[QStringLiteral("end")].toString(), Iso(p.End)) << i;
        EXPECT_EQ(o[QStringLiteral("samples")].toInteger(), p.Samples) << i;
        EXPECT_EQ(o[QStringLiteral("duration_s")].toDouble(), p.Seconds) << i;
        EXPECT_EQ(static_cast<float>(o[QStringLiteral("peak")].toDouble()),
                  static_cast<float>(p.Peak)) << i;
    }
    SetSprache(language);
}

} // namespace
} // namespace vurodor
