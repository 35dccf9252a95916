// The files of zuvtool report and render as a PDF reader and an SVG reader take them, and the
// desktop program's answers on the terminal.
#include "core/Formats.h"
#include "core/LogReader.h"
#include "core/Statistics.h"
#include "render/report/ReportContent.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

struct Output
{
    int exitCode = -1;
    QString out;
    QString err;
};

Output Execute(const QString& program, const QStringList& args,
               const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

Output Zuvtool(const QStringList& args) { return Execute(QStringLiteral(VURODOR_ZUVTOOL), args); }

QString Example(const char* name) { return QStringLiteral(VURODOR_EXAMPLES "/") + name; }

// A recording loaded and its statistics requested as the report command does: all channels, the
// range stored in the file, a graph of the viewer's design width.
void LoadAsTheReportDoes(TAufzeichnung& rec, const QString& path)
{
    ASSERT_EQ(ReadLogFile(rec, path.toStdString(), {}), LoadOutcome::Loaded);
    makestats(rec, std::vector<bool>(size_t(rec.ChannelCount()), true), false, 1182);
}

TEST(ZuvtoolReport, EachSampleRecordingReadsBackWithTitleFiguresAndComments)
{
    QTemporaryDir dir;
    for (const char* name : {"nacht_schlafzimmer.txt", "spitzenwert_kueche.txt"})
    {
        SCOPED_TRACE(name);
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        const Output r = Zuvtool({QStringLiteral("report"), Example(name), QStringLiteral("-o"),
                                  pdf, QStringLiteral("--lang"), QStringLiteral("de")});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

        const Output info = Execute(QStringLiteral("pdfinfo"), {pdf});
        ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
        EXPECT_TRUE(info.out.contains(QStringLiteral("(A4)"))) << info.out.toStdString();
        const QRegularExpressionMatch pages =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info.out);
        ASSERT_TRUE(pages.hasMatch());
        EXPECT_TRUE(r.out.contains(QStringLiteral(": %1 page").arg(pages.captured(1))));

        const Output text = Execute(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        ASSERT_EQ(text.exitCode, 0);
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
            for (const double v : {k.MinValue, k.MaxValue, k.MeanValue, k.StdDev, k.Percentile95,
                                   k.Params.EdgeThreshold})
                EXPECT_TRUE(
                    text.out.contains(QString::fromStdString(FormatStatValue(v, k.UnitText, ','))))
                    << FormatStatValue(v, k.UnitText, ',');
            EXPECT_TRUE(text.out.contains(
                QString::fromStdString(FormatFixed(k.EdgesPerHour, 1, ',') + " /h")));
        }
        int comments = 0;
        for (const TKommentar& c : rec.Comments)
            for (const std::string& line : ReportCommentLines(c.Text))
            {
                ++comments;
                EXPECT_TRUE(text.out.contains(QString::fromStdString(line))) << line;
            }
        EXPECT_GT(comments, 3);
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
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("samples 100..200 of 3241")));
    const QString text = Execute(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).out;
    EXPECT_TRUE(text.contains(QStringLiteral("Measurement report")));
    EXPECT_TRUE(text.contains(QStringLiteral("B-Feld")));
    EXPECT_FALSE(text.contains(QStringLiteral("E-Feld")));
    EXPECT_TRUE(text.contains(QStringLiteral("101 (100 … 200)")));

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
    const Case cases[] = {
        {{report, night}, 64, "usage"},
        {{report, night, o, pdf, QStringLiteral("--range"), QStringLiteral("9:3")}, 64, "--range"},
        {{report, night, o, pdf, QStringLiteral("--channels"), QStringLiteral("some")},
         64,
         "--channels"},
        {{report, night, o, pdf, QStringLiteral("--lang"), QStringLiteral("it")}, 64, "language"},
        {{report, plain.fileName(), o, pdf}, 2, "Invalid file"},
        {{report, night, o, dir.filePath(QStringLiteral("missing/r.pdf"))}, 1, "cannot write"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        r = Zuvtool(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.err))) << r.err.toStdString();
    }
}

TEST(ZuvtoolRender, VectorFilesByTheirExtension)
{
    QTemporaryDir dir;
    const QString night = Example("nacht_schlafzimmer.txt");
    const QString pdf = dir.filePath(QStringLiteral("g.pdf"));
    ASSERT_EQ(Zuvtool({QStringLiteral("render"), night, QStringLiteral("-o"), pdf,
                       QStringLiteral("--width"), QStringLiteral("960"), QStringLiteral("--height"),
                       QStringLiteral("600")})
                  .exitCode,
              0);
    const QString info = Execute(QStringLiteral("pdfinfo"), {pdf}).out;
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    EXPECT_TRUE(info.contains(QStringLiteral("Page size:       720 x 450 pts")))
        << info.toStdString();

    const QString svg = dir.filePath(QStringLiteral("g.SVG"));
    ASSERT_EQ(Zuvtool({QStringLiteral("render"), night, QStringLiteral("-o"), svg}).exitCode, 0);
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    int polylines = 0;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.name() == QLatin1String("polyline"))
            ++polylines;
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_GT(polylines, 1000);

    const QString mp = dir.filePath(QStringLiteral("bed.pdf"));
    ASSERT_EQ(Zuvtool({QStringLiteral("mp-render"), Example("Bett.9PM"), QStringLiteral("-o"), mp})
                  .exitCode,
              0);
    EXPECT_TRUE(Execute(QStringLiteral("pdfinfo"), {mp})
                    .out.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
}

TEST(Vurodor, HelpAndVersionWithoutADisplay)
{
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
