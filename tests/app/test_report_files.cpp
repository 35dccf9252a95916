// SPDX-License-Identifier: GPL-3.0-or-later
// The files of zuvtool report and render as a PDF reader and an SVG reader take them, and the
// desktop program's answers on the terminal.
#include "core/Formats.h"
#include "core/LogReader.h"
#include "core/Statistics.h"
#include "render/report/ReportContent.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

// Holds what one finished child process gave back: its exit code and both streams decoded as
// UTF-8.
struct Output
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the program with the given environment and waits up to 60 s. A timeout is only a
// non-fatal failure, so the test goes on with whatever exit code and output QProcess holds at that
// point.
Output Execute(const QString& program, const QStringList& args,
               const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    // The environment must be set before start to reach the child. By default it is the full
    // system environment; only the help test passes a reduced one.
    p.setProcessEnvironment(env);
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Runs the batch tool at the path compiled in as VURODOR_ZUVTOOL with the unchanged system
// environment.
Output Zuvtool(const QStringList& args) { return Execute(QStringLiteral(VURODOR_ZUVTOOL), args); }

// Joins a sample name to the compiled-in examples folder, so Example("Bett.9PM") gives
// "<examples>/Bett.9PM".
QString Example(const char* name) { return QStringLiteral(VURODOR_EXAMPLES "/") + name; }

// A recording loaded and its statistics requested as the report command does: all channels, the
// range stored in the file, a graph of the viewer's design width.
void LoadAsTheReportDoes(TAufzeichnung& rec, const QString& path)
{
    // A fatal failure here returns only from this helper, and the caller then works on an unread
    // recording. In the first test, the assertion on its title lines is what stops it then.
    ASSERT_EQ(ReadLogFile(rec, path.toStdString(), {}), LoadOutcome::Loaded);
    // The channel mask needs one entry per channel, so it can only be sized after the file has
    // been read.
    makestats(rec, std::vector<bool>(size_t(rec.ChannelCount()), true), false, 1182);
}

TEST(ZuvtoolReport, EachSampleRecordingReadsBackWithTitleFiguresAndComments)
{
    QTemporaryDir dir;
    for (const char* name : {"nacht_schlafzimmer.txt", "spitzenwert_kueche.txt"})
    {
        SCOPED_TRACE(name);
        // Both samples write to the same path. Each run overwrites the file, so the checks below
        // see only this iteration's PDF.
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        const Output r = Zuvtool({QStringLiteral("report"), Example(name), QStringLiteral("-o"),
                                  pdf, QStringLiteral("--lang"), QStringLiteral("de")});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

        // pdfinfo must report A4 and a page count, and the tool's own stdout must name the same
        // count. For "Pages: 3" the test looks for ": 3 page", which also matches ": 3 pages".
        const Output info = Execute(QStringLiteral("pdfinfo"), {pdf});
        ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
        EXPECT_TRUE(info.out.contains(QStringLiteral("(A4)"))) << info.out.toStdString();
        const QRegularExpressionMatch pages =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info.out);
        ASSERT_TRUE(pages.hasMatch());
        EXPECT_TRUE(r.out.contains(QStringLiteral(": %1 page").arg(pages.captured(1))));

        // With "-" as the output file, pdftotext writes the text to stdout, where the expected
        // strings are looked for.
        const Output text = Execute(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        ASSERT_EQ(text.exitCode, 0);
        // The expected figures come from reading the same file in-process, so they match what the
        // report computed, not hand-written numbers.
        TAufzeichnung rec;
        LoadAsTheReportDoes(rec, Example(name));
        ASSERT_FALSE(rec.TitleLines().empty());
        for (const std::string& line : rec.TitleLines())
            EXPECT_TRUE(text.out.contains(QString::fromStdString(line))) << line;
        EXPECT_TRUE(text.out.contains(QStringLiteral("Messbericht")));
        for (int i = 0; i < rec.ChannelCount(); ++i)
        {
            const TKanal& k = rec.Channel(i);
            SCOPED_TRACE(k.Name);
            EXPECT_TRUE(text.out.contains(QString::fromStdString(k.Name)));
            // Each statistic is formatted with a comma as the decimal separator, because the
            // report was requested with --lang de.
            for (const double v : {k.MinValue, k.MaxValue, k.MeanValue, k.StdDev, k.Percentile95,
                                   k.Params.EdgeThreshold})
                EXPECT_TRUE(
                    text.out.contains(QString::fromStdString(FormatStatValue(v, k.UnitText, ','))))
                    << FormatStatValue(v, k.UnitText, ',');
            // The edge rate is shown with one decimal and the suffix " /h", for example "12,5 /h".
            EXPECT_TRUE(text.out.contains(
                QString::fromStdString(FormatFixed(k.EdgesPerHour, 1, ',') + " /h")));
        }
        // Counting the comment lines keeps the loop from passing with nothing to check: more than
        // three must have been found in the PDF.
        int comments = 0;
        for (const TKommentar& c : rec.Comments)
            for (const std::string& line : ReportCommentLines(c.Text))
            {
                ++comments;
                EXPECT_TRUE(text.out.contains(QString::fromStdString(line))) << line;
            }
        EXPECT_GT(comments, 3);
        // The audio note's name must appear exactly when the recording has audio comments, and be
        // absent otherwise.
        EXPECT_EQ(text.out.contains(QStringLiteral("notiz1.wav")), !rec.AudioComments.empty());
    }
}

TEST(ZuvtoolReport, OptionsAndExitCodes)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    const QString night = Example("nacht_schlafzimmer.txt");

    // Only the channel a freshly opened file shows, over a range of its own, in English.
    Output r = Zuvtool({QStringLiteral("report"), night, QStringLiteral("-o"), pdf,
                        QStringLiteral("--channels"), QStringLiteral("visible"),
                        QStringLiteral("--range"), QStringLiteral("100:200")});
    // This run has no --lang, and the English title is expected below.
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The range 100:200 is echoed with both ends as given, against the recording's 3241 samples.
    EXPECT_TRUE(r.out.contains(QStringLiteral("samples 100..200 of 3241")));
    const QString text = Execute(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).out;
    EXPECT_TRUE(text.contains(QStringLiteral("Measurement report")));
    // --channels visible keeps the B-Feld channel and drops E-Feld.
    EXPECT_TRUE(text.contains(QStringLiteral("B-Feld")));
    EXPECT_FALSE(text.contains(QStringLiteral("E-Feld")));
    // 101 equals 200 − 100 + 1, the range with both ends counted.
    EXPECT_TRUE(text.contains(QStringLiteral("101 (100 … 200)")));

    // This file has no semicolon on its only line, and the tool must refuse it as an invalid
    // recording.
    QFile plain(dir.filePath(QStringLiteral("plain.txt")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("no semicolon\r\n");
    plain.close();
    struct Case
    {
        QStringList args;
        int exitCode;
        const char* err;
    };
    const QString report = QStringLiteral("report");
    const QString o = QStringLiteral("-o");
    // Argument errors (missing -o, a start after the end, an unknown channel set or language)
    // expect 64 and an error naming the option. The unreadable recording expects 2, and an output
    // folder that does not exist expects 1.
    const Case cases[] = {
        {{report, night}, 64, "usage"},
        {{report, night, o, pdf, QStringLiteral("--range"), QStringLiteral("9:3")}, 64, "--range"},
        {{report, night, o, pdf, QStringLiteral("--channels"), QStringLiteral("some")},
         64,
         "--channels"},
        {{report, night, o, pdf, QStringLiteral("--lang"), QStringLiteral("it")}, 64, "--lang"},
        {{report, plain.fileName(), o, pdf}, 2, "Invalid file"},
        // Before the recording is read, with the system's reason.
        {{report, night, o, dir.filePath(QStringLiteral("missing/r.pdf"))},
         1,
         "No such file or directory"},
    };
    // Each case runs the tool anew and reuses r. SCOPED_TRACE prints the arguments of a failing
    // case.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        r = Zuvtool(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.err))) << r.err.toStdString();
    }
}

// The bookmarks of a PDF as poppler's pdftohtml lists them: title and page.
std::vector<std::pair<QString, int>> Bookmarks(const QString& pdf)
{
    // -xml lists the outline as item elements whose page attribute is the target page, -stdout
    // keeps it off the disk, and -i leaves out images.
    const Output xml =
        Execute(QStringLiteral("pdftohtml"),
                {QStringLiteral("-xml"), QStringLiteral("-stdout"), QStringLiteral("-i"), pdf});
    std::vector<std::pair<QString, int>> items;
    QXmlStreamReader reader(xml.out);
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement &&
            reader.name() == QLatin1String("item"))
        {
            // The page is read before readElementText, because that call moves the reader past the
            // element and its attributes.
            const int page = reader.attributes().value(QLatin1String("page")).toInt();
            items.emplace_back(reader.readElementText(), page);
        }
    return items;
}

// Passing the same number as first (-f) and last (-l) page extracts the text of that one page.
QString PageText(const QString& pdf, int page)
{
    const QString n = QString::number(page);
    return Execute(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), n, QStringLiteral("-l"), n, pdf, QStringLiteral("-")})
        .out;
}

// Gives -1 when pdfinfo prints no Pages line, so the comparisons that use it fail instead of
// matching a real count.
int Pages(const QString& pdf)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                          .match(Execute(QStringLiteral("pdfinfo"), {pdf}).out);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

TEST(ZuvtoolReport, SeveralRecordingsInOnePdfWithCoverContentsAndBookmarks)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("all.pdf"));
    const char* names[] = {"nacht_schlafzimmer.txt", "spitzenwert_kueche.txt",
                           "rundweg_freileitung.txt"};
    QStringList args = {QStringLiteral("report")};
    for (const char* name : names)
        args << Example(name);
    args << QStringLiteral("-o") << pdf << QStringLiteral("--lang") << QStringLiteral("de");
    const Output r = Zuvtool(args);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const int pages = Pages(pdf);
    // For three recordings the tool's summary must read ": N pages, 3 recordings", with N taken
    // from pdfinfo.
    EXPECT_TRUE(r.out.contains(QStringLiteral(": %1 pages, 3 recordings").arg(pages)))
        << r.out.toStdString();

    const std::vector<std::pair<QString, int>> marks = Bookmarks(pdf);
    // Four bookmarks are expected: one for the contents and one for each of the three recordings.
    ASSERT_EQ(marks.size(), 4u);
    // The contents bookmark points at page 1, which is the cover checked next.
    EXPECT_EQ(marks[0], std::make_pair(QStringLiteral("Inhalt"), 1));
    const QString cover = PageText(pdf, 1);
    EXPECT_TRUE(cover.contains(QStringLiteral("Messbericht")));
    EXPECT_TRUE(cover.contains(QStringLiteral("3 Aufzeichnungen")));
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(names[i]);
        TAufzeichnung rec;
        // Only title lines, channel names and the file name are needed here, so no statistics are
        // computed.
        ASSERT_EQ(ReadLogFile(rec, Example(names[i]).toStdString(), {}), LoadOutcome::Loaded);
        const std::vector<std::string> title = rec.TitleLines();
        ASSERT_FALSE(title.empty());
        QStringList lines;
        for (const std::string& line : title)
            lines << QString::fromStdString(line);
        // The bookmark is the title's lines in one; each line is on the cover and on the
        // recording's first page, and the page before belongs to another part.
        EXPECT_EQ(marks[i + 1].first, lines.join(QStringLiteral(" – ")));
        // The page each recording's bookmark points to is its first page, whose text is checked
        // against the title.
        const int start = marks[i + 1].second;
        const QString first = PageText(pdf, start);
        for (const QString& line : lines)
        {
            EXPECT_TRUE(cover.contains(line)) << line.toStdString();
            EXPECT_TRUE(first.contains(line)) << line.toStdString();
        }
        // The footer counts pages over the whole document, so it needs the total from pdfinfo.
        EXPECT_TRUE(first.contains(QStringLiteral("Seite %1 von %2").arg(start).arg(pages)));
        // Only the last path part of the recording's file name is expected on its first page.
        EXPECT_TRUE(first.contains(QString::fromStdString(rec.FileName).section('/', -1)));
        // Each start lies after the previous bookmark's page. For the first recording the previous
        // one is the contents on page 1, so it starts on page 2 or later.
        EXPECT_GT(start, marks[i].second);
        // The cover lists each channel by its name followed by a space and an opening bracket.
        for (int c = 0; c < rec.ChannelCount(); ++c)
            EXPECT_TRUE(cover.contains(QString::fromStdString(rec.Channel(c).Name + " [")))
                << rec.Channel(c).Name;
    }
    EXPECT_TRUE(cover.contains(QStringLiteral("der Zeit ab")));
}

TEST(ZuvtoolReport, LetterheadFromAJsonFileWithALogoBesideIt)
{
    QTemporaryDir dir;
    // The logo sits in the same subfolder as the JSON, which names it only as "logo.png". The tool
    // has to resolve it beside the JSON, not in its working directory.
    QDir().mkpath(dir.filePath(QStringLiteral("office")));
    // A solid 90 × 30 image, so that pdfimages can recognise it by its size.
    QImage logo(90, 30, QImage::Format_RGB32);
    logo.fill(QColor(20, 110, 140));
    ASSERT_TRUE(logo.save(dir.filePath(QStringLiteral("office/logo.png"))));
    // Writes the bytes under the temporary folder and returns the full path, so cases can pass the
    // result straight to --header.
    auto write = [&](const char* name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    // The JSON uses CRLF line ends, a UTF-8 umlaut, and an escaped newline that splits the address
    // into two lines on the page.
    const QString header = write(
        "office/header.json",
        "{\r\n \"company\": \"Messb\xC3\xBCro Feldner\", \"address\": \"Lindenweg 4\\n79098 "
        "Freiburg\",\r\n \"logo\": \"logo.png\", \"client\": \"Familie Berger\",\r\n "
        "\"client_address\": \"Am Bach 3\", \"remark\": \"Kinderzimmer nach Umbau\"\r\n}\r\n");
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    const QString night = Example("nacht_schlafzimmer.txt");
    const Output r = Zuvtool({QStringLiteral("report"), night, QStringLiteral("-o"), pdf,
                              QStringLiteral("--header"), header});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // One recording with a letterhead: its report alone, no cover, no bookmarks.
    EXPECT_TRUE(r.out.contains(QStringLiteral("samples 0..3240 of 3241")));
    // With a single recording, no bookmarks are expected, even with a letterhead.
    EXPECT_TRUE(Bookmarks(pdf).empty());
    const QString first = PageText(pdf, 1);
    // No --lang is given, so the labels and the title are the English ones.
    for (const char* s : {"Messbüro Feldner", "79098 Freiburg", "Client:", "Familie Berger",
                          "Am Bach 3", "Remark:", "Kinderzimmer nach Umbau", "Measurement report"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(s))) << s;
    // The pdfimages -list row must show page 1, image 0 of type image, with 90 × 30 pixels.
    EXPECT_TRUE(Execute(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                    .out.contains(QRegularExpression(QStringLiteral("\\n +1 +0 image +90 +30 "))));

    struct Case
    {
        const char* name;
        QByteArray json;
        const char* err;
    };
    // Malformed JSON, an unknown key and a logo that cannot be read each expect exit 1 and a
    // message naming the problem.
    const Case cases[] = {
        {"bad.json", "{\"company\": ", "not JSON"},
        {"typo.json", "{\"compnay\": \"Feldner\"}", "unknown key \"compnay\""},
        {"nologo.json", "{\"logo\": \"gone.svg\"}", "The logo cannot be read"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // No case ever produces no.pdf, so the existence check shows that a bad header leaves no
        // output file behind.
        const QString out = dir.filePath(QStringLiteral("no.pdf"));
        const Output bad = Zuvtool({QStringLiteral("report"), night, QStringLiteral("-o"), out,
                                    QStringLiteral("--header"), write(c.name, c.json)});
        EXPECT_EQ(bad.exitCode, 1);
        EXPECT_TRUE(bad.err.contains(QString::fromUtf8(c.err))) << bad.err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
    const Output missing =
        Zuvtool({QStringLiteral("report"), night, QStringLiteral("-o"), pdf,
                 QStringLiteral("--header"), dir.filePath(QStringLiteral("none.json"))});
    // A header path that does not exist also expects exit 1.
    EXPECT_EQ(missing.exitCode, 1);
}

// The job kept beside the recordings comes onto their report; --job names another, --no-job
// reads none; the dates are those the viewer writes.
TEST(ZuvtoolReport, TheJobOfTheRecordingsFolderOrOfJobOrNone)
{
    QTemporaryDir dir;
    // The sample is copied into the temporary folder so that the job file written next lies beside
    // it.
    const QString night = dir.filePath(QStringLiteral("nacht.txt"));
    ASSERT_TRUE(QFile::copy(Example("nacht_schlafzimmer.txt"), night));
    auto write = [&](const char* name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    // A file named vurodor-job.json beside the recording is picked up without any option. Its ISO
    // calibration date is expected as 01.02.2021 in the German report.
    write("vurodor-job.json", "{\"client\": \"Familie Berger\", \"instrument\": \"ZUV-3\", "
                              "\"calibration_date\": \"2021-02-01\"}");
    const QString other = write("other.json", "{\"client\": \"Praxis Dr. Roth\"}");
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    // Each case adds options to a German report and names one text that must be shown and one that
    // must be absent.
    const struct
    {
        QStringList more;
        const char* shown;
        const char* absent;
    } cases[] = {
        {{}, "Familie Berger", "Praxis"},
        {{QStringLiteral("--job"), other}, "Praxis Dr. Roth", "Familie Berger"},
        {{QStringLiteral("--no-job")}, "Messbericht", "Auftraggeber"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.more.join(' ').toStdString());
        // The German language makes "Auftraggeber" the label whose absence the --no-job case
        // checks.
        const Output r = Zuvtool(QStringList{QStringLiteral("report"), night, QStringLiteral("-o"),
                                             pdf, QStringLiteral("--lang"), QStringLiteral("de")} +
                                 c.more);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QString text = Execute(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).out;
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.shown))) << c.shown;
        EXPECT_FALSE(text.contains(QString::fromUtf8(c.absent))) << c.absent;
        if (c.more.isEmpty())
        {
            EXPECT_TRUE(text.contains(QStringLiteral("ZUV-3")));
            EXPECT_TRUE(text.contains(QStringLiteral("01.02.2021")));
            // The time range in the one form of every report.
            EXPECT_TRUE(text.contains(QStringLiteral("12.03.2021 22:00:00 – 13.03.2021 07:00:00")));
        }
    }
    // Giving --job and --no-job together is expected to be rejected with 64.
    const Output both = Zuvtool({QStringLiteral("report"), night, QStringLiteral("-o"), pdf,
                                 QStringLiteral("--job"), other, QStringLiteral("--no-job")});
    EXPECT_EQ(both.exitCode, 64);
    const Output missing =
        Zuvtool({QStringLiteral("report"), night, QStringLiteral("-o"), pdf, QStringLiteral("--job"),
                 dir.filePath(QStringLiteral("none.json"))});
    EXPECT_EQ(missing.exitCode, 1);
    // A missing job file expects exit 1 and an error that names the file.
    EXPECT_TRUE(missing.err.contains(QStringLiteral("none.json"))) << missing.err.toStdString();
}

TEST(ZuvtoolReport, ARecordingThatCannotBeReadStopsTheWholeReport)
{
    QTemporaryDir dir;
    QFile plain(dir.filePath(QStringLiteral("plain.txt")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("no semicolon\r\n");
    plain.close();
    const QString pdf = dir.filePath(QStringLiteral("all.pdf"));
    // The readable sample comes first, yet the run must fail with 2 and write no PDF. So every
    // recording is read before any output is written.
    const Output r = Zuvtool({QStringLiteral("report"), Example("nacht_schlafzimmer.txt"),
                              plain.fileName(), QStringLiteral("-o"), pdf});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(plain.fileName() + QStringLiteral(" cannot be read")))
        << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
    // A range that one of them does not have.
    const Output range = Zuvtool({QStringLiteral("report"), Example("nacht_schlafzimmer.txt"),
                                  Example("spitzenwert_kueche.txt"), QStringLiteral("-o"), pdf,
                                  QStringLiteral("--range"), QStringLiteral("0:3000")});
    // 0:3000 fits the night recording's 3241 samples but not the other one. The error must name
    // that file, and no PDF may remain.
    EXPECT_EQ(range.exitCode, 64);
    EXPECT_TRUE(range.err.contains(QStringLiteral("spitzenwert_kueche.txt: ")))
        << range.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST(ZuvtoolRender, VectorFilesByTheirExtension)
{
    QTemporaryDir dir;
    const QString night = Example("nacht_schlafzimmer.txt");
    const QString pdf = dir.filePath(QStringLiteral("g.pdf"));
    // A 960 × 600 graph must give a 720 × 450 pt page, a ratio of 0.75 (960 × 0.75 = 720, 600 ×
    // 0.75 = 450).
    ASSERT_EQ(Zuvtool({QStringLiteral("render"), night, QStringLiteral("-o"), pdf,
                       QStringLiteral("--width"), QStringLiteral("960"), QStringLiteral("--height"),
                       QStringLiteral("600")})
                  .exitCode,
              0);
    const QString info = Execute(QStringLiteral("pdfinfo"), {pdf}).out;
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    EXPECT_TRUE(info.contains(QStringLiteral("Page size:       720 x 450 pts")))
        << info.toStdString();

    // The upper-case extension .SVG must still produce SVG, so the format is chosen by extension
    // regardless of case.
    const QString svg = dir.filePath(QStringLiteral("g.SVG"));
    ASSERT_EQ(Zuvtool({QStringLiteral("render"), night, QStringLiteral("-o"), svg}).exitCode, 0);
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    // The SVG must parse to the end without an XML error and hold more than 1000 polyline
    // elements.
    int polylines = 0;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.name() == QLatin1String("polyline"))
            ++polylines;
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_GT(polylines, 1000);

    const QString mp = dir.filePath(QStringLiteral("bed.pdf"));
    // The mp-render command on a .9PM sample must produce a one-page PDF.
    ASSERT_EQ(Zuvtool({QStringLiteral("mp-render"), Example("Bett.9PM"), QStringLiteral("-o"), mp})
                  .exitCode,
              0);
    EXPECT_TRUE(Execute(QStringLiteral("pdfinfo"), {mp})
                    .out.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
}

TEST(Vurodor, HelpAndVersionWithoutADisplay)
{
    // With all display variables removed, the desktop program must still answer --version and
    // --help on the terminal.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    const Output version =
        Execute(QStringLiteral(VURODOR_PROGRAM), {QStringLiteral("--version")}, env);
    EXPECT_EQ(version.exitCode, 0) << version.err.toStdString();
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("VURodor 174 (2021/01/19)\n")))
        << version.out.toStdString();
    EXPECT_TRUE(version.out.contains(QStringLiteral("GPL-3.0-or-later")))
        << version.out.toStdString();
    for (const char* option : {"--help", "-h"})
    {
        // The help option is passed after two other arguments and must still print the usage and
        // exit 0.
        const Output help =
            Execute(QStringLiteral(VURODOR_PROGRAM),
                    {QStringLiteral("SL"), QStringLiteral("de"), QLatin1String(option)}, env);
        EXPECT_EQ(help.exitCode, 0) << option;
        EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: vurodor"))) << option;
        EXPECT_TRUE(help.out.contains(QStringLiteral("-e, --see"))) << option;
    }
}

} // namespace
} // namespace vurodor
