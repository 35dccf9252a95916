// Pictures written to PNG, SVG and PDF files and the measurement report, read back as other
// programs read them: the SVG as XML, the PDFs through poppler's pdfinfo and pdftotext.
#include "core/CommaText.h"
#include "core/Formats.h"
#include "core/Statistics.h"
#include "render/export/PictureExport.h"
#include "render/graph/PaintGraph.h"
#include "render/mp/MPSheet.h"
#include "render/report/MeasurementReport.h"
#include "render/report/ReportContent.h"
#include "render/test_graph_data.h"
#include "text/Texte.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cmath>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

QString RunTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().data();
    return QString::fromUtf8(p.readAllStandardOutput());
}

int PdfPages(const QString& pdf)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(RunTool("pdfinfo", {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString PdfText(const QString& pdf) { return RunTool("pdftotext", {pdf, QStringLiteral("-")}); }

std::string Hex(const std::string& s)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : s)
        out += {digits[c >> 4], digits[c & 15]};
    return out;
}

// Two channels over ten minutes, red and blue, with comments of every kind.
class ExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        language_ = Sprache();
        SetSprache(English);
        ASSERT_TRUE(dir_.isValid());
        test::SetTimes(rec, 600, 44000.5, 1);
        test::AddChannel(rec, "B-Feld", 'B', 0x000000FF,
                         [](int i) { return float(50 + 30 * std::sin(i / 20.0)); });
        test::AddChannel(rec, "E-Feld", 'E', 0x00FF0000, [](int i) { return float(i % 40); });
        rec.FileName = "/data/night.txt";
        rec.Title = JoinCommaText({"Bedroom", "Night of 12 March"});
        in.Recording = &rec;
        in.ChannelVisible[0] = in.ChannelVisible[1] = true;
        in.SelectedChannel = 0;
        in.Locale = QLocale::c();
        font = QGuiApplication::font();
        font.setPixelSize(12);
        makestats(rec, in.ChannelVisible, false, 600);
    }
    void TearDown() override { SetSprache(language_); }

    QString Path(const char* name) const { return dir_.filePath(QLatin1String(name)); }

    ReportOptions Report() const
    {
        ReportOptions o;
        o.Graph = in;
        o.Font = font;
        o.DateTimeText = [](double t) { return QStringLiteral("T%1").arg(t, 0, 'f', 5); };
        o.StatsColumns = 600;
        return o;
    }

    TAufzeichnung rec;
    GraphInput in;
    QFont font;

private:
    QTemporaryDir dir_;
    int language_ = English;
};

TEST(PictureFormat, ChosenByTheExtensionAnyOtherNameIsAPng)
{
    const std::pair<const char*, PictureFormat> cases[] = {
        {"a.svg", PictureFormat::Svg},     {"A.SVG", PictureFormat::Svg},
        {"b.pdf", PictureFormat::Pdf},     {"c.png", PictureFormat::Png},
        {"graph", PictureFormat::Png},     {"x.svg.png", PictureFormat::Png},
        {"dir.pdf/x", PictureFormat::Png},
    };
    for (const auto& [name, format] : cases)
        EXPECT_EQ(PictureFormatOf(QLatin1String(name)), format) << name;
}

TEST_F(ExportTest, PngIsTheViewersBitmapAndSvgHoldsTheCurveAsVectors)
{
    const QSize size(640, 400);
    ASSERT_TRUE(ExportGraph(Path("g.png"), size, in, font));
    const QImage png(Path("g.png"));
    EXPECT_TRUE(png.convertToFormat(QImage::Format_RGB32) == RenderGraphImage(size, in, font));

    ASSERT_TRUE(ExportGraph(Path("g.svg"), size, in, font));
    QFile file(Path("g.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    int depth = 0;
    int curveDepth = -1; // inside the group drawn with the selected channel's 2-pixel red pen
    int curveLines = 0;
    bool sized = false;
    bool inText = false;
    bool legend = false;
    while (!xml.atEnd())
    {
        xml.readNext();
        if (xml.isStartElement())
        {
            ++depth;
            const auto a = xml.attributes();
            if (xml.name() == QLatin1String("svg"))
                sized = a.value("viewBox") == QLatin1String("0 0 640 400");
            if (xml.name() == QLatin1String("g") && a.value("stroke") == QLatin1String("#ff0000") &&
                a.value("stroke-width") == QLatin1String("2"))
                curveDepth = depth;
            if (curveDepth > 0 && depth > curveDepth &&
                (xml.name() == QLatin1String("polyline") || xml.name() == QLatin1String("path")))
                ++curveLines;
            inText = xml.name() == QLatin1String("text");
        }
        else if (xml.isCharacters() && inText)
            legend |= xml.text().trimmed() == QLatin1String("B-Feld");
        else if (xml.isEndElement())
        {
            if (depth == curveDepth)
                curveDepth = -1;
            --depth;
            inText = false;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(sized);
    EXPECT_TRUE(legend);
    // One stroke per pixel column over the 600 samples: hundreds of vector lines.
    EXPECT_GT(curveLines, 300);
}

TEST_F(ExportTest, PdfIsOnePageOfTheGraphsSize)
{
    ASSERT_TRUE(ExportGraph(Path("g.pdf"), QSize(800, 480), in, font));
    const QString info = RunTool("pdfinfo", {Path("g.pdf")});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        << info.toStdString();
    // 800 x 480 pixels at 96 to the inch.
    EXPECT_TRUE(info.contains(QStringLiteral("Page size:       600 x 360 pts")))
        << info.toStdString();
    EXPECT_TRUE(PdfText(Path("g.pdf")).contains(QStringLiteral("E-Feld")));
}

TEST_F(ExportTest, MultiPointSheetEmbedsEachPictureUnderItsName)
{
    MPDataSets sets;
    for (const char* name : {"B [nT]", "E [V/m]", "U [mV]"})
    {
        auto s = std::make_unique<TMPDataSet>();
        s->Name = name;
        s->UnitCode = 'B';
        s->PointCount = 9;
        s->SetLevel(1, 20);
        s->SetLevel(2, 100);
        s->SetLevel(3, 500);
        for (int i = 0; i < 9; ++i)
            s->SetValue(i, 15 * i);
        sets.push_back(std::move(s));
    }
    ASSERT_TRUE(ExportMPSheet(Path("mp.png"), sets, 200));
    EXPECT_TRUE(QImage(Path("mp.png")).convertToFormat(QImage::Format_RGB32) ==
                RenderAllPictures(sets, 200));

    ASSERT_TRUE(ExportMPSheet(Path("mp.svg"), sets, 200));
    QFile svg(Path("mp.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(svg.readAll());
    EXPECT_EQ(text.count(QStringLiteral("<image")), 3);
    EXPECT_TRUE(text.contains(QStringLiteral("E [V/m]")));

    ASSERT_TRUE(ExportMPSheet(Path("mp.pdf"), sets, 200));
    EXPECT_EQ(PdfPages(Path("mp.pdf")), 1);

    MPDataSets none;
    QString error;
    EXPECT_FALSE(ExportMPSheet(Path("none.png"), none, 200, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(Path("none.png")));
}

TEST_F(ExportTest, AFileThatCannotBeWrittenIsReportedAndNothingIsLeft)
{
    for (const char* name : {"missing/g.png", "missing/g.svg", "missing/g.pdf"})
    {
        QString error;
        EXPECT_FALSE(ExportGraph(Path(name), QSize(100, 100), in, font, &error)) << name;
        EXPECT_FALSE(error.isEmpty()) << name;
    }
    QString error;
    EXPECT_FALSE(WriteMeasurementReport(Path("missing/r.pdf"), Report(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(Path("missing")));
}

TEST_F(ExportTest, ReportContentPicksTheCommentsOfTheView)
{
    rec.ViewFrom = 100;
    rec.ViewTo = 400;
    rec.Comments = {
        {"c" + Hex("Heater on\r\nnight tariff\r\n"), -1, -1, -1, -1, 300},
        {"Door open", -1, -1, -1, -1, 150}, // as the logger writes it
        {"Cfirst,\"second line\"", -1, -1, -1, -1, 100},
        {"", -1, -1, -1, -1, 200},         // deleted
        {"c", -1, -1, -1, -1, 250},        // confirmed empty
        {"Coutside", -1, -1, -1, -1, 401}, // after the view
        {"Cbefore", -1, -1, -1, -1, 99},   // before it
    };
    std::array<bool, kMaxChannels> visible{};
    visible[1] = true;
    const ReportContent c = BuildReportContent(rec, visible);
    EXPECT_EQ(c.Channels, std::vector<int>{1});
    EXPECT_EQ(c.TitleLines, (std::vector<std::string>{"Bedroom", "Night of 12 March"}));
    EXPECT_EQ(c.FirstTime, rec.Times[100]);
    EXPECT_EQ(c.LastTime, rec.Times[400]);
    ASSERT_EQ(c.Comments.size(), 3u);
    EXPECT_EQ(c.Comments[0].SampleIndex, 100);
    EXPECT_EQ(c.Comments[0].Lines, (std::vector<std::string>{"first", "second line"}));
    EXPECT_EQ(c.Comments[1].Lines, std::vector<std::string>{"Door open"});
    EXPECT_EQ(c.Comments[2].Lines, (std::vector<std::string>{"Heater on", "night tariff"}));
    EXPECT_EQ(c.Comments[2].Time, rec.Times[300]);

    rec.ViewTo = rec.SampleCount(); // beyond the samples: nothing to pick from
    EXPECT_TRUE(BuildReportContent(rec, visible).Comments.empty());
}

TEST_F(ExportTest, ReportHoldsTitleFiguresAndEveryCommentOnAsManyPagesAsNeeded)
{
    for (int i = 0; i < 120; ++i)
        rec.Comments.push_back({"C\"Note " + std::to_string(i) + "\"", -1, -1, -1, -1, 5 * i});
    int pages = 0;
    ASSERT_TRUE(WriteMeasurementReport(Path("r.pdf"), Report(), nullptr, &pages));
    EXPECT_GE(pages, 3);
    EXPECT_EQ(PdfPages(Path("r.pdf")), pages);
    EXPECT_TRUE(RunTool("pdfinfo", {Path("r.pdf")}).contains(QStringLiteral("(A4)")));

    const QString text = PdfText(Path("r.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("Bedroom")));
    EXPECT_TRUE(text.contains(QStringLiteral("/data/night.txt")));
    for (const int i : {0, 1})
    {
        const TKanal& k = rec.Channel(i);
        SCOPED_TRACE(k.Name);
        EXPECT_TRUE(k.StatsValid);
        for (const double v : {k.MinValue, k.MaxValue, k.MeanValue, k.StdDev, k.Percentile95})
            EXPECT_TRUE(text.contains(QString::fromStdString(FormatStatValue(v, k.UnitText, '.'))))
                << v;
        EXPECT_TRUE(text.contains(
            QString::fromStdString(FormatStatValue(k.Params.EdgeThreshold, k.UnitText, '.'))));
    }
    EXPECT_TRUE(text.contains(QStringLiteral("Absolute threshold")));
    // Every comment once, in the order of their samples, none lost at a page break.
    int at = 0;
    for (int i = 0; i < 120; ++i)
    {
        const QRegularExpression note(QStringLiteral("Note %1(?!\\d)").arg(i));
        const int found = int(text.indexOf(note, at));
        ASSERT_GE(found, 0) << i;
        at = found + 1;
    }
    for (int p = 1; p <= pages; ++p)
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %2").arg(p).arg(pages))) << p;
}

} // namespace
} // namespace vurodor
