// SPDX-License-Identifier: GPL-3.0-or-later
// The batch tool run as a script would run it: exit codes, standard error and the JSON it prints.
#include "analysis/ChannelOps.h"
#include "analysis/ClockCorrection.h"
#include "analysis/CommentOps.h"
#include "analysis/EdgeCriteria.h"
#include "analysis/GuidanceBands.h"
#include "analysis/HFConvert.h"
#include "analysis/HFFactor.h"
#include "analysis/UnitFormula.h"
#include "app/ZuvtoolRun.h"
#include "core/CommentText.h"
#include "core/LogReader.h"
#include "core/LogWriter.h"
#include "core/Statistics.h"
#include "support/ScriptedDialogs.h"
#include "text/Texte.h"
#include "ui/common/LocaleDateTime.h"
#include "ui/viewer/TChannelTree.h"
#include "ui/viewer/TQUENForm.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

using test::ToolRun;
using test::WriteFile;
using test::Zuvtool;

// Paths to two sample recordings in the examples directory fixed at build time; each test runs the
// tool on one of them and then loads the same file in this process, so both sides can be compared.
const QString kKitchen = QStringLiteral(VURODOR_EXAMPLES "/spitzenwert_kueche.txt");
const QString kNight = QStringLiteral(VURODOR_EXAMPLES "/nacht_schlafzimmer.txt");

// The stats subcommand must print the figures that the in-process statistics give for the same
// file, range and column count, and the doubles must be exactly equal, not within a tolerance, so
// any difference in how the tool computes or prints them shows up.
TEST(ZuvtoolStats, PrintsWhatTheViewerComputesExactly)
{
    // The range 100:900 and the 640 columns are repeated below as ViewFrom, ViewTo and the last
    // argument of makestats; changing one side without the other breaks the comparison.
    const ToolRun r =
        Zuvtool({QStringLiteral("stats"), kKitchen, QStringLiteral("--range"),
                 QStringLiteral("100:900"), QStringLiteral("--columns"), QStringLiteral("640")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QJsonParseError error;
    // The parse error is checked before any field is read, because a failed parse yields an empty
    // object whose lookups would fail with less useful messages.
    const QJsonObject o = QJsonDocument::fromJson(r.out, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();

    // The same load and request in this process: every figure must read back bit for bit.
    TAufzeichnung rec;
    ASSERT_EQ(ReadLogFile(rec, kKitchen.toStdString(), {}), LoadOutcome::Loaded);
    EXPECT_EQ(o["samples"].toInt(), rec.SampleCount());
    EXPECT_EQ(o["view_from"].toInt(), rec.ViewFrom);
    EXPECT_EQ(o["view_to"].toInt(), rec.ViewTo);
    EXPECT_TRUE(o["peak_values"].toBool());
    // The first sample time is printed as ISO text with milliseconds and no zone.
    EXPECT_EQ(o["first_time"].toString(), QStringLiteral("2021-03-14T12:05:00.000"));
    const QJsonArray audio = o["audio_comments"].toArray();
    // The kitchen example has exactly one voice note, and here it is reported as playable;
    // KeepsAVoiceNoteThatCannotBePlayed covers the other case.
    ASSERT_EQ(audio.size(), 1);
    EXPECT_EQ(audio[0]["file"].toString(), QStringLiteral("notiz1.wav"));
    EXPECT_TRUE(audio[0]["playable"].toBool());
    EXPECT_EQ(o["comments"].toArray().size(), static_cast<qsizetype>(rec.Comments.size()));

    // makestats takes no range argument, so the range is passed through ViewFrom and ViewTo, set
    // here to match --range 100:900.
    rec.ViewFrom = 100;
    rec.ViewTo = 900;
    makestats(rec, std::vector<bool>(), true, 640);
    const QJsonArray channels = o["channels"].toArray();
    // There is one JSON object per channel, in channel order, so index i names the same channel on
    // both sides.
    ASSERT_EQ(channels.size(), rec.ChannelCount());
    for (int i = 0; i < rec.ChannelCount(); ++i)
    {
        const TKanal& k = rec.Channel(i);
        const QJsonObject c = channels[i].toObject();
        SCOPED_TRACE(k.Name);
        EXPECT_EQ(c["name"].toString().toStdString(), k.Name);
        EXPECT_EQ(c["unit_text"].toString().toStdString(), k.UnitText);
        EXPECT_TRUE(c["stats_valid"].toBool());
        // Comparing doubles exactly requires each printed number to read back as the identical
        // double.
        EXPECT_EQ(c["min"].toDouble(), k.MinValue);
        EXPECT_EQ(c["mean"].toDouble(), k.MeanValue);
        EXPECT_EQ(c["stddev"].toDouble(), k.StdDev);
        EXPECT_EQ(c["p95"].toDouble(), k.Percentile95);
        EXPECT_EQ(c["edges_per_hour"].toDouble(), k.EdgesPerHour);
        EXPECT_EQ(c["edge_threshold"].toDouble(), k.Params.EdgeThreshold);
        EXPECT_EQ(c["histogram"].toArray().size(), static_cast<qsizetype>(k.Histogram.size()));
        // Band shares where the unit has guidance levels (not for the mV/m channel).
        const auto bands = GuidanceBandShares(k, 100, 900);
        ASSERT_EQ(c.contains(QStringLiteral("bands")), bands.has_value());
        if (bands)
        {
            const QJsonArray shares = c["bands"].toArray();
            // Four shares per channel, compared index by index with the in-process array.
            ASSERT_EQ(shares.size(), 4);
            for (int b = 0; b < 4; ++b)
                EXPECT_EQ(shares[b].toDouble(), (*bands)[static_cast<size_t>(b)]);
        }
    }
    // The loop only requires the JSON to agree with GuidanceBandShares, which would also hold if
    // no channel or every channel had bands; these two lines require channel 3 to lack them and
    // channel 0 to have them.
    EXPECT_FALSE(channels[3].toObject().contains(QStringLiteral("bands")));
    EXPECT_TRUE(channels[0].toObject().contains(QStringLiteral("bands")));
}

// Each case gives an argument list, the expected exit code and a piece of standard error: 2 for a
// file the reader rejects, 1 for a file that cannot be loaded or found, and 64 for bad usage or a
// bad option value.
TEST(ZuvtoolStats, ExitCodesAndMessages)
{
    QTemporaryDir dir;
    // A line with no semicolon, which the reader rejects outright (exit 2) instead of failing
    // partway through the load.
    const QString rejected = WriteFile(dir, "plain.txt", "no semicolon here\r\n");
    // A valid header with a second row dated 31 February; the load fails with exit 1 and the
    // message names that date.
    const QString broken = WriteFile(dir, "broken.txt",
                                     "BEr Date;\"B\";\"E\";User\r\n"
                                     "01.02.2021 10:00:00,0;1,0;2,0;\r\n"
                                     "31.02.2021 10:00:01,0;1,0;2,0;\r\n");
    struct Case
    {
        QStringList args;
        int exitCode;
        // Held as UTF-8 bytes so that the German text with its umlaut can be written directly; it
        // is converted with fromUtf8 before the search.
        const char* err;
    };
    // The same rejected file gives the German message with --lang de and the English one by
    // default; option errors name the offending option, and a missing subcommand argument or an
    // unknown subcommand prints usage.
    const Case cases[] = {
        {{QStringLiteral("stats"), rejected, QStringLiteral("--lang"), QStringLiteral("de")},
         2,
         "Ungültige Datei"},
        {{QStringLiteral("stats"), rejected}, 2, "Invalid file"},
        {{QStringLiteral("stats"), broken}, 1, "31.02.2021"},
        {{QStringLiteral("stats"), dir.filePath(QStringLiteral("missing.txt"))}, 1, "missing.txt"},
        {{QStringLiteral("stats")}, 64, "usage"},
        {{QStringLiteral("stats"), kNight, QStringLiteral("--columns"), QStringLiteral("0")},
         64,
         "--columns"},
        {{QStringLiteral("stats"), kNight, QStringLiteral("--range"), QStringLiteral("x")},
         64,
         "--range"},
        {{QStringLiteral("stats"), kNight, QStringLiteral("--lang"), QStringLiteral("it")},
         64,
         "--lang"},
        {{QStringLiteral("convert"), kNight}, 64, "usage"},
        {{QStringLiteral("nonsense")}, 64, "usage"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const ToolRun r = Zuvtool(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        // contains, not equality, so only the key part of each message is fixed.
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.err))) << r.err.toStdString();
    }
}

// A range whose two ends are equal selects no samples; the tool still exits 0, but every channel
// reports invalid statistics and has no bands.
TEST(ZuvtoolStats, EmptyRangeLeavesStatisticsInvalid)
{
    const ToolRun r = Zuvtool(
        {QStringLiteral("stats"), kNight, QStringLiteral("--range"), QStringLiteral("5:5")});
    ASSERT_EQ(r.exitCode, 0);
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    for (const QJsonValue c : o["channels"].toArray())
    {
        EXPECT_FALSE(c["stats_valid"].toBool());
        EXPECT_FALSE(c.toObject().contains(QStringLiteral("bands")));
    }
}

// Converting the night example must reproduce its bytes, which holds because the example is
// already in the writer's format.
TEST(ZuvtoolConvert, SavesAsTheViewerDoes)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("copy.txt"));
    const ToolRun r = Zuvtool({QStringLiteral("convert"), kNight, out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QFile a(kNight);
    QFile b(out);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_TRUE(a.readAll() == b.readAll()) << "the sample is in the writer's own format";

    // A rejected input gives exit 2 for convert, as it does for stats.
    const QString rejected = WriteFile(dir, "plain.txt", "no semicolon\r\n");
    EXPECT_EQ(Zuvtool({QStringLiteral("convert"), rejected, out}).exitCode, 2);
    // A one-channel file with a single sample row loads, but convert exits 1 with "nothing to
    // save".
    const QString single =
        WriteFile(dir, "one.txt", "Br Date;\"B\";User\r\n01.02.2021 10:00:00,0;1,0;\r\n");
    const ToolRun one = Zuvtool({QStringLiteral("convert"), single, out});
    EXPECT_EQ(one.exitCode, 1);
    EXPECT_TRUE(one.err.contains(QStringLiteral("nothing to save")));
}

// A meter's recording with error marks: every mark comes back as the cell "E"; a comment put on a
// marked sample by an edit keeps the comment and says that its mark could not be kept.
TEST(ZuvtoolConvert, KeepsErrorMarks)
{
    QTemporaryDir dir;
    // Six one-second samples of two channels, where the odd samples 1, 3 and 5 carry the mark "E"
    // in the last column.
    QByteArray log = "BEr Date;\"B\";\"E\";User\r\n";
    for (int s = 0; s < 6; ++s)
        log += "01.02.2021 10:00:0" + QByteArray::number(s) + ",000;1,000;2,000;" +
               (s % 2 ? "E" : "") + "\r\n";
    const QString in = WriteFile(dir, "marked.txt", log);
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    const ToolRun r = Zuvtool({QStringLiteral("convert"), in, out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QString());
    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // Only the prefix is compared: the sample rows, marks included, must come back unchanged, and
    // whatever follows them is not checked here.
    EXPECT_TRUE(bytes.startsWith(log)) << bytes.toStdString();

    // Commenting sample 3, which is marked, costs that sample its mark; the tool still exits 0 and
    // reports the one lost mark, prefixed with the output path.
    const ToolRun edited = Zuvtool({QStringLiteral("edit"), in, out, QStringLiteral("--comment"),
                                    QStringLiteral("3"), QStringLiteral("offen")});
    ASSERT_EQ(edited.exitCode, 0) << edited.err.toStdString();
    EXPECT_EQ(edited.err, out + QStringLiteral(": Error marks that could not be kept (a comment "
                                               "lies on their sample): 1\n"));
    TAufzeichnung rec;
    ASSERT_EQ(ReadLogFile(rec, out.toStdString(), {}), LoadOutcome::Loaded);
    // After reloading, samples 1 and 5 keep their mark, and sample 3 has lost its mark to the
    // comment: 0,1,0,0,0,1.
    EXPECT_EQ(rec.Channel(0).SampleFlags, (std::vector<uint8_t>{0, 1, 0, 0, 0, 1}));
}

// A recording whose voice note is missing or is no WAVE file keeps the note: converted to the same
// bytes, named on standard error, listed by stats as not playable.
TEST(ZuvtoolConvert, KeepsAVoiceNoteThatCannotBePlayed)
{
    // The kitchen example is copied byte for byte into a fresh directory for each case, so its
    // voice note notiz1.wav is either absent or replaced by a file that is no WAVE.
    QFile example(kKitchen);
    ASSERT_TRUE(example.open(QIODevice::ReadOnly));
    const QByteArray original = example.readAll();
    struct Case
    {
        const char* what;
        const char* wave; // null: missing
        // reason is the short code in the stats JSON; shown is the wording in convert's warning on
        // standard error.
        const char* reason;
        const char* shown;
    };
    const Case cases[] = {
        {"missing", nullptr, "missing", "file missing"},
        {"not RIFF", "ID3\x03 no wave here", "not a WAVE file", "not a readable WAVE file"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString in = WriteFile(dir, "kueche.txt", original);
        // Only the second case writes the note file; the first leaves it missing.
        if (c.wave)
            WriteFile(dir, "notiz1.wav", c.wave);
        const QString out = dir.filePath(QStringLiteral("out.txt"));
        const ToolRun r = Zuvtool({QStringLiteral("convert"), in, out});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        // The warning is prefixed with the input path, not the output path as in the error-mark
        // message; it names the note and gives the reason in parentheses, and the exit code stays
        // 0.
        EXPECT_EQ(r.err, in +
                             QStringLiteral(": Voice notes that cannot be played stay in the "
                                            "recording: notiz1.wav (") +
                             QLatin1String(c.shown) + QStringLiteral(")\n"));
        QFile written(out);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        // The note is kept, so the converted file equals the original.
        EXPECT_TRUE(written.readAll() == original);

        const ToolRun stats = Zuvtool({QStringLiteral("stats"), in});
        ASSERT_EQ(stats.exitCode, 0) << stats.err.toStdString();
        const QJsonArray audio =
            QJsonDocument::fromJson(stats.out).object()["audio_comments"].toArray();
        ASSERT_EQ(audio.size(), 1);
        const QJsonObject note = audio[0].toObject();
        EXPECT_EQ(note["file"].toString(), QStringLiteral("notiz1.wav"));
        // The note lies on sample 300 at 12:10, five minutes after the first sample time asserted
        // in the first test.
        EXPECT_EQ(note["sample"].toInt(), 300);
        EXPECT_EQ(note["start"].toString(), QStringLiteral("2021-03-14T12:10:00.000"));
        // The note cannot be played, so it has no end time and "end" is JSON null.
        EXPECT_TRUE(note["end"].isNull());
        // toBool(true) falls back to true, so a missing "playable" key fails this check instead of
        // passing it.
        EXPECT_FALSE(note["playable"].toBool(true));
        EXPECT_EQ(note["reason"].toString(), QLatin1String(c.reason));
        // "detail" is present only when a file exists but cannot be read as WAVE.
        EXPECT_EQ(note.contains(QStringLiteral("detail")), c.wave != nullptr);
    }
}

// The edits every zuvtool edit test applies to the night recording: a comment of two lines,
// comments deleted, the analyser's HF conversion, a sum of the two power densities, a channel
// renamed, nT to mG, and a channel deleted.
const QStringList kEdits = {QStringLiteral("--comment"),
                            QStringLiteral("10"),
                            QString::fromUtf8("Tür\\nzu"),
                            QStringLiteral("--delete-comments"),
                            QStringLiteral("100:250"),
                            QStringLiteral("--hf"),
                            QStringLiteral("2"),
                            QStringLiteral("--sum"),
                            QStringLiteral("3,4"),
                            QStringLiteral("--rename"),
                            QStringLiteral("0"),
                            QStringLiteral("Bett"),
                            QStringLiteral("--nt-mg"),
                            QStringLiteral("--delete"),
                            QStringLiteral("1")};

// Reads a whole file; a file that cannot be opened gives an empty array, so a missing output
// equals only another missing or empty file.
QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The edit subcommand must write exactly the bytes that WriteLogFile saves after the same edits
// are applied in this process, in the order kEdits lists them.
TEST(ZuvtoolEdit, WritesWhatTheSameEditsGiveInProcess)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("edited.txt"));
    const ToolRun r = Zuvtool(QStringList{QStringLiteral("edit"), kNight, out} + kEdits);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

    TAufzeichnung rec;
    ASSERT_EQ(ReadLogFile(rec, kNight.toStdString(), {}), LoadOutcome::Loaded);
    // The escaped "\n" in the argument splits the text into two comment lines.
    SetCommentLines(rec, 10, {"T\xC3\xBCr", "zu"});
    DeleteCommentsInRange(rec, 100, 250);
    // --hf 2 with no further numbers converts channel 2 using the default setup, range and volts.
    HFConvertChannel(rec, 2, GetFactor(kHFDefaultSetup, kHFDefaultRange, kHFDefaultVolts));
    SumChannels(rec, {3, 4});
    RenameChannel(rec, 0, "Bett");
    // true selects the nT-to-mG direction that --nt-mg asks for.
    SwitchMagneticUnit(rec, true);
    // Channel 1 is deleted last, so the indices in the earlier edits refer to the channels as they
    // were before the deletion.
    rec.DeleteChannel(1);
    const QString expected = dir.filePath(QStringLiteral("expected.txt"));
    ASSERT_EQ(WriteLogFile(rec, expected.toStdString()), SaveOutcome::Saved);
    const QByteArray written = ReadBytes(out);
    EXPECT_TRUE(written == ReadBytes(expected)) << "the tool and the program disagree";
    // This prefix fixes the header's first field and the first two channel names after all the
    // edits.
    EXPECT_TRUE(written.startsWith("bPUPPr Date;\"Bett\";\"HF-Analysator HF\";"));
}

// The formula and the clock correction, the two edits that read numbers and the locale's date
// format: the clock comment is written as the user's locale writes a date and time.
TEST(ZuvtoolEdit, FormulaAndClockMatchTheProgram)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("edited.txt"));
    // A fixed moment, written in the system locale's short format, so the comment takes the form
    // the tool reads on whatever machine runs the test.
    const QDateTime moment(QDate(2024, 3, 21), QTime(2, 30));
    const QString stamp = QLocale::system().toString(moment, QLocale::ShortFormat);
    // --formula takes a channel, four coefficients in the order quadratic, linear, offset, root,
    // and a unit; the same values are set on the UnitFormula below. --settime then reads the date
    // from the comment on sample 20.
    const ToolRun r = Zuvtool({QStringLiteral("edit"), kNight, out, QStringLiteral("--formula"),
                               QStringLiteral("0"), QStringLiteral("0.5"), QStringLiteral("2"),
                               QStringLiteral("-1"), QStringLiteral("19.4164"),
                               QStringLiteral("kA/m"), QStringLiteral("--comment"),
                               QStringLiteral("20"), stamp, QStringLiteral("--settime")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

    TAufzeichnung rec;
    ASSERT_EQ(ReadLogFile(rec, kNight.toStdString(), {}), LoadOutcome::Loaded);
    UnitFormula formula;
    formula.QuadCoeff = 0.5;
    formula.LinearCoeff = 2;
    formula.OffsetCoeff = -1;
    formula.RootCoeff = 19.4164;
    // FormulaChannel returns the index of the new channel, which is checked at the end to be the
    // last one.
    const int added = FormulaChannel(rec, 0, formula, "kA/m");
    SetCommentLines(rec, 20, {stamp.toStdString()});
    // ShortDateTimeFormatOf must agree with the QLocale short format used to write stamp;
    // otherwise the comment is not read as a date and Shifted stays false.
    const ClockOutcome clock = ApplyClockCorrection(rec, ShortDateTimeFormatOf());
    ASSERT_TRUE(clock.Shifted) << stamp.toStdString();
    EXPECT_EQ(clock.Comment.SampleIndex, 20);
    // 2.5/24 is 02:30 as a fraction of a day.
    EXPECT_NEAR(rec.Times[20], 45372 + 2.5 / 24, 1e-9); // 2024-03-21 02:30
    const QString expected = dir.filePath(QStringLiteral("expected.txt"));
    ASSERT_EQ(WriteLogFile(rec, expected.toStdString()), SaveOutcome::Saved);
    EXPECT_TRUE(ReadBytes(out) == ReadBytes(expected)) << "the tool and the program disagree";
    EXPECT_EQ(added, rec.ChannelCount() - 1);

    // Without a comment that holds a date and time the clock edit fails and writes nothing.
    const QString none = dir.filePath(QStringLiteral("none.txt"));
    const ToolRun failed =
        Zuvtool({QStringLiteral("edit"), kNight, none, QStringLiteral("--settime")});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.err.contains(QStringLiteral("Bitte Datum/Uhrzeit im Format")))
        << failed.err.toStdString();
    // A failed edit must not create the output file.
    EXPECT_FALSE(QFile::exists(none));
}

// The edited file must load in the viewer with the five channels named and unit-coded as the edits
// leave them, and the two-line comment must be laid out as a label.
TEST(ZuvtoolEdit, EditedFileOpensInTheViewerWithEverythingInPlace)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("edited.txt"));
    ASSERT_EQ(Zuvtool(QStringList{QStringLiteral("edit"), kNight, out} + kEdits).exitCode, 0);

    // The language setting is global, so it is saved here and set back after the block.
    const int language = Sprache();
    SetSprache(English);
    {
        test::ScriptedDialogs script;
        TQUENForm viewer;
        // With no command-line arguments, only the scripted open below loads a file.
        viewer.CommandLineArguments.clear();
        viewer.resize(1000, 600);
        // The scripted open dialog answers File_OpenClick with this path.
        script.openNames.push_back({out});
        viewer.File_OpenClick();
        const TAufzeichnung& rec = viewer.Recording;
        ASSERT_EQ(rec.ChannelCount(), 5);
        QStringList names;
        for (int i = 0; i < 5; ++i)
            names << QString::fromStdString(rec.Channel(i).Name);
        EXPECT_EQ(names, (QStringList{"Bett", "HF-Analysator HF", "K\u00f6rperspannung",
                                      "HF-Analysator", "HF"}));
        EXPECT_EQ(rec.Channel(0).UnitText, "mG");
        EXPECT_EQ(rec.Channel(1).UnitCode, 'P');
        EXPECT_EQ(viewer.ChannelTree->topLevelItemCount(), 5);

        // The comment of two lines is there and drawn as a label; those of 100..250 are gone.
        bool found = false;
        // Every remaining comment must lie outside 100..250, and the one on sample 10 must split
        // into the lines "Tür" and "zu".
        for (const TKommentar& c : rec.Comments)
        {
            EXPECT_FALSE(c.SampleIndex >= 100 && c.SampleIndex <= 250) << c.Text;
            found = found || (c.SampleIndex == 10 &&
                              CommentLines(c.Text) == std::vector<std::string>{"T\xC3\xBCr", "zu"});
        }
        EXPECT_TRUE(found);
        // Showing the whole recording and running the idle timer draws the plot, which gives drawn
        // labels their hit box.
        viewer.A_ViewallExecute();
        viewer.IdleTimer1Timer();
        for (const TKommentar& c : rec.Comments)
            if (c.SampleIndex == 10)
            {
                // Only a drawn label has its bottom edge below its top edge.
                EXPECT_GT(c.HitBottom, c.HitTop) << "a label was drawn";
            }
    }
    SetSprache(language);
}

// Every case must leave the output path uncreated, even when a valid edit comes before the failing
// one, as in --rename followed by --delete 9.
TEST(ZuvtoolEdit, FailedEditsWriteNothing)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    const QString rejected = WriteFile(dir, "plain.txt", "no semicolon here\r\n");
    // Puts the edit subcommand, the night example and the shared output path in front of each
    // case's edits.
    const auto edit = [&](const QStringList& edits) {
        return QStringList{QStringLiteral("edit"), kNight, out} + edits;
    };
    struct Case
    {
        QStringList args;
        int exitCode;
        const char* err;
    };
    // Exit 64 marks arguments rejected while parsing (not a number, a repeated index, too few
    // values, a non-finite coefficient, a name that cannot be stored, an unknown option); exit 1
    // marks edits that fail on the loaded recording (different units, a channel or sample that
    // does not exist, formula results out of range).
    const Case cases[] = {
        {edit({"--sum", "0,1"}), 1, "Only channels with the same unit can be added"},
        {edit({"--lang", "de", "--sum", "0,1"}), 1, "Es können nur Kanäle"},
        {edit({"--rename", "0", "ok", "--delete", "9"}), 1, "no channel 9"},
        {edit({"--comment", "99999", "x"}), 1, "no sample 99999"},
        {edit({"--hf", "-1"}), 1, "no channel -1"},
        {edit({"--sum", "0,x"}), 64, "\"x\" is not a whole number"},
        {edit({"--sum", "1,1"}), 64, "twice"},
        {edit({"--delete-comments", "5"}), 64, "A:B"},
        {edit({"--delete-comments", "3:0"}), 64, "the first sample 3 comes after the last 0"},
        {edit({"--rename", "0"}), 64, "needs 2"},
        {edit({"--formula", "0", "1", "x", "0", "0", "V/m"}), 64, "\"x\" is not a number"},
        {edit({"--formula", "0", "1", "1"}), 64, "needs 6"},
        {edit({"--formula", "7", "0", "1", "0", "0", "V/m"}), 1, "no channel 7"},
        {edit({"--formula", "0", "nan", "0", "0", "0", "V/m"}), 64, "\"nan\" is not a finite"},
        {edit({"--formula", "0", "0", "inf", "0", "0", "V/m"}), 64, "\"inf\" is not a finite"},
        {edit({"--formula", "0", "0", "1", "-infinity", "0", "V/m"}), 64, "not a finite number"},
        {edit({"--formula", "0", "0", "1", "0", "NAN", "V/m"}), 64, "not a finite number"},
        // Finite coefficients whose results a sample cannot hold: beyond the float's range, and
        // beyond even the double's (infinite, or not a number).
        {edit({"--formula", "0", "1e99", "0", "0", "0", "V/m"}), 1, "that cannot be stored"},
        {edit({"--formula", "0", "1e308", "0", "0", "0", "V/m"}), 1, "that cannot be stored"},
        {edit({"--formula", "0", "1e308", "-1e308", "0", "0", "V/m"}), 1, "cannot be stored"},
        {edit({"--lang", "de", "--formula", "0", "1e99", "0", "0", "0", "V/m"}), 1,
         "nicht gespeichert werden"},
        // Names the saved header would not give back.
        {edit({"--rename", "0", "user"}), 64, "This channel name cannot be stored"},
        {edit({"--rename", "0", "USER"}), 64, "cannot be stored"},
        {edit({"--rename", "0", "Kanal \"A\""}), 64, "cannot be stored"},
        {edit({"--rename", "0", "a;b"}), 64, "cannot be stored"},
        {edit({"--rename", "0", "a\nb"}), 64, "cannot be stored"},
        {edit({"--rename", "0", "User", "--lang", "fr"}), 64, "Ce nom de canal"},
        {edit({"--interpolate"}), 64, "unknown option --interpolate"},
        {edit({"--lang", "it"}), 64, "--lang"},
        {{"edit", kNight}, 64, "usage"},
        {{"edit", rejected, out}, 2, "Invalid file"},
    };
    // All cases share one output path, so a case that wrote the file would also fail every case
    // after it.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const ToolRun r = Zuvtool(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.err))) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
}

// The channels of a sum are taken in ascending index order, as the viewer takes the ticked ones:
// the name follows that order and the edge settings are those of the highest index.
TEST(ZuvtoolEdit, SumTakesItsChannelsInIndexOrder)
{
    // Two channels X and Y with three samples; the #C lines give them different edge settings, so
    // the settings of the sum show which channel they came from.
    QTemporaryDir dir;
    const QString axes = WriteFile(dir, "axes.txt",
                                   "BBr Date;\"X\";\"Y\";User\r\n"
                                   "12.03.2021 22:00:00,000;3,000;4,000;\r\n"
                                   "12.03.2021 22:00:01,000;6,000;8,000;\r\n"
                                   "12.03.2021 22:00:02,000;0,000;1,000;\r\n"
                                   "#C0 X,X,1,\" 5.00000000000000E+00\"\r\n"
                                   "#C1 Y,Y,2,\" 7.50000000000000E+00\"\r\n"
                                   "#R0 2\r\n"
                                   "#T\r\n");
    const QString typed = dir.filePath(QStringLiteral("typed.txt"));
    // The indices are given in descending order; the result must be the same as for 0,1.
    const ToolRun r = Zuvtool(
        {QStringLiteral("edit"), axes, typed, QStringLiteral("--sum"), QStringLiteral("1,0")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

    TAufzeichnung rec;
    ASSERT_EQ(ReadLogFile(rec, axes.toStdString(), {}), LoadOutcome::Loaded);
    SumChannels(rec, {0, 1});
    // The name joins the names in ascending index order, and criterion 2 is Y's, the channel with
    // the highest index.
    EXPECT_EQ(rec.Channel(2).Name, "X Y");
    EXPECT_EQ(rec.Channel(2).Params.EdgeCriterion, 2);
    const QString expected = dir.filePath(QStringLiteral("expected.txt"));
    ASSERT_EQ(WriteLogFile(rec, expected.toStdString()), SaveOutcome::Saved);
    const QByteArray written = ReadBytes(typed);
    EXPECT_TRUE(written == ReadBytes(expected)) << "not summed as the viewer sums";
    // The new channel 2's trailer line carries the joined name twice and Y's criterion and
    // threshold of 7.5.
    EXPECT_TRUE(written.contains("#C2 \"X Y\",\"X Y\",2,\" 7.50000000000000E+00\"\r\n"))
        << written.toStdString();
}

// "\n" starts a new line and "\\" is one backslash, so a backslash before an "n" can be written;
// any other backslash stays as it is.
TEST(ZuvtoolEdit, CommentArgumentWithBackslashes)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("edited.txt"));
    struct Case
    {
        const char* argument;
        std::vector<std::string> lines;
    };
    // Worked case: the argument a\\\nb gives one backslash for the first pair, then \n starts a
    // new line, so the lines are "a\" and "b"; a lone trailing backslash or one before any other
    // letter stays as it is.
    const Case cases[] = {
        {"erste\\nzweite", {"erste", "zweite"}},
        {"C:\\\\neu\\nzweite", {"C:\\neu", "zweite"}},
        {"C:\\Messung\\x", {"C:\\Messung\\x"}},
        {"ein \\\\ Zeichen", {"ein \\ Zeichen"}},
        {"a\\\\\\nb", {"a\\", "b"}},
        {"Ende\\", {"Ende\\"}},
        // The text is what follows the sample, even where it looks like an option.
        {"--nt-mg", {"--nt-mg"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.argument);
        const ToolRun r = Zuvtool({QStringLiteral("edit"), kNight, out, QStringLiteral("--comment"),
                                   QStringLiteral("10"), QString::fromUtf8(c.argument)});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        TAufzeichnung rec;
        ASSERT_EQ(ReadLogFile(rec, out.toStdString(), {}), LoadOutcome::Loaded);
        std::vector<std::string> lines;
        for (const TKommentar& k : rec.Comments)
            if (k.SampleIndex == 10)
                lines = CommentLines(k.Text);
        EXPECT_EQ(lines, c.lines);
    }
    const ToolRun help = Zuvtool({QStringLiteral("edit"), QStringLiteral("--help")});
    EXPECT_TRUE(help.out.contains("\\\\ is one backslash")) << help.out.toStdString();
}

// --edge takes a channel or "all", a criterion and a threshold; a later option overrides an
// earlier one, so channel 3 ends with 1 and 1.5 while the others keep 3 and 20.
TEST(ZuvtoolStats, EdgeOptionSetsTheCriteriaBeforeTheStatistics)
{
    const ToolRun r =
        Zuvtool({QStringLiteral("stats"), kNight, QStringLiteral("--edge"),
                 QStringLiteral("all:3:20"), QStringLiteral("--edge"), QStringLiteral("3:1:1.5")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonArray channels = QJsonDocument::fromJson(r.out).object()["channels"].toArray();

    TAufzeichnung rec;
    ASSERT_EQ(ReadLogFile(rec, kNight.toStdString(), {}), LoadOutcome::Loaded);
    ApplyEdgeCriterion(rec, 0, true, 3, 20);
    ApplyEdgeCriterion(rec, 3, false, 1, 1.5);
    // The statistics are computed after the criteria are applied, so the edges per hour reflect
    // the new thresholds.
    makestats(rec, std::vector<bool>(), true, 1000);
    ASSERT_EQ(channels.size(), rec.ChannelCount());
    for (int i = 0; i < rec.ChannelCount(); ++i)
    {
        const QJsonObject c = channels[i].toObject();
        EXPECT_EQ(c["edge_criterion"].toInt(), i == 3 ? 1 : 3);
        EXPECT_EQ(c["edge_threshold"].toDouble(), i == 3 ? 1.5 : 20.0);
        EXPECT_EQ(c["edges_per_hour"].toDouble(), rec.Channel(i).EdgesPerHour);
    }

    struct Case
    {
        const char* edge;
        int exitCode;
    };
    // Criterion 4, a negative threshold, a missing field, a channel that is not a number and a
    // threshold of 1e100 are rejected as usage (64); channel 9 parses but does not exist, so it
    // gives 1. Every message names --edge.
    for (const Case& c : {Case{"0:4:1", 64}, Case{"0:1:-1", 64}, Case{"0:1", 64}, Case{"x:1:1", 64},
                          Case{"0:1:1e100", 64}, Case{"9:1:1", 1}})
    {
        SCOPED_TRACE(c.edge);
        const ToolRun bad = Zuvtool(
            {QStringLiteral("stats"), kNight, QStringLiteral("--edge"), QString::fromUtf8(c.edge)});
        EXPECT_EQ(bad.exitCode, c.exitCode);
        EXPECT_TRUE(bad.err.contains(QStringLiteral("--edge"))) << bad.err.toStdString();
    }
}

// These bytes pass through stats and compare; the output must be valid UTF-8, and the strings in
// it must be those same bytes read as Latin-1.
TEST(ZuvtoolJson, TextsThatAreNoUtf8AreReadAsLatin1)
{
    // A surrogate, an overlong form and a code point beyond U+10FFFF: bytes a hand-edited file may
    // hold, which look like UTF-8 sequences and are none.
    QTemporaryDir dir;
    const QByteArray name = "B\xED\xA0\x80";
    const QByteArray title = "Bett \xE0\x80\xAF \xF4\x90\x80\x80";
    const QString file = WriteFile(dir, "odd.txt",
                                   "B_r Date;\"" + name +
                                       "\";\"X\";User\r\n"
                                       "01.02.2021 10:00:00,0;1,0;2,0;\r\n"
                                       "01.02.2021 10:00:01,0;3,0;1,0;\r\n#T" +
                                       title + "\r\n");
    const ToolRun stats = Zuvtool({QStringLiteral("stats"), file});
    const ToolRun compare = Zuvtool({QStringLiteral("compare"), file, file});
    for (const ToolRun* r : {&stats, &compare})
    {
        ASSERT_EQ(r->exitCode, 0) << r->err.toStdString();
        // A strict stateless decoder makes hasError report any invalid sequence anywhere in the
        // output; an empty output fails the check as well.
        QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = strict(r->out);
        EXPECT_FALSE(strict.hasError() || decoded.isEmpty()) << "valid UTF-8 throughout";
    }
    const QJsonObject s = QJsonDocument::fromJson(stats.out).object();
    EXPECT_EQ(s["channels"][0]["name"].toString(), QString::fromLatin1(name));
    EXPECT_EQ(s["title"].toString(), QString::fromLatin1(title));
    const QJsonObject c = QJsonDocument::fromJson(compare.out).object();
    // compare is given the same file twice; the first pair's name and file a's title must show the
    // Latin-1 reading too.
    EXPECT_EQ(c["pairs"][0]["name"].toString(), QString::fromLatin1(name));
    EXPECT_EQ(c["a"]["title"].toString(), QString::fromLatin1(title));
}

} // namespace
} // namespace vurodor
