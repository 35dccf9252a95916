// SPDX-License-Identifier: GPL-3.0-or-later
// zuvtool compare run as a script runs it: the JSON against the comparison made in this process,
// the options and exit codes, the report read back with pdftotext and the graph's files.
#include "analysis/compare/Comparison.h"
#include "app/ZuvtoolRun.h"
#include "core/LogReader.h"
#include "render/compare/FigureTexts.h"
#include "render/periods/PeriodText.h"
#include "render/report/PeriodsBlock.h"
#include "text/Texte.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <tuple>

namespace vurodor
{
namespace
{

using test::ToolRun;
using test::WriteFile;
using test::Zuvtool;

// The two sample recordings compared throughout: A comes first and B second on every command line.
const QString kNight = QStringLiteral(VURODOR_EXAMPLES "/nacht_schlafzimmer.txt");
const QString kAfter = QStringLiteral(VURODOR_EXAMPLES "/nacht_schlafzimmer_nachher.txt");

// Extra arguments go after the two recordings, so cases can append options or a surplus positional
// argument.
QStringList Compare(const QStringList& more = {})
{
    return QStringList{QStringLiteral("compare"), kNight, kAfter} + more;
}

// Uses EXPECT rather than ASSERT, so a failed load is reported while the test carries on with
// whatever rec holds.
TAufzeichnung Load(const QString& path)
{
    TAufzeichnung rec;
    EXPECT_EQ(ReadLogFile(rec, path.toStdString(), {}), LoadOutcome::Loaded);
    return rec;
}

// If the output is not valid JSON, the failure is reported and the returned object is empty, so
// every later lookup in it fails on its own.
QJsonObject Json(const ToolRun& r)
{
    QJsonParseError error;
    const QJsonObject o = QJsonDocument::fromJson(r.out, &error).object();
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return o;
}

// A JSON number or null against an optional figure, bit for bit.
void ExpectValue(const QJsonValue& v, std::optional<double> expected, const char* what)
{
    // A missing figure must be printed as JSON null; a present one must equal the in-process value
    // exactly, so the printed number has to round-trip to the same double.
    if (!expected)
        EXPECT_TRUE(v.isNull()) << what;
    else
        EXPECT_EQ(v.toDouble(), *expected) << what;
}

// Compares one side of a pair as printed (channel identity, sample range, statistics, edge figures
// and band shares) with the figures this process computed.
void ExpectSide(const QJsonObject& o, const TKanal& k, int index, const RangeFigures& f)
{
    EXPECT_EQ(o["index"].toInt(), index);
    EXPECT_EQ(o["name"].toString().toStdString(), k.Name);
    EXPECT_EQ(o["unit_text"].toString().toStdString(), k.UnitText);
    EXPECT_EQ(o["from"].toInt(), f.Range.From);
    EXPECT_EQ(o["to"].toInt(), f.Range.To);
    EXPECT_EQ(o["samples"].toInt(), f.Range.Count());
    EXPECT_EQ(o["stats_valid"].toBool(), f.StatsValid);
    ExpectValue(o["min"], f.Min, "min");
    ExpectValue(o["max"], f.Max, "max");
    ExpectValue(o["mean"], f.Mean, "mean");
    ExpectValue(o["stddev"], f.StdDev, "stddev");
    ExpectValue(o["p95"], f.Percentile95, "p95");
    ExpectValue(o["edges_per_hour"], f.EdgesPerHour, "edges_per_hour");
    EXPECT_EQ(o["edge_criterion"].toInt(), f.EdgeCriterion);
    EXPECT_EQ(o["edge_threshold"].toDouble(), f.EdgeThreshold);
    const QJsonArray bands = o["bands"].toArray();
    ASSERT_EQ(bands.size(), 4);
    // The four band shares are read as consecutive Figure values starting at BelowLevel0; for
    // example, b = 2 checks BelowLevel0 + 2 against bands[2].
    for (int b = 0; b < 4; ++b)
        ExpectValue(bands[b], FigureValue(f, static_cast<Figure>(int(Figure::BelowLevel0) + b)),
                    "band");
}

// Checks one span of a pair, common or whole: both sides, then the absolute and per-cent change of
// every figure. Pair.A and Pair.B are channel indices into A and B.
void ExpectSpan(const QJsonObject& o, const TAufzeichnung& a, const TAufzeichnung& b,
                const PairFigures& p)
{
    ExpectSide(o["a"].toObject(), a.Channel(p.Pair.A), p.Pair.A, p.A);
    ExpectSide(o["b"].toObject(), b.Channel(p.Pair.B), p.Pair.B, p.B);
    const QJsonObject change = o["change"].toObject();
    const QJsonObject perCent = change["percent"].toObject();
    // The non-band figures are looked up by int(f), so this table relies on those Figure values
    // being 0 to 5 in this order.
    const char* keys[] = {"min", "max", "mean", "stddev", "p95", "edges_per_hour"};
    for (const Figure f : AllFigures())
    {
        const FigureChange c = PairChange(a, b, p, f);
        if (IsBandShare(f))
        {
            // A band figure's position in the "bands" arrays is its distance from BelowLevel0.
            const int band = int(f) - int(Figure::BelowLevel0);
            ExpectValue(change["bands"].toArray()[band], c.Absolute, "band change");
            ExpectValue(perCent["bands"].toArray()[band], c.PerCent, "band change %");
        }
        else
        {
            ExpectValue(change[keys[int(f)]], c.Absolute, keys[int(f)]);
            ExpectValue(perCent[keys[int(f)]], c.PerCent, keys[int(f)]);
        }
    }
}

TEST(ZuvtoolCompare, PrintsTheComparisonOfThisProgramExactly)
{
    const ToolRun r = Zuvtool(Compare());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // A "note" on stderr would mean there is no common span, which the default clock alignment of
    // these samples must not give.
    EXPECT_FALSE(r.err.contains(QStringLiteral("note"))) << r.err.toStdString();
    const QJsonObject o = Json(r);

    TAufzeichnung a = Load(kNight);
    TAufzeichnung b = Load(kAfter);
    // Empty options give the comparison that "compare A B" without options must print.
    const Comparison c = CompareRecordings(a, b, {});
    EXPECT_EQ(o["a"]["samples"].toInt(), 3241);
    EXPECT_EQ(o["b"]["first_time"].toString(), QStringLiteral("2021-03-19T21:30:00.000"));
    EXPECT_EQ(o["alignment"]["mode"].toString(), QStringLiteral("clock"));
    // -604800 seconds is 7 × 86400, so B is moved seven days earlier to lie over A by clock time.
    EXPECT_EQ(o["alignment"]["shift_seconds"].toDouble(), -604800.0);
    const QJsonObject common = o["common_span"].toObject();
    EXPECT_EQ(common["a_from"].toInt(), c.CommonA.From);
    EXPECT_EQ(common["a_to"].toInt(), c.CommonA.To);
    // 180 to 3420, counting both ends, is 3241 positions: the same count as A's samples.
    EXPECT_EQ(common["b_from"].toInt(), 180);
    EXPECT_EQ(common["b_to"].toInt(), 3420);
    EXPECT_TRUE(o["unpaired_a"].toArray().isEmpty());
    EXPECT_TRUE(o["unpaired_b"].toArray().isEmpty());
    const QJsonArray pairs = o["pairs"].toArray();
    // All four channels are paired and neither side has unpaired channels.
    ASSERT_EQ(pairs.size(), 4);
    for (qsizetype i = 0; i < pairs.size(); ++i)
    {
        const QJsonObject p = pairs[i].toObject();
        SCOPED_TRACE(p["name"].toString().toStdString());
        // The printed pairs come in the same order as WholeFigures and CommonFigures.
        EXPECT_EQ(p["a_index"].toInt(), c.WholeFigures[size_t(i)].Pair.A);
        EXPECT_EQ(p["b_index"].toInt(), c.WholeFigures[size_t(i)].Pair.B);
        ExpectSpan(p["common"].toObject(), a, b, c.CommonFigures[size_t(i)]);
        ExpectSpan(p["whole"].toObject(), a, b, c.WholeFigures[size_t(i)]);
    }
}

TEST(ZuvtoolCompare, AlignmentsAndPairsByIndex)
{
    TAufzeichnung a = Load(kNight);
    TAufzeichnung b = Load(kAfter);
    struct Case
    {
        QStringList args;
        Alignment align;
        std::optional<std::vector<ChannelPair>> pairs;
    };
    // Each case gives the tool's arguments and the options that must yield the same comparison in
    // this process; an empty optional for pairs leaves the pairing to the default.
    const Case cases[] = {
        {{QStringLiteral("--align"), QStringLiteral("start")}, {AlignMode::Start, 0}, {}},
        {{QStringLiteral("--align"), QStringLiteral("-6.048e5")}, {AlignMode::Shift, -604800}, {}},
        {{QStringLiteral("--pair"), QStringLiteral("1:2"), QStringLiteral("--pair"),
          QStringLiteral("0:0")},
         {},
         std::vector<ChannelPair>{{1, 2}, {0, 0}}},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.args.join(' ').toStdString());
        const ToolRun r = Zuvtool(Compare(k.args));
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QJsonObject o = Json(r);
        CompareOptions options;
        options.Align = k.align;
        options.Pairs = k.pairs;
        const Comparison c = CompareRecordings(a, b, options);
        const QJsonArray pairs = o["pairs"].toArray();
        ASSERT_EQ(pairs.size(), qsizetype(c.WholeFigures.size()));
        for (qsizetype i = 0; i < pairs.size(); ++i)
        {
            ExpectSpan(pairs[i]["common"].toObject(), a, b, c.CommonFigures[size_t(i)]);
            ExpectSpan(pairs[i]["whole"].toObject(), a, b, c.WholeFigures[size_t(i)]);
        }
        // Only the number of unpaired channels of A is checked, not which ones they are.
        EXPECT_EQ(o["unpaired_a"].toArray().size(), qsizetype(c.Pairing.UnpairedA.size()));
    }
}

TEST(ZuvtoolCompare, NoCommonSpanIsANoteNotAnError)
{
    // A shift of +86400 seconds, instead of the clock alignment's -604800, leaves no overlap; the
    // run must still succeed, with a note.
    const ToolRun r = Zuvtool(Compare({QStringLiteral("--align"), QStringLiteral("86400")}));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("note: no common span"))) << r.err.toStdString();
    const QJsonObject o = Json(r);
    EXPECT_TRUE(o["common_span"].isNull());
    EXPECT_TRUE(o["note"].toString().startsWith(QStringLiteral("no common span")));
    const QJsonArray pairs = o["pairs"].toArray();
    ASSERT_EQ(pairs.size(), 4);
    // Without a common span, each pair's "common" is null while "whole" still carries both full
    // recordings: 3241 and 3481 samples.
    EXPECT_TRUE(pairs[0]["common"].isNull());
    EXPECT_EQ(pairs[0]["whole"]["a"]["samples"].toInt(), 3241);
    EXPECT_EQ(pairs[0]["whole"]["b"]["samples"].toInt(), 3481);
}

TEST(ZuvtoolCompare, WrongArgumentsBadFilesAndNoPair)
{
    QTemporaryDir dir;
    // A well-formed recording whose channels match none of the sample's, so the tool fails at
    // pairing with exit 1.
    const QString other = WriteFile(dir, "andere.txt",
                                    "BEr Date;\"X\";\"Y\";User\r\n"
                                    "01.02.2021 22:00:00,000;1,000;2,000;\r\n"
                                    "01.02.2021 22:00:01,000;3,000;4,000;\r\n");
    // A file that cannot be loaded as a recording, which must give exit 2.
    const QString text = WriteFile(dir, "text.txt", "not a recording\n");
    // This path is never created, so any read of it fails.
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    struct Case
    {
        QStringList args;
        int exit;
        const char* message;
    };
    // Exit 64 for usage errors, found before any file is loaded; 2 for a file that is not a
    // recording; 1 for a failure after loading.
    const Case cases[] = {
        {{QStringLiteral("compare")}, 64, "two recordings"},
        {{QStringLiteral("compare"), kNight}, 64, "two recordings"},
        {Compare({kNight}), 64, "unexpected argument"},
        {Compare({QStringLiteral("--align"), QStringLiteral("noon")}), 64, "--align"},
        {Compare({QStringLiteral("--align"), QStringLiteral("nan")}), 64, "--align"},
        {Compare({QStringLiteral("--pair"), QStringLiteral("1")}), 64, "--pair"},
        {Compare({QStringLiteral("--pair"), QStringLiteral("-1:0")}), 64, "--pair"},
        {Compare({QStringLiteral("--pair"), QStringLiteral("a:b")}), 64, "--pair"},
        {Compare({QStringLiteral("-o"), QStringLiteral("x.txt")}), 64, "-o"},
        {Compare({QStringLiteral("--lang"), QStringLiteral("it")}), 64, "--lang"},
        {Compare({QStringLiteral("--columns"), QStringLiteral("5")}), 64, "unknown option"},
        {Compare({QStringLiteral("--header"), text}), 64, "belong to the report"},
        {Compare({QStringLiteral("--no-job"), QStringLiteral("-o"), QStringLiteral("x.png")}), 64,
         "belong to the report"},
        {Compare({QStringLiteral("-o"), QStringLiteral("x.pdf"), QStringLiteral("--no-job"),
                  QStringLiteral("--job"), text}),
         64, "exclude each other"},
        // Checked before anything is loaded: a missing file is not looked at.
        {{QStringLiteral("compare"), missing, kNight, QStringLiteral("--align")}, 64, "usage"},
        {{QStringLiteral("compare"), text, kNight}, 2, "Invalid file"},
        {{QStringLiteral("compare"), kNight, other}, 1, "no channel of"},
        {Compare({QStringLiteral("--pair"), QStringLiteral("0:9")}), 1,
         "--pair: there is no channel 9 in B (it has 4)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ToolRun r = Zuvtool(c.args);
        EXPECT_EQ(r.exitCode, c.exit);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
    // A file that cannot be read: the reader's message and exit code, as stats gives them.
    const ToolRun compare = Zuvtool({QStringLiteral("compare"), kNight, missing});
    const ToolRun stats = Zuvtool({QStringLiteral("stats"), missing});
    EXPECT_NE(compare.exitCode, 0);
    EXPECT_EQ(compare.exitCode, stats.exitCode);
    EXPECT_FALSE(stats.err.isEmpty());
    // (compare starts the painting side of Qt, which may put a note of its own first)
    EXPECT_TRUE(compare.err.endsWith(stats.err)) << compare.err.toStdString();
}

TEST(ZuvtoolCompare, TheReportReadsBackWithBothTitlesAndEveryPairsFigures)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("vergleich.pdf"));
    const ToolRun r = Zuvtool(
        Compare({QStringLiteral("-o"), pdf, QStringLiteral("--lang"), QStringLiteral("en")}));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(Json(r)["pairs"].toArray().size(), 4); // the JSON comes all the same

    QProcess p;
    // pdftotext must be on PATH. With "-" it prints the text to stdout, and -layout keeps the
    // column arrangement.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Waits at most 60 seconds; if the process does not start or does not end in time, the test
    // stops here.
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* s :
         {"Comparison report", "A (before)", "B (after)", "Nachtmessung 12./13.03.2021",
          "Nachtmessung 19./20.03.2021, nach Sanierung", "by clock time (B moved 7 days earlier)",
          "Common span", "Whole recordings", "B-Feld [nT]", "E-Feld [V/m]", "Körperspannung [mV]",
          "HF-Analysator [uW/m^2]", "Shares of the guidance bands"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;

    // The process-wide language is saved and restored at the end, because the expected cells must
    // be built in English to match the "--lang en" report.
    const int language = Sprache();
    SetSprache(English);
    TAufzeichnung a = Load(kNight);
    TAufzeichnung b = Load(kAfter);
    const Comparison c = CompareRecordings(a, b, {});
    const QLocale english(QStringLiteral("en"));
    int cells = 0;
    for (const auto* spans : {&c.CommonFigures, &c.WholeFigures})
        for (const PairFigures& pair : *spans)
            for (const FigureRow& row : FigureRows(a, b, pair, english))
                for (const QString& cell : {row.Name, row.A, row.B, row.Change, row.PerCent})
                {
                    EXPECT_TRUE(text.contains(cell)) << cell.toStdString();
                    ++cells;
                }
    // 2 spans × 4 pairs × 10 rows × 5 cells = 400; the test expects this many cells, each one
    // found in the report text.
    EXPECT_EQ(cells, 2 * 4 * 10 * 5);
    SetSprache(language);
}

TEST(ZuvtoolCompare, TheReportSetsTheExceedancePeriodsOfAAndBSideBySide)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("vergleich.pdf"));
    const ToolRun r = Zuvtool(
        Compare({QStringLiteral("-o"), pdf, QStringLiteral("--lang"), QStringLiteral("en")}));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    // simplified() turns line breaks and runs of blanks into single spaces, so a phrase that the
    // PDF wraps over several lines still matches.
    const QString text = QString::fromUtf8(p.readAllStandardOutput()).simplified();

    // Per pair over the common span, both at the higher of the two verdicts' levels.
    const int language = Sprache();
    SetSprache(English);
    TAufzeichnung a = Load(kNight);
    TAufzeichnung b = Load(kAfter);
    const Comparison c = CompareRecordings(a, b, {});
    ASSERT_TRUE(c.Common);
    // The tool prints one heading per pair, four in all.
    EXPECT_EQ(text.count(QStringLiteral("Exceedance periods (Common span)")), 4);
    for (const PairFigures& pair : c.WholeFigures)
    {
        const TKanal& ka = a.Channel(pair.Pair.A);
        const TKanal& kb = b.Channel(pair.Pair.B);
        // Both sides are set at the same level, the higher of the two; a negative level means
        // neither side has one, and that pair is skipped.
        const int level =
            std::max(ReportPeriodLevel(ka, c.CommonA.From, c.CommonA.To),
                     ReportPeriodLevel(kb, c.CommonB.From, c.CommonB.To));
        if (level < 0)
            continue;
        // One pass for A and one for B, each with its channel, its part of the common span and its
        // own time axis.
        for (const auto& [k, range, times] :
             {std::tuple{&ka, c.CommonA, &a.Times}, std::tuple{&kb, c.CommonB, &b.Times}})
        {
            const ReportPeriods periods =
                ReportPeriodsOf(*k, *times, range.From, range.To, level);
            ASSERT_TRUE(periods.Result);
            // English totals use '.' as the decimal separator.
            EXPECT_TRUE(text.contains(PeriodTotalsText(*periods.Result, '.')))
                << k->Name << ": " << PeriodTotalsText(*periods.Result, '.').toStdString();
        }
    }
    SetSprache(language);
}

TEST(ZuvtoolCompare, TheGraphAsPngAndSvg)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("vergleich.png"));
    ASSERT_EQ(Zuvtool(Compare({QStringLiteral("-o"), png})).exitCode, 0);
    const QImage image(png);
    // The default graph is 1182 × 731 pixels.
    EXPECT_EQ(image.size(), QSize(1182, 731));
    // B-Feld of A in its red and of B in the lighter tint.
    int red = 0;
    int tint = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
        {
            const QRgb c = image.pixel(x, y);
            red += c == qRgb(255, 0, 0);
            tint += c == qRgb(255, 127, 127);
        }
    EXPECT_GT(red, 1000);
    EXPECT_GT(tint, 500);

    const QString svg = dir.filePath(QStringLiteral("vergleich.svg"));
    // The SVG form is chosen by the extension; the file only has to read as well-formed XML to the
    // end.
    ASSERT_EQ(Zuvtool(Compare({QStringLiteral("-o"), svg})).exitCode, 0);
    QFile f(svg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&f);
    while (!xml.atEnd())
        xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();

    // The parent folder does not exist, so writing fails after the comparison: exit 1, the
    // system's message, and no JSON.
    const ToolRun cannot =
        Zuvtool(Compare({QStringLiteral("-o"), dir.filePath(QStringLiteral("no/such/dir.png"))}));
    EXPECT_EQ(cannot.exitCode, 1);
    EXPECT_TRUE(cannot.err.contains(QStringLiteral("No such file or directory")))
        << cannot.err.toStdString();
    EXPECT_TRUE(cannot.out.isEmpty());
}

// The comparison report with the letterhead of --header and the job of A's folder, or of --job;
// --no-job leaves the job out; a job file that cannot be read stops it before anything is read.
TEST(ZuvtoolCompare, TheReportTakesTheLetterheadAndTheJobOfAsFolder)
{
    QTemporaryDir dir;
    // B sits in its own subfolder, so A's folder and B's folder each hold a different job file.
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("b"))));
    const QString a = dir.filePath(QStringLiteral("vorher.txt"));
    const QString b = dir.filePath(QStringLiteral("b/nachher.txt"));
    ASSERT_TRUE(QFile::copy(kNight, a));
    ASSERT_TRUE(QFile::copy(kAfter, b));
    const QString header = WriteFile(dir, "kopf.json", "{\"company\": \"Messb\xC3\xBCro Feldner\"}");
    WriteFile(dir, "vurodor-job.json", "{\"client\": \"Familie Berger\", \"site\": \"Bett\"}");
    // B's folder has a job of its own, which is not A's.
    WriteFile(dir, "b/vurodor-job.json", "{\"client\": \"Familie Schmid\"}");
    const QString other = WriteFile(dir, "other-job.json", "{\"client\": \"Praxis Dr. Roth\"}");
    const QString pdf = dir.filePath(QStringLiteral("vergleich.pdf"));
    // Reads the current PDF's text fresh each time it is called, since every case overwrites the
    // same PDF.
    auto text = [&pdf]
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(60000));
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    // Each case: the extra arguments, texts the report must show, and texts it must not.
    const struct
    {
        QStringList more;
        QStringList shown;
        QStringList absent;
    } cases[] = {
        {{QStringLiteral("--header"), header},
         {QStringLiteral("Messbüro Feldner"), QStringLiteral("Familie Berger")},
         {QStringLiteral("Familie Schmid")}},
        {{QStringLiteral("--job"), other},
         {QStringLiteral("Praxis Dr. Roth")},
         {QStringLiteral("Familie Berger"), QStringLiteral("Messbüro")}},
        {{QStringLiteral("--header"), header, QStringLiteral("--no-job")},
         {QStringLiteral("Messbüro Feldner")},
         {QStringLiteral("Familie"), QStringLiteral("Client:")}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.more.join(' ').toStdString());
        const ToolRun r = Zuvtool(QStringList{QStringLiteral("compare"), a, b, QStringLiteral("-o"),
                                              pdf, QStringLiteral("--lang"), QStringLiteral("en")} +
                                  c.more);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QString t = text();
        for (const QString& s : c.shown)
            EXPECT_TRUE(t.contains(s)) << s.toStdString();
        for (const QString& s : c.absent)
            EXPECT_FALSE(t.contains(s)) << s.toStdString();
    }
    // A broken job of A's folder: the reason, exit 1, nothing written.
    WriteFile(dir, "vurodor-job.json", "{\"client\": ");
    const QString none = dir.filePath(QStringLiteral("none.pdf"));
    const ToolRun broken = Zuvtool({QStringLiteral("compare"), a, b, QStringLiteral("-o"), none});
    // The unreadable job stops the run with exit 1; stderr names the job file, no PDF is created
    // and nothing is printed.
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_TRUE(broken.err.contains(QStringLiteral("vurodor-job.json"))) << broken.err.toStdString();
    EXPECT_FALSE(QFile::exists(none));
    EXPECT_TRUE(broken.out.isEmpty());
}

} // namespace
} // namespace vurodor
