// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures written to PNG, SVG and PDF files and the measurement report, read back as other
// programs read them: the SVG as XML, the PDFs through poppler's pdfinfo and pdftotext.
#include "analysis/GuidanceBands.h"
#include "core/CommaText.h"
#include "core/Formats.h"
#include "core/Statistics.h"
#include "render/export/PictureExport.h"
#include "render/graph/PaintGraph.h"
#include "render/mp/MPSheet.h"
#include "render/report/BandBar.h"
#include "render/report/MeasurementReport.h"
#include "render/report/ReportContent.h"
#include "render/report/ReportDates.h"
#include "render/report/ReportHeader.h"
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
#include <deque>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

// Runs an external tool and hands back its standard output decoded as UTF-8. It waits up to 30
// seconds, and a timeout or a nonzero exit code fails the test through EXPECT, not ASSERT. The
// test therefore goes on, and whatever output there was, possibly none, is still returned.
QString RunTool(const QString& program, const QStringList& args)
{
    // The process lives only in this call. Its output is read after it finishes, so a tool that
    // writes more than the pipe holds must still run to its end within the wait.
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().data();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads the page count from the "Pages:" line of pdfinfo.
int PdfPages(const QString& pdf)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(RunTool("pdfinfo", {pdf}));
    // -1 when pdfinfo printed no such line, so a comparison with any real count fails instead of
    // passing on zero.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of every page, written to standard output because of the "-" target.
QString PdfText(const QString& pdf) { return RunTool("pdftotext", {pdf, QStringLiteral("-")}); }

// The text of a single page: first and last page are both set to the same number.
QString PageText(const QString& pdf, int page)
{
    const QString n = QString::number(page);
    return RunTool("pdftotext",
                   {QStringLiteral("-f"), n, QStringLiteral("-l"), n, pdf, QStringLiteral("-")});
}

// The bookmarks as poppler reads them: title and page of each outline item.
std::vector<std::pair<QString, int>> PdfOutline(const QString& pdf)
{
    // pdftohtml's XML output carries the PDF outline as an outline element holding item elements,
    // each with a page attribute.
    const QString xml = RunTool("pdftohtml", {QStringLiteral("-xml"), QStringLiteral("-stdout"),
                                              QStringLiteral("-i"), pdf});
    std::vector<std::pair<QString, int>> items;
    QXmlStreamReader reader(xml);
    // Once the outline element has been seen this stays true. Every later item element counts,
    // nested ones included, in document order.
    bool inOutline = false;
    while (!reader.atEnd())
    {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("outline"))
            inOutline = true;
        else if (inOutline && reader.isStartElement() && reader.name() == QLatin1String("item"))
        {
            // toInt yields 0 when the attribute is missing, which no test expects as a start page.
            const int page = reader.attributes().value(QLatin1String("page")).toInt();
            // readElementText consumes the item up to its end tag, so the loop resumes after it.
            items.emplace_back(reader.readElementText(), page);
        }
    }
    return items;
}

// Writes each byte as two uppercase hex digits, high half first. For example, a carriage return
// (13) becomes "0D" and "Heater" becomes twelve digits. The tests use it to build the hex-coded
// form of a comment.
std::string Hex(const std::string& s)
{
    // Indexed by a 4-bit value, so only the sixteen digits are ever read, never the terminating
    // zero.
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
    // Builds the same recording before every test: 600 samples one second apart, a sine channel
    // and a sawtooth channel. Statistics are computed for both, so reports and band shares have
    // figures to print.
    void SetUp() override
    {
        // The language in force is saved and English is set, because the tests compare against
        // English texts. TearDown puts the saved language back.
        language_ = Sprache();
        SetSprache(English);
        // A failed ASSERT here ends SetUp early, and the test body is then skipped.
        ASSERT_TRUE(dir_.isValid());
        // The start time is in days and the step in seconds, as the period test's conversion of a
        // sample index to a time shows.
        test::SetTimes(rec, 600, 44000.5, 1);
        // 50 + 30·sin keeps the B channel between 20 and 80 nT, which the cover and band
        // expectations rely on.
        test::AddChannel(rec, "B-Feld", 'B', 0x000000FF,
                         [](int i) { return float(50 + 30 * std::sin(i / 20.0)); });
        // i % 40 counts 0..39 V/m over and over. That gives the 75 % at or above 10 V/m asserted
        // in several tests.
        test::AddChannel(rec, "E-Feld", 'E', 0x00FF0000, [](int i) { return float(i % 40); });
        rec.FileName = "/data/night.txt";
        // The title is stored as comma text of two parts, which reports show as two lines or
        // joined with a dash.
        rec.Title = JoinCommaText({"Bedroom", "Night of 12 March"});
        in.Recording = &rec;
        in.ChannelVisible[0] = in.ChannelVisible[1] = true;
        in.SelectedChannel = 0;
        in.Locale = QLocale::c();
        font = QGuiApplication::font();
        font.setPixelSize(12);
        // Statistics over 600 columns, matching Report's StatsColumns, so the report reads the
        // figures computed here.
        makestats(rec, in.ChannelVisible, false, 600);
    }
    // Restores the language saved in SetUp, so later tests see it unchanged.
    void TearDown() override { SetSprache(language_); }

    // Every file lives in the temporary directory, which is removed with its contents when the
    // fixture is destroyed.
    QString Path(const char* name) const { return dir_.filePath(QLatin1String(name)); }

    // Report options from the fixture's graph input and font. They are copied, so a test may
    // change the returned options without touching the fixture.
    ReportOptions Report() const
    {
        ReportOptions o;
        o.Graph = in;
        o.Font = font;
        o.StatsColumns = 600;
        return o;
    }

    TAufzeichnung rec;
    GraphInput in;
    QFont font;

private:
    // Private: tests reach the directory only through Path.
    QTemporaryDir dir_;
    int language_ = English;
};

TEST(PictureFormat, ChosenByTheExtensionAnyOtherNameIsAPng)
{
    // Only the final extension of the file name counts, in any letter case. "x.svg.png" ends in
    // .png, and in "dir.pdf/x" the extension belongs to a directory, not to the file.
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
    // The PNG written to disk, converted to RGB32, must equal the in-memory rendering pixel for
    // pixel.
    ASSERT_TRUE(ExportGraph(Path("g.png"), size, in, font));
    const QImage png(Path("g.png"));
    EXPECT_TRUE(png.convertToFormat(QImage::Format_RGB32) == RenderGraphImage(size, in, font));

    ASSERT_TRUE(ExportGraph(Path("g.svg"), size, in, font));
    QFile file(Path("g.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    // Element nesting depth, counted up on each start tag and down on each end tag. It tells
    // whether a path or polyline lies inside the curve's group.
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
            // The viewBox must be exactly the picture size in pixels.
            if (xml.name() == QLatin1String("svg"))
                sized = a.value("viewBox") == QLatin1String("0 0 640 400");
            // The group whose stroke is the selected channel's 2-pixel red pen marks the curve.
            // Its depth is kept until the matching end tag.
            if (xml.name() == QLatin1String("g") && a.value("stroke") == QLatin1String("#ff0000") &&
                a.value("stroke-width") == QLatin1String("2"))
                curveDepth = depth;
            if (curveDepth > 0 && depth > curveDepth &&
                (xml.name() == QLatin1String("polyline") || xml.name() == QLatin1String("path")))
                ++curveLines;
            // Only character data directly inside a text element is checked for the legend. Any
            // end tag clears the flag.
            inText = xml.name() == QLatin1String("text");
        }
        else if (xml.isCharacters() && inText)
            legend |= xml.text().trimmed() == QLatin1String("B-Feld");
        else if (xml.isEndElement())
        {
            // Leaving the curve group's own element ends the count, so lines drawn later elsewhere
            // are not counted.
            if (depth == curveDepth)
                curveDepth = -1;
            --depth;
            inText = false;
        }
    }
    // A malformed SVG stops the reader early. That would leave the counts short and is reported
    // here as the cause.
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
    // The newline after the 1 keeps a count such as 10 from matching.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        << info.toStdString();
    // 800 x 480 pixels at 96 to the inch.
    EXPECT_TRUE(info.contains(QStringLiteral("Page size:       600 x 360 pts")))
        << info.toStdString();
    // Legend text must be real text in the PDF, found by pdftotext, not only painted shapes.
    EXPECT_TRUE(PdfText(Path("g.pdf")).contains(QStringLiteral("E-Feld")));
}

TEST_F(ExportTest, MultiPointSheetEmbedsEachPictureUnderItsName)
{
    // Three data sets of 9 points each, with levels 20, 100 and 500 and values 0, 15, …, 120, so
    // every set crosses all three levels.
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
    // 200 is passed to both the export and RenderAllPictures, so the PNG is compared against the
    // same rendering.
    ASSERT_TRUE(ExportMPSheet(Path("mp.png"), sets, 200));
    EXPECT_TRUE(QImage(Path("mp.png")).convertToFormat(QImage::Format_RGB32) ==
                RenderAllPictures(sets, 200));

    ASSERT_TRUE(ExportMPSheet(Path("mp.svg"), sets, 200));
    QFile svg(Path("mp.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(svg.readAll());
    // In the SVG each data set's picture is embedded as one image element, three in all, and the
    // set names are written as text.
    EXPECT_EQ(text.count(QStringLiteral("<image")), 3);
    EXPECT_TRUE(text.contains(QStringLiteral("E [V/m]")));

    ASSERT_TRUE(ExportMPSheet(Path("mp.pdf"), sets, 200));
    EXPECT_EQ(PdfPages(Path("mp.pdf")), 1);

    // An empty list of data sets is refused with a message, and no file is created.
    MPDataSets none;
    QString error;
    EXPECT_FALSE(ExportMPSheet(Path("none.png"), none, 200, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(Path("none.png")));
}

TEST_F(ExportTest, AFileThatCannotBeWrittenIsReportedAndNothingIsLeft)
{
    // The directory "missing" is never created, so every format must fail to open its file and say
    // why.
    for (const char* name : {"missing/g.png", "missing/g.svg", "missing/g.pdf"})
    {
        QString error;
        EXPECT_FALSE(ExportGraph(Path(name), QSize(100, 100), in, font, &error)) << name;
        EXPECT_FALSE(error.isEmpty()) << name;
    }
    QString error;
    EXPECT_FALSE(WriteMeasurementReport(Path("missing/r.pdf"), Report(), &error));
    EXPECT_FALSE(error.isEmpty());
    // A failed write must not create the directory on its way either.
    EXPECT_FALSE(QFile::exists(Path("missing")));
}

TEST_F(ExportTest, ReportContentPicksTheCommentsOfTheView)
{
    // The view covers samples 100..400, both ends included. Comments at 99 and 401 fall just
    // outside it.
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
    // Only channel 1 is visible, and the content lists just that channel.
    std::array<bool, kMaxChannels> visible{};
    visible[1] = true;
    const ReportContent c = BuildReportContent(rec, visible);
    EXPECT_EQ(c.Channels, std::vector<int>{1});
    EXPECT_EQ(c.TitleLines, (std::vector<std::string>{"Bedroom", "Night of 12 March"}));
    EXPECT_EQ(c.FirstTime, rec.Times[100]);
    EXPECT_EQ(c.LastTime, rec.Times[400]);
    // Three remain, ordered by sample: 100, 150, 300. The empty comments at 200 and 250 are
    // dropped, as are those outside the view.
    ASSERT_EQ(c.Comments.size(), 3u);
    EXPECT_EQ(c.Comments[0].SampleIndex, 100);
    // The "C" form is comma text: the quoted second part keeps its space and becomes a line of its
    // own.
    EXPECT_EQ(c.Comments[0].Lines, (std::vector<std::string>{"first", "second line"}));
    EXPECT_EQ(c.Comments[1].Lines, std::vector<std::string>{"Door open"});
    EXPECT_EQ(c.Comments[2].Lines, (std::vector<std::string>{"Heater on", "night tariff"}));
    EXPECT_EQ(c.Comments[2].Time, rec.Times[300]);

    // ViewTo one past the last sample is treated as no range at all, not clipped, so no comment is
    // picked.
    rec.ViewTo = rec.SampleCount(); // beyond the samples: nothing to pick from
    EXPECT_TRUE(BuildReportContent(rec, visible).Comments.empty());
}

TEST_F(ExportTest, ReportHoldsTitleFiguresAndEveryCommentOnAsManyPagesAsNeeded)
{
    // 120 comments at samples 0, 5, …, 595, all within the 600 samples, enough to need at least
    // three pages.
    for (int i = 0; i < 120; ++i)
        rec.Comments.push_back({"C\"Note " + std::to_string(i) + "\"", -1, -1, -1, -1, 5 * i});
    int pages = 0;
    // The pages count returned by the writer must agree with what pdfinfo reads from the file.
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
        // Each statistic must appear formatted exactly as FormatStatValue writes it with a point
        // as decimal separator.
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
        // The negative lookahead keeps "Note 1" from matching inside "Note 10" or "Note 112".
        const QRegularExpression note(QStringLiteral("Note %1(?!\\d)").arg(i));
        // Searching from just after the previous hit makes the test fail if a comment is missing,
        // repeated out of order, or lost at a page break.
        const int found = int(text.indexOf(note, at));
        ASSERT_GE(found, 0) << i;
        at = found + 1;
    }
    // Every page carries its number and the total, so pages of comments are numbered too.
    for (int p = 1; p <= pages; ++p)
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %2").arg(p).arg(pages))) << p;
}

TEST(BandTexts, LevelsWithTheirOwnDecimalsAndTheUnitOnce)
{
    const struct
    {
        char unit;
        int band;
        char sep;
        const char* text;
    } cases[] = {
        {'B', 0, '.', "< 20 nT"},      {'B', 1, '.', "20 – 100 nT"}, {'B', 2, ',', "100 – 500 nT"},
        {'B', 3, '.', "≥ 500 nT"},     {'b', 1, ',', "0,2 – 1 mG"},  {'E', 2, ',', "1,5 – 10 V/m"},
        {'P', 0, '.', "< 0.1 uW/m^2"}, {'m', 3, '.', "≥ 20 µT"},
    };
    // Each level keeps its own decimals: 0,2 and 1,5 keep one, whole numbers none. The unit is
    // written once at the end, and the separator is the given character.
    for (const auto& c : cases)
        EXPECT_EQ(BandRangeText(c.unit, c.band, c.sep), QString::fromUtf8(c.text)) << c.text;
    // One decimal, rounded: 12.345 gives "12,3 %", and 100 still shows ".0".
    EXPECT_EQ(PerCentText(12.345, ','), QStringLiteral("12,3 %"));
    EXPECT_EQ(PerCentText(100, '.'), QStringLiteral("100.0 %"));
}

TEST(BandBar, EachBandAsWideAsItsShareTheBarFilledExactly)
{
    // Two pixels wider than the bar, so the columns left and right of it stay white and the bar
    // covers x 1..100.
    QImage image(102, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter must end, here at the closing brace, before the image pixels are read.
        QPainter p(&image);
        // 100 pixels: 25 green, 0 yellow, 74.6 red, 0.4 magenta, rounded from the running sum.
        DrawBandBar(p, QRect(1, 0, 100, 10), 'B', {25, 0, 74.6, 0.4});
    }
    // Counts, per band, the pixels of row 5 inside the bar that carry that band's colour.
    int count[4] = {};
    for (int x = 1; x < 101; ++x)
        for (int b = 0; b < 4; ++b)
            count[b] += QColor(image.pixel(x, 5)) == GuidanceBandColor('B', b);
    // The outline takes the first and the last column.
    EXPECT_EQ(count[0], 24);
    // A zero share draws no column at all.
    EXPECT_EQ(count[1], 0);
    // Ends rounded from the running sum: 25, 25, 99.6→100, 100. Red spans pixels 25..99 of the
    // bar, x 26..100, less the outline at x 100: 74. Magenta spans 100..100: none.
    EXPECT_EQ(count[2], 74);
    EXPECT_EQ(count[3], 0);
    // Both end columns are the grey outline, drawn over the band colours.
    EXPECT_EQ(QColor(image.pixel(1, 5)), QColor(90, 90, 90));
    EXPECT_EQ(QColor(image.pixel(100, 5)), QColor(90, 90, 90));
}

TEST_F(ExportTest, ReportShowsTheBandSharesOfEachChannelWithLevels)
{
    // A constant 50 Hz channel is added and made visible, with no level lines expected for it.
    test::AddChannel(rec, "Frequenz", 'f', 0x0000AA00, [](int) { return 50.f; });
    ReportOptions o = Report();
    o.Graph.ChannelVisible[2] = true;
    ASSERT_TRUE(WriteMeasurementReport(Path("bands.pdf"), o));
    const QString text = PdfText(Path("bands.pdf"));
    // Three visible channels give three band headings, though the frequency channel lists no band
    // in Hz.
    EXPECT_EQ(text.count(QStringLiteral("Guidance bands:")), 3);
    for (const int i : {0, 1})
    {
        const TKanal& k = rec.Channel(i);
        // The shares come from the same function the report uses, over the view, so the printed
        // percentages are compared with their source.
        const auto shares = GuidanceBandShares(k, rec.ViewFrom, rec.ViewTo);
        // B and E are channels with guidance bands, so shares exist for them.
        ASSERT_TRUE(shares);
        for (int b = 0; b < 4; ++b)
            EXPECT_TRUE(text.contains(BandRangeText(k.UnitCode, b, '.') + QStringLiteral(": ") +
                                      PerCentText((*shares)[size_t(b)], '.')))
                << k.Name << " " << b;
    }
    // The E channel counts 0..39 V/m over and over: 30 of each 40 samples are 10 V/m or more.
    EXPECT_TRUE(text.contains(QStringLiteral("≥ 10 V/m: 75.0 %")));
    // No "Hz:" line shows that no band line was printed for the frequency channel.
    EXPECT_FALSE(text.contains(QStringLiteral("Hz:")));
}

TEST_F(ExportTest, ReportListsThePeriodsOfTheVerdictsLevel)
{
    // A heater at 150 nT for 100 s, off for 30 s, on for 30 s, and once more for 10 s later: at
    // level 1 (23 % of the time), the first two joined over their gap of 31 s.
    test::AddChannel(rec, "Heizung", 'B', 0x0000AA00,
                     [](int i)
                     {
                         // On over samples 100..199, 230..259 and 400..409: 140 of 600 samples,
                         // about 23 %.
                         const bool on = (i >= 100 && i < 200) || (i >= 230 && i < 260) ||
                                         (i >= 400 && i < 410);
                         return on ? 150.f : 10.f;
                     });
    test::AddChannel(rec, "Frequenz", 'f', 0x00AA00AA, [](int) { return 50.f; });
    ReportOptions o = Report();
    o.Graph.ChannelVisible[2] = o.Graph.ChannelVisible[3] = true;
    rec.ViewFrom = 0;
    rec.ViewTo = 599;
    ASSERT_TRUE(WriteMeasurementReport(Path("periods.pdf"), o));
    // simplified joins the line breaks of pdftotext into single spaces, so phrases that wrap in
    // the PDF still match.
    const QString text = PdfText(Path("periods.pdf")).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Exceedance periods"))) << text.toStdString();
    EXPECT_TRUE(
        text.contains(QStringLiteral("Exceedances of level 1 (100 nT), gaps up to 60 s joined")));
    // The joined period runs from 100 to 260, 160 s or 0:02:40. With the 10 s one the total is 170
    // s, 0:02:50.
    EXPECT_TRUE(text.contains(QStringLiteral("Periods: 2 · total 0:02:50 · longest 0:02:40")));
    // The longest first, each from its first sample to where its last one ends.
    const auto at = [](int i)
    { return ReportDateTimeText(44000.5 + i / 86400.0, ReportDateLocale(QLocale::c())); };
    for (const QString& cell : {at(100), at(260), at(400), at(410), QStringLiteral("0:02:40"),
                                QStringLiteral("0:00:10"), QStringLiteral("150 nT")})
        EXPECT_TRUE(text.contains(cell)) << cell.toStdString();
    // The longest period is listed before the one at sample 400.
    const qsizetype longest = text.indexOf(at(100));
    EXPECT_GE(longest, 0);
    EXPECT_GT(text.indexOf(at(400)), longest);
    // The electric field at level 2 (75 % of the time), B-Feld at level 0; nothing for Hz.
    EXPECT_TRUE(text.contains(QStringLiteral("Exceedances of level 2 (10 V/m)")));
    EXPECT_TRUE(text.contains(QStringLiteral("Exceedances of level 0 (20 nT)")));
    // One heading per channel with bands. None is given for the frequency channel.
    EXPECT_EQ(text.count(QStringLiteral("Exceedances of level")), 3);
}

// A report of three recordings: the fixture's own and two more with one constant channel each.
class SeveralRecordings : public ExportTest
{
protected:
    void SetUp() override
    {
        // The base SetUp builds the first recording and the language setting; the two extra
        // recordings are added after it.
        ExportTest::SetUp();
        // The second: the same samples, a title of its own, a range of 200 samples; the third:
        // no title at all.
        for (int r = 0; r < 2; ++r)
        {
            // A deque keeps its elements in place as more are added. Document stores pointers to
            // them, which would dangle if a vector reallocated.
            auto& copy = more_.emplace_back();
            test::SetTimes(copy, 600, 44010.5 + r, 1);
            // 650 nT throughout, above the 500 nT level, which the cover's "100.0 % … 500 nT"
            // lines count on.
            test::AddChannel(copy, "B-Feld", 'B', 0x000000FF, [](int) { return 650.f; });
            copy.FileName = r == 0 ? "/data/kitchen.txt" : "/data/study.txt";
        }
        // Only the second recording has a title. The third is shown by its file name, "study.txt".
        more_[0].Title = JoinCommaText({"Kitchen", "Peak values"});
        more_[0].ViewFrom = 100;
        more_[0].ViewTo = 299;
        // 80 comments at samples 100, 102, …, 258, all inside its view of 100..299.
        for (int i = 0; i < 80; ++i) // enough comments for a second page
            more_[0].Comments.push_back(
                {"C\"Step " + std::to_string(i) + "\"", -1, -1, -1, -1, 100 + 2 * i});
    }

    // The cover is switched on and the recordings are given in order. The two extra ones each show
    // only channel 0, because the visibility copied from the fixture is first cleared.
    ReportDocument Document()
    {
        ReportDocument d;
        d.Cover = true;
        d.Recordings.push_back(Report());
        for (TAufzeichnung& r : more_)
        {
            ReportOptions o = Report();
            o.Graph.Recording = &r;
            // Cleared first because the copied visibility has channel 1 on, which the extra
            // recordings do not have.
            o.Graph.ChannelVisible = {};
            o.Graph.ChannelVisible[0] = true;
            d.Recordings.push_back(o);
        }
        return d;
    }

    std::deque<TAufzeichnung> more_;
};

TEST_F(SeveralRecordings, CoverContentsPageNumbersAndABookmarkPerRecording)
{
    int pages = 0;
    ASSERT_TRUE(WriteReport(Path("all.pdf"), Document(), nullptr, &pages));
    EXPECT_EQ(PdfPages(Path("all.pdf")), pages);
    const QStringList titles = {QStringLiteral("Bedroom – Night of 12 March"),
                                QStringLiteral("Kitchen – Peak values"),
                                QStringLiteral("study.txt")};

    const std::vector<std::pair<QString, int>> outline = PdfOutline(Path("all.pdf"));
    // A "Contents" bookmark on page 1 followed by one bookmark per recording.
    ASSERT_EQ(outline.size(), 4u);
    EXPECT_EQ(outline[0], std::make_pair(QStringLiteral("Contents"), 1));
    const QString cover = PageText(Path("all.pdf"), 1);
    // The layout mode keeps each contents line on one text line, title and page number together,
    // so the regular expression can find them.
    const QString coverLines =
        RunTool("pdftotext",
                {QStringLiteral("-layout"), QStringLiteral("-f"), QStringLiteral("1"),
                 QStringLiteral("-l"), QStringLiteral("1"), Path("all.pdf"), QStringLiteral("-")});
    EXPECT_TRUE(cover.contains(QStringLiteral("Measurement report")));
    EXPECT_TRUE(cover.contains(QStringLiteral("3 recordings")));
    int previous = 1;
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(titles[i].toStdString());
        EXPECT_EQ(outline[size_t(i + 1)].first, titles[i]);
        const int start = outline[size_t(i + 1)].second;
        // Start pages rise strictly from the cover's page 1 on, one recording after another.
        EXPECT_GT(start, previous);
        previous = start;
        EXPECT_TRUE(cover.contains(titles[i]));
        // The contents give the page on which the recording's own pages start.
        EXPECT_TRUE(coverLines.contains(QRegularExpression(QRegularExpression::escape(titles[i]) +
                                                           QStringLiteral(" +%1\\n").arg(start))))
            << coverLines.toStdString();
        // The first page of a recording shows its title, or the part before the dash for joined
        // titles.
        EXPECT_TRUE(PageText(Path("all.pdf"), start)
                        .contains(titles[i].section(QStringLiteral(" – "), 0, 0)));
        // The start page is numbered by its place in the whole file: it does not show the number
        // one lower.
        EXPECT_FALSE(
            PageText(Path("all.pdf"), start).contains(QStringLiteral("Page %1 of").arg(start - 1)));
    }
    // The kitchen's comments run onto more pages; the study, one page long, comes last before
    // the appendix.
    EXPECT_GT(outline[3].second, outline[2].second + 1);
    // The study takes one page and the appendix is the last, so the study starts on the
    // second-to-last page.
    EXPECT_EQ(outline[3].second, pages - 1);
    EXPECT_TRUE(PageText(Path("all.pdf"), pages).contains(QStringLiteral("Appendix")));
    for (int p = 1; p <= pages; ++p)
        EXPECT_TRUE(PageText(Path("all.pdf"), p)
                        .contains(QStringLiteral("Page %1 of %2").arg(p).arg(pages)))
            << p;

    // One line per channel with the highest band reached for more than 1 % of the time: the
    // B channel of the night lies between 20 and 80 nT, its E channel is at or above 10 V/m three
    // quarters of the time, the kitchen and the study stay at 650 nT.
    EXPECT_TRUE(
        cover.contains(QStringLiteral("B-Feld [nT]: 100.0 % of the time at or above 20 nT")));
    EXPECT_TRUE(
        cover.contains(QStringLiteral("E-Feld [V/m]: 75.0 % of the time at or above 10 V/m")));
    // The kitchen and the study each give one such line.
    EXPECT_EQ(cover.count(QStringLiteral("100.0 % of the time at or above 500 nT")), 2);
    EXPECT_TRUE(cover.contains(QStringLiteral("/data/kitchen.txt")));
}

TEST_F(SeveralRecordings, OneRecordingWithoutCoverHasNoBookmarks)
{
    int pages = 0;
    // WriteMeasurementReport writes a single recording with no cover.
    ASSERT_TRUE(WriteMeasurementReport(Path("one.pdf"), Report(), nullptr, &pages));
    EXPECT_TRUE(PdfOutline(Path("one.pdf")).empty());
    EXPECT_FALSE(PageText(Path("one.pdf"), 1).contains(QStringLiteral("Contents")));
    EXPECT_TRUE(PageText(Path("one.pdf"), 1).contains(QStringLiteral("Page 1 of")));
}

class Letterhead : public ExportTest
{
protected:
    // A letterhead with multi-line addresses; each line is expected on its own in the page text.
    ReportHeader Header()
    {
        ReportHeader h;
        h.Company = QStringLiteral("Feldmessung Berger & Söhne");
        h.Address = QStringLiteral("Lindenweg 4\n79098 Freiburg");
        h.Client = QStringLiteral("Familie Özdemir");
        h.ClientAddress = QStringLiteral("Am Bach 3\n79100 Freiburg");
        h.Remark = QStringLiteral("Measured at the request of the client; meter calibrated.");
        return h;
    }

    // The first page as a picture, at 96 pixels to the inch.
    QImage FirstPage(const QString& pdf)
    {
        // pdftoppm renders only page 1 at 96 dpi. -singlefile writes to "page.png" without a page
        // number in the name, so each call overwrites the previous picture.
        RunTool("pdftoppm",
                {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-f"),
                 QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                 QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, Path("page")});
        return QImage(Path("page.png")).convertToFormat(QImage::Format_RGB32);
    }

    // Pixels of about colour c (the PDF may keep a bitmap as a JPEG) in the top right of the
    // page, where the logo goes: above 125 pixels, the margin and the logo's 64.
    static int LogoPixels(const QImage& page, const QColor& c)
    {
        // Counts pixels within 10 of c in each of red, green and blue, over the top 125 rows of
        // the right half of the page.
        int n = 0;
        for (int y = 0; y < 125; ++y)
            for (int x = page.width() / 2; x < page.width(); ++x)
            {
                const QColor p(page.pixel(x, y));
                n += std::abs(p.red() - c.red()) < 10 && std::abs(p.green() - c.green()) < 10 &&
                     std::abs(p.blue() - c.blue()) < 10;
            }
        return n;
    }
};

TEST_F(Letterhead, CompanyClientRemarkAndLogoAboveTheReport)
{
    // A 120×40 green PNG and a 90×30 blue SVG, colours that the rest of the first page does not
    // use.
    QImage png(120, 40, QImage::Format_RGB32);
    png.fill(QColor(0, 128, 0));
    ASSERT_TRUE(png.save(Path("logo.png")));
    QFile svg(Path("logo.svg"));
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    svg.write("<?xml version=\"1.0\"?>\r\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
              "width=\"90\" height=\"30\" viewBox=\"0 0 90 30\">"
              "<rect width=\"90\" height=\"30\" fill=\"#0000ff\"/></svg>\r\n");
    svg.close();
    // An SVG file whatever its name.
    ASSERT_TRUE(QFile::copy(Path("logo.svg"), Path("logo.dat")));

    const struct
    {
        const char* logo;
        QColor colour;
    } cases[] = {{"logo.png", QColor(0, 128, 0)},
                 {"logo.svg", QColor(0, 0, 255)},
                 {"logo.dat", QColor(0, 0, 255)}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.logo);
        ReportDocument d;
        d.Recordings.push_back(Report());
        d.Header = Header();
        d.Header.Logo = Path(c.logo);
        int pages = 0;
        ASSERT_TRUE(WriteReport(Path("head.pdf"), d, nullptr, &pages));
        const QString first = PageText(Path("head.pdf"), 1);
        for (const char* s : {"Feldmessung Berger & Söhne", "Lindenweg 4", "79098 Freiburg",
                              "Client:", "Familie Özdemir", "Am Bach 3",
                              "Remark:", "meter calibrated", "Measurement report", "Bedroom"})
            EXPECT_TRUE(first.contains(QString::fromUtf8(s))) << s;
        // The letterhead comes first, the report's own title after it.
        EXPECT_LT(first.indexOf(QStringLiteral("Familie")),
                  first.indexOf(QStringLiteral("Bedroom")));
        // More than 400 matching pixels show the logo was drawn in the top right, whatever its
        // file type.
        EXPECT_GT(LogoPixels(FirstPage(Path("head.pdf")), c.colour), 400);
    }

    // Without a header the page is the report alone.
    ASSERT_TRUE(WriteMeasurementReport(Path("plain.pdf"), Report()));
    // Without a header no client block is written.
    EXPECT_FALSE(PageText(Path("plain.pdf"), 1).contains(QStringLiteral("Client:")));
    // No blue pixel at all: the blue is found only where the SVG logo is drawn.
    EXPECT_EQ(LogoPixels(FirstPage(Path("plain.pdf")), QColor(0, 0, 255)), 0);
}

TEST_F(Letterhead, ALogoThatCannotBeReadWritesNothing)
{
    QFile broken(Path("broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Starts like a PNG file but is not one. The second case names a file that does not exist.
    broken.write("\x89PNG\r\n\x1a\n not really");
    broken.close();
    for (const char* logo : {"broken.png", "missing.svg"})
    {
        ReportDocument d;
        d.Recordings.push_back(Report());
        d.Header = Header();
        d.Header.Logo = Path(logo);
        QString error;
        EXPECT_FALSE(WriteReport(Path("r.pdf"), d, &error)) << logo;
        // The message begins with a fixed phrase and the logo's full path.
        EXPECT_TRUE(error.startsWith(QStringLiteral("The logo cannot be read: ") + Path(logo)))
            << error.toStdString();
        // A logo that cannot be read stops the whole report before its file is created.
        EXPECT_FALSE(QFile::exists(Path("r.pdf")));
    }
}

} // namespace
} // namespace vurodor
