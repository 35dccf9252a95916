// SPDX-License-Identifier: GPL-3.0-or-later
// The reports as a client reads them: one strip per unit with its own scale and bands, sentences
// whose numbers are the figures, dates in one form, the letterhead and the job flowing onto
// further pages, the technical details in an appendix; and the job file beside the recordings.
// The PDFs are read back through poppler (pdftotext with word boxes, pdftoppm for the colours).
#include "analysis/BandVerdict.h"
#include "analysis/GuidanceBands.h"
#include "analysis/compare/Comparison.h"
#include "core/CommaText.h"
#include "core/DateTime.h"
#include "core/Formats.h"
#include "core/Statistics.h"
#include "core/Units.h"
#include "render/graph/PaintGraph.h"
#include "render/graph/UnitStrips.h"
#include "render/graph/ValueScale.h"
#include "render/report/ComparisonReport.h"
#include "render/report/MeasurementReport.h"
#include "render/report/ReportDates.h"
#include "render/report/ReportHeader.h"
#include "render/report/ReportSentences.h"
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

QString Tool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().data();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString PdfText(const QString& pdf, int page = 0)
{
    QStringList args;
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
             << QString::number(page);
    return Tool(QStringLiteral("pdftotext"), args << pdf << QStringLiteral("-"));
}

int PdfPages(const QString& pdf)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(Tool("pdfinfo", {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// A word of a page as pdftotext places it, in pixels of a page drawn at 96 to the inch.
struct Word
{
    QString Text;
    double Left = 0;
    double Top = 0;
    double Bottom = 0;
};

std::vector<Word> PdfWords(const QString& pdf, int page)
{
    const QString n = QString::number(page);
    const QString xml =
        Tool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), n,
                                           QStringLiteral("-l"), n, pdf, QStringLiteral("-")});
    std::vector<Word> words;
    QXmlStreamReader reader(xml);
    const double scale = 96.0 / 72.0;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement &&
            reader.name() == QLatin1String("word"))
        {
            const auto a = reader.attributes();
            Word w;
            w.Left = a.value(QLatin1String("xMin")).toDouble() * scale;
            w.Top = a.value(QLatin1String("yMin")).toDouble() * scale;
            w.Bottom = a.value(QLatin1String("yMax")).toDouble() * scale;
            w.Text = reader.readElementText();
            words.push_back(w);
        }
    return words;
}

QImage PdfPage(const QString& pdf, int page, const QString& stem)
{
    const QString n = QString::number(page);
    Tool(QStringLiteral("pdftoppm"),
         {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-f"), n, QStringLiteral("-l"),
          n, QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, stem});
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The background colours of the graph's guidance bands, from the lowest band up.
const QColor kBands[4] = {QColor(0xDD, 0xFF, 0xDD), QColor(0xFF, 0xFF, 0xAA),
                          QColor(0xFF, 0xDD, 0xDD), QColor(0xFF, 0xDD, 0xFF)};

int BandOfColour(const QColor& c)
{
    for (int b = 0; b < 4; ++b)
        if (std::abs(c.red() - kBands[b].red()) < 6 &&
            std::abs(c.green() - kBands[b].green()) < 6 &&
            std::abs(c.blue() - kBands[b].blue()) < 6)
            return b;
    return -1;
}

// The share of each band's colour among the band-coloured pixels of a column from top to bottom.
std::array<double, 4> BandShares(const QImage& image, int x, int top, int bottom)
{
    std::array<int, 4> count{};
    int all = 0;
    for (int y = top; y < bottom; ++y)
        if (const int b = BandOfColour(test::Pixel(image, x, y)); b >= 0)
        {
            ++count[size_t(b)];
            ++all;
        }
    std::array<double, 4> shares{};
    for (int b = 0; b < 4; ++b)
        shares[size_t(b)] = all ? double(count[size_t(b)]) / all : 0;
    return shares;
}

// What part of a strip with a scale from 0 to top each band of a unit takes, from the bottom.
std::array<double, 4> ExpectedBands(char unit, double top)
{
    std::array<double, 4> shares{};
    double lower = 0;
    for (int b = 0; b < 4; ++b)
    {
        const double upper = b < 3 ? std::min(GuidanceLevel(unit, b), top) : top;
        shares[size_t(b)] = std::max(0.0, upper - lower) / top;
        lower = std::max(lower, upper);
    }
    return shares;
}

class ClientReport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        language_ = Sprache();
        SetSprache(English);
        ASSERT_TRUE(dir_.isValid());
        // A night of ten-second samples from 22:00: B between 110 and 130 nT, E at 5 V/m,
        // the body voltage between 600 and 700 mV (beyond 500, the magenta of nanotesla, but red
        // in its own bands up to 1000 mV).
        test::SetTimes(rec, 3241, EncodeDateTime(2021, 3, 12, 22), 10);
        test::AddChannel(rec, "B-Feld", 'B', 0x000000FF,
                         [](int i) { return float(120 + 10 * std::sin(i / 30.0)); });
        test::AddChannel(rec, "E-Feld", 'E', 0x00FF0000,
                         [](int i) { return float(5 + 0.5 * std::sin(i / 7.0)); });
        test::AddChannel(rec, "Körperspannung", 'U', 0x0000A000,
                         [](int i) { return float(650 + 50 * std::cos(i / 50.0)); });
        rec.FileName = "/data/night.txt";
        rec.Title = JoinCommaText({"Bedroom", "Night of 12 March"});
        font = QGuiApplication::font();
        font.setPixelSize(12);
    }
    void TearDown() override { SetSprache(language_); }

    QString Path(const QString& name) const { return dir_.filePath(name); }

    ReportOptions Options(const QLocale& locale = QLocale::c()) const
    {
        ReportOptions o;
        o.Graph.Recording = const_cast<TAufzeichnung*>(&rec);
        for (int i = 0; i < 3; ++i)
            o.Graph.ChannelVisible[size_t(i)] = true;
        o.Graph.Locale = locale;
        o.Font = font;
        o.StatsColumns = 1000;
        return o;
    }

    TAufzeichnung rec;
    QFont font;

private:
    QTemporaryDir dir_;
    int language_ = English;
};

TEST_F(ClientReport, EachUnitHasAStripWithItsOwnScaleAndOnlyItsOwnBands)
{
    GraphInput in = Options().Graph;
    in.UnitStrips = true;
    makestats(rec, in.ChannelVisible, false, 800);
    GraphResult result;
    const QImage image = RenderGraphImage(QSize(800, 640), in, font, &result);
    ASSERT_EQ(result.Strips.size(), 3u);
    EXPECT_EQ(result.StripUnits, (std::vector<std::string>{"nT", "V/m", "mV"}));
    const char units[] = {'B', 'E', 'U'};
    for (size_t s = 0; s < 3; ++s)
    {
        SCOPED_TRACE(result.StripUnits[s]);
        const QRect strip = result.Strips[s];
        const TKanal& k = rec.Channel(int(s));
        const std::array<double, 4> expected = ExpectedBands(units[s], RoundScaleTop(k.MaxValue));
        // A column away from the labels at both edges; its curve crosses it at a few pixels.
        const std::array<double, 4> seen =
            BandShares(image, strip.left() + strip.width() / 3, strip.top() + 1, strip.bottom());
        for (int b = 0; b < 4; ++b)
            EXPECT_NEAR(seen[size_t(b)], expected[size_t(b)], 0.04) << "band " << b;
    }
    // The strips lie one under the other, apart, with the reference channel's scale kept for the
    // window (the first shown channel without a selection).
    EXPECT_LT(result.Strips[0].bottom(), result.Strips[1].top());
    EXPECT_LT(result.Strips[1].bottom(), result.Strips[2].top());
    EXPECT_EQ(result.Plot, result.Strips[0]);
    EXPECT_EQ(result.YTop, RoundScaleTop(rec.Channel(0).MaxValue));

    // The selected channel's strip takes the manual top; the others keep their own.
    in.SelectedChannel = 2;
    in.ManualTop = 2000;
    const QImage manual = RenderGraphImage(QSize(800, 640), in, font, &result);
    EXPECT_EQ(result.Plot, result.Strips[2]);
    EXPECT_EQ(result.YTop, 2000);
    const QRect mv = result.Strips[2];
    const std::array<double, 4> seen =
        BandShares(manual, mv.left() + mv.width() / 3, mv.top() + 1, mv.bottom());
    EXPECT_NEAR(seen[2], ExpectedBands('U', 2000)[2], 0.04);
}

TEST_F(ClientReport, TheReportsGraphHasAStripPerUnitWithItsUnitAndItsBands)
{
    const QString pdf = Path(QStringLiteral("strips.pdf"));
    ASSERT_TRUE(WriteMeasurementReport(pdf, Options()));
    // The strips' captions stand at the graph's left edge, where nothing else begins.
    std::vector<Word> captions;
    for (const Word& w : PdfWords(pdf, 1))
        if (w.Left < 66 && (w.Text == QLatin1String("nT") || w.Text == QLatin1String("V/m") ||
                            w.Text == QLatin1String("mV")))
            captions.push_back(w);
    ASSERT_EQ(captions.size(), 3u);
    EXPECT_EQ(captions[0].Text, QStringLiteral("nT"));
    EXPECT_EQ(captions[1].Text, QStringLiteral("V/m"));
    EXPECT_EQ(captions[2].Text, QStringLiteral("mV"));
    // Each strip's column of bands shows its own unit's levels on its own scale: the body voltage
    // (red from 100 to 1000 mV) never in the bands of nanotesla (magenta from 500). The strips are
    // as high as one another; each begins where its caption's box does.
    const QImage page = PdfPage(pdf, 1, Path(QStringLiteral("strips")));
    const char units[] = {'B', 'E', 'U'};
    const int height = int(captions[1].Top - captions[0].Top) - 8;
    for (size_t s = 0; s < 3; ++s)
    {
        SCOPED_TRACE(captions[s].Text.toStdString());
        const int top = int(captions[s].Top);
        const std::array<double, 4> seen =
            BandShares(page, int(captions[s].Left) + 120, top, top + height);
        const std::array<double, 4> expected =
            ExpectedBands(units[s], RoundScaleTop(rec.Channel(int(s)).MaxValue));
        for (int b = 0; b < 4; ++b)
            EXPECT_NEAR(seen[size_t(b)], expected[size_t(b)], 0.05) << "band " << b;
    }
}

TEST_F(ClientReport, TheSentencesSayWhatTheFiguresSay)
{
    const QString pdf = Path(QStringLiteral("sentences.pdf"));
    ASSERT_TRUE(WriteMeasurementReport(pdf, Options()));
    const QString first = PdfText(pdf, 1).simplified();
    for (int i = 0; i < 3; ++i)
    {
        const TKanal& k = rec.Channel(i);
        SCOPED_TRACE(k.Name);
        const auto shares = GuidanceBandShares(k, rec.ViewFrom, rec.ViewTo);
        ASSERT_TRUE(shares);
        const int band = HighestBandReached(*shares);
        const QString unit = QString::fromStdString(k.UnitText);
        const QRegularExpression sentence(
            QRegularExpression::escape(QString::fromStdString(k.Name)) +
            QStringLiteral(": ([0-9.]+) % of the time (at or above|below) ([0-9.]+) ") + unit +
            QStringLiteral(", on average ([0-9.]+) ") + unit +
            QStringLiteral(", at most ([0-9.]+) ") + unit + QStringLiteral(" at (\\d\\d:\\d\\d)"));
        const QRegularExpressionMatch m = sentence.match(first);
        ASSERT_TRUE(m.hasMatch()) << first.toStdString();
        const double share = band == 0 ? (*shares)[0] : ShareAtOrAbove(*shares, band);
        const double level = GuidanceLevel(k.UnitCode, std::max(band - 1, 0));
        EXPECT_DOUBLE_EQ(m.captured(1).toDouble(), std::round(share * 10) / 10);
        EXPECT_EQ(m.captured(2),
                  band == 0 ? QStringLiteral("below") : QStringLiteral("at or above"));
        EXPECT_DOUBLE_EQ(m.captured(3).toDouble(), level);
        EXPECT_EQ(m.captured(4), QString::fromStdString(FormatFixed(k.MeanValue, 1, '.')));
        EXPECT_EQ(m.captured(5), QString::fromStdString(FormatFixed(k.MaxValue, 1, '.')));
        // The time of the first sample at the maximum.
        int at = 0;
        while (double(k.Samples[size_t(at)]) != k.MaxValue)
            ++at;
        const DateTimeFields f = DecodeDateTime(rec.Times[size_t(at)]);
        EXPECT_EQ(m.captured(6), QStringLiteral("%1:%2")
                                     .arg(f.hour, 2, 10, QLatin1Char('0'))
                                     .arg(f.minute, 2, 10, QLatin1Char('0')));
    }
}

TEST(ReportDates, TheLanguagesDateWithFourDigitsAndTheTimeIn24Hours)
{
    const int language = Sprache();
    const double t = EncodeDateTime(2021, 3, 12, 22, 5, 9);
    const struct
    {
        int language;
        const char* numbers;
        const char* text;
    } cases[] = {
        {German, "de_DE", "12.03.2021 22:05:09"},
        {English, "en_US", "3/12/2021 22:05:09"},
        {English, "en_GB", "12/03/2021 22:05:09"},
        // Numbers in another language than the texts: the date is the texts' language's.
        {English, "C", "3/12/2021 22:05:09"},
        {English, "de_DE", "3/12/2021 22:05:09"},
        {French, "fr_FR", "12/03/2021 22:05:09"},
        {Spanish, "es_ES", "12/3/2021 22:05:09"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.numbers) + " " + LanguageCode(c.language));
        SetSprache(c.language);
        const QLocale dates = ReportDateLocale(QLocale(QString::fromLatin1(c.numbers)));
        EXPECT_EQ(ReportDateTimeText(t, dates), QString::fromUtf8(c.text));
    }
    SetSprache(language);
}

TEST(ReportDates, ShiftsInDaysHoursAndMinutes)
{
    const int language = Sprache();
    SetSprache(German);
    const struct
    {
        double seconds;
        const char* text;
    } cases[] = {
        {-604800, "B um 7 Tage früher gelegt"},
        {86400 + 7200 + 1800, "B um 1 Tag 2 Stunden 30 Minuten später gelegt"},
        {-3600, "B um 1 Stunde früher gelegt"},
        {90.5, "B um 1 Minute 30,5 Sekunden später gelegt"},
        {1, "B um 1 Sekunde später gelegt"},
        {0, "B nicht verschoben"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShiftText(c.seconds, ','), QString::fromUtf8(c.text)) << c.seconds;
    SetSprache(language);
}

TEST_F(ClientReport, DatesAndTimesInOneFormEverywhere)
{
    rec.Comments.push_back({"CHeizung", -1, -1, -1, -1, 200});
    for (const auto& [lang, numbers, pattern] :
         {std::tuple{German, "de_DE", "\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d"},
          std::tuple{English, "en_US", "\\d{1,2}/\\d{1,2}/\\d{4} \\d\\d:\\d\\d:\\d\\d"}})
    {
        SCOPED_TRACE(numbers);
        SetSprache(lang);
        ReportDocument d;
        d.Recordings.push_back(Options(QLocale(QString::fromLatin1(numbers))));
        d.Date = QDate(2024, 5, 6);
        const QString pdf = Path(QStringLiteral("dates.pdf"));
        ASSERT_TRUE(WriteReport(pdf, d));
        const QString text = PdfText(pdf);
        // The time range, the comment's time, and the start and end of each channel's one period
        // above its level (every sample of the night lies above it), all in the one form.
        const QRegularExpression stamp{QString::fromLatin1(pattern)};
        EXPECT_EQ(text.count(stamp), 2 + 1 + 3 * 2) << text.toStdString();
        EXPECT_TRUE(text.contains(ReportDateText(
            QDate(2024, 5, 6), ReportDateLocale(QLocale(QString::fromLatin1(numbers))))));
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\b(AM|PM)\\b"))));
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\d/\\d\\d \\d"))));
    }
}

TEST_F(ClientReport, FiguresTheStatisticsLeaveUndefinedAreADash)
{
    const QString dash = QString::fromUtf8("—");
    const QString varied = Path(QStringLiteral("varied.pdf"));
    ASSERT_TRUE(WriteMeasurementReport(varied, Options()));
    EXPECT_EQ(PdfText(varied).count(dash), 0);
    // A channel that never moves: minimum, maximum and mean, but no spread, no percentile and no
    // edges, where the panel would show what an earlier range left; and no histogram to draw.
    test::AddChannel(rec, "Flat", 'B', 0x00808080, [](int) { return 50.f; });
    ReportOptions o = Options();
    o.Graph.ChannelVisible[3] = true;
    const QString flat = Path(QStringLiteral("flat.pdf"));
    ASSERT_TRUE(WriteMeasurementReport(flat, o));
    const QString text = PdfText(flat);
    EXPECT_EQ(text.count(dash), 3 + 1) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("50.00 nT"))) << text.toStdString();
}

TEST_F(ClientReport, TheTechnicalDetailsAreInTheAppendixAndTheSampleIntervalOnPageOne)
{
    int pages = 0;
    const QString pdf = Path(QStringLiteral("appendix.pdf"));
    ASSERT_TRUE(WriteMeasurementReport(pdf, Options(), nullptr, &pages));
    const QString first = PdfText(pdf, 1);
    EXPECT_TRUE(first.contains(QStringLiteral("Sample interval:")));
    EXPECT_TRUE(first.contains(QStringLiteral("10 seconds")));
    EXPECT_TRUE(first.contains(QStringLiteral("Report date:")));
    for (const char* technical : {"3241 (0 … 3240)", "Absolute threshold", "Threshold"})
        EXPECT_FALSE(PdfText(pdf, 1).contains(QString::fromUtf8(technical))) << technical;
    const QString last = PdfText(pdf, pages);
    EXPECT_TRUE(last.contains(QStringLiteral("Appendix: technical details")));
    EXPECT_TRUE(last.contains(QStringLiteral("3241 (0 … 3240)")));
    for (int i = 0; i < 3; ++i)
    {
        const TKanal& k = rec.Channel(i);
        EXPECT_TRUE(last.contains(
            QString::fromStdString(FormatStatValue(k.Params.EdgeThreshold, k.UnitText, '.'))))
            << k.Name;
    }
    // The histograms have axes: the share of the samples up the left of each column's block,
    // at least 0 and one step above it for each channel.
    int axisLabels = 0;
    for (int page = 1; page <= pages; ++page)
    {
        const std::vector<Word> words = PdfWords(pdf, page);
        for (size_t i = 1; i < words.size(); ++i)
        {
            const double x = words[i - 1].Left;
            const bool nearColumn = x < 57 + 40 || (x > 57 + 340 && x < 57 + 340 + 56);
            axisLabels +=
                words[i].Text == QLatin1String("%") && nearColumn &&
                words[i - 1].Text.contains(QRegularExpression(QStringLiteral("^[0-9.]+$")));
        }
    }
    EXPECT_GE(axisLabels, 2 * 3);
}

// A long letterhead and remark run on over further pages, every line of them read back, and the
// File and Time range of every recording after them.
TEST_F(ClientReport, ALongLetterheadFlowsOntoFurtherPagesWithNothingCut)
{
    std::deque<TAufzeichnung> more(2);
    ReportDocument d;
    d.Cover = true;
    d.Recordings.push_back(Options());
    for (size_t r = 0; r < more.size(); ++r)
    {
        test::SetTimes(more[r], 600, EncodeDateTime(2021, 4, 1 + int(r), 8), 1);
        test::AddChannel(more[r], "B-Feld", 'B', 0x000000FF, [](int i) { return float(i % 50); });
        more[r].FileName = "/data/room" + std::to_string(r) + ".txt";
        ReportOptions o = Options();
        o.Graph.Recording = &more[r];
        o.Graph.ChannelVisible = {};
        o.Graph.ChannelVisible[0] = true;
        d.Recordings.push_back(o);
    }
    QStringList address;
    for (int i = 1; i <= 30; ++i)
        address << QStringLiteral("Address line %1").arg(i);
    QStringList remark;
    for (int i = 1; i <= 200; ++i)
        remark << QStringLiteral("Remark line %1 of the customer's wishes").arg(i);
    d.Header.Company = QStringLiteral("Feldmessung Berger");
    d.Header.Address = address.join('\n');
    d.Header.Client = QStringLiteral("Familie Özdemir");
    d.Header.Remark = remark.join('\n');
    for (const bool cover : {false, true})
    {
        SCOPED_TRACE(cover ? "with cover" : "one recording");
        ReportDocument doc = d;
        doc.Cover = cover;
        if (!cover)
            doc.Recordings.resize(1);
        const QString pdf = Path(QStringLiteral("long.pdf"));
        int pages = 0;
        ASSERT_TRUE(WriteReport(pdf, doc, nullptr, &pages));
        EXPECT_EQ(PdfPages(pdf), pages);
        const QString text = PdfText(pdf);
        int at = 0;
        for (const QStringList* lines : {&address, &remark})
            for (const QString& line : *lines)
            {
                const int found =
                    int(text.indexOf(QRegularExpression(QRegularExpression::escape(line) +
                                                        QStringLiteral("(?!\\d)")),
                                     at));
                ASSERT_GE(found, 0) << line.toStdString();
                at = found;
            }
        for (const ReportOptions& o : doc.Recordings)
        {
            const QString file = QString::fromStdString(o.Graph.Recording->FileName);
            EXPECT_GE(text.indexOf(QStringLiteral("File:"), at), 0);
            EXPECT_GE(text.indexOf(file, at), 0) << file.toStdString();
            EXPECT_GE(text.indexOf(QStringLiteral("Time range:"), at), 0);
        }
        if (cover)
        {
            EXPECT_GT(text.indexOf(QStringLiteral("3 recordings")), at);
            EXPECT_GT(text.indexOf(QStringLiteral("Contents")), at);
        }
    }
}

TEST(ReportHeaderFiles, TooLargeFilesAreRefusedUnread)
{
    QTemporaryDir dir;
    const QString json = dir.filePath(QStringLiteral("header.json"));
    // Exactly the limit is read; a byte more is not.
    const QByteArray start = "{\"remark\": \"";
    const QByteArray end = "\"}";
    QByteArray bytes =
        start + QByteArray(int(kHeaderFileLimit) - start.size() - end.size(), 'x') + end;
    for (const bool over : {false, true})
    {
        QFile f(json);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(over ? bytes.insert(start.size(), 'y') : bytes);
        f.close();
        ReportHeader h;
        QString why;
        EXPECT_EQ(ReadReportHeader(json, h, &why), !over) << why.toStdString();
        EXPECT_EQ(why.contains(QStringLiteral("larger than 1 MB")), over) << why.toStdString();
    }
    // A logo beyond 20 MB is not even looked at (a sparse file: nothing is written to disk).
    const QString logo = dir.filePath(QStringLiteral("logo.png"));
    QFile f(logo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(kLogoFileLimit + 1));
    f.close();
    ReportLogo l;
    QString why;
    EXPECT_FALSE(l.Load(logo, &why));
    EXPECT_TRUE(why.contains(QStringLiteral("larger than 20 MB"))) << why.toStdString();
}

TEST(ReportHeaderFiles, TheJobFileHoldsTheJobAndNothingElse)
{
    QTemporaryDir dir;
    EXPECT_EQ(JobFileOf(dir.filePath(QStringLiteral("night.txt"))),
              dir.filePath(QStringLiteral("vurodor-job.json")));
    ReportHeader job;
    job.Company = QStringLiteral("not of the job");
    job.Client = QStringLiteral("Familie Berger");
    job.ClientAddress = QStringLiteral("Am Mühlbach 3\n79100 Freiburg");
    job.Site = QStringLiteral("Schlafzimmer");
    job.Instrument = QStringLiteral("ZUV-3");
    job.SerialNumber = QStringLiteral("12345");
    job.CalibrationDate = QStringLiteral("2021-02-01");
    job.Operator = QStringLiteral("A. Feldner");
    const QString path = dir.filePath(QStringLiteral("vurodor-job.json"));
    QString why;
    ASSERT_TRUE(WriteReportJob(path, job, &why)) << why.toStdString();
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_FALSE(bytes.contains("company"));
    EXPECT_FALSE(bytes.contains("remark")); // empty fields are left out

    // Read into a header, the letterhead stays and the job is the file's.
    ReportHeader back;
    back.Company = QStringLiteral("Messbüro");
    back.Remark = QStringLiteral("of another job");
    ASSERT_TRUE(ReadReportJob(path, back, &why)) << why.toStdString();
    EXPECT_EQ(back.Company, QStringLiteral("Messbüro"));
    ReportHeader expected = job;
    expected.Company = back.Company;
    EXPECT_EQ(back, expected);

    // The letterhead's keys belong to the user's settings, not to a job; dates are dates.
    const struct
    {
        const char* json;
        const char* why;
    } refused[] = {
        {"{\"company\": \"Feldner\"}", "unknown key \"company\""},
        {"{\"calibration_date\": \"1.2.2021\"}", "not a date"},
        {"{\"client\": 3}", "is not a text"},
    };
    for (const auto& r : refused)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(r.json);
        f.close();
        ReportHeader h;
        EXPECT_FALSE(ReadReportJob(path, h, &why)) << r.json;
        EXPECT_TRUE(why.contains(QString::fromUtf8(r.why))) << why.toStdString();
    }
    // The header file takes both.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\"company\": \"Feldner\", \"site\": \"Küche\", \"operator\": \"A. F.\"}");
    f.close();
    ReportHeader h;
    ASSERT_TRUE(ReadReportHeader(path, h, &why)) << why.toStdString();
    EXPECT_EQ(h.Site, QStringLiteral("Küche"));
    EXPECT_TRUE(h.HasJob());
}

TEST_F(ClientReport, TheJobStandsUnderTheLetterhead)
{
    ReportDocument d;
    d.Recordings.push_back(Options());
    d.Header.Company = QStringLiteral("Messbüro Feldner");
    d.Header.Client = QStringLiteral("Familie Berger");
    d.Header.Site = QStringLiteral("Schlafzimmer, Bett");
    d.Header.Instrument = QStringLiteral("ZUV-3");
    d.Header.SerialNumber = QStringLiteral("12345");
    d.Header.CalibrationDate = QStringLiteral("2021-02-01");
    d.Header.Operator = QStringLiteral("A. Feldner");
    const QString pdf = Path(QStringLiteral("job.pdf"));
    ASSERT_TRUE(WriteReport(pdf, d));
    const QString first =
        Tool(QStringLiteral("pdftotext"),
             {QStringLiteral("-layout"), QStringLiteral("-f"), QStringLiteral("1"),
              QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")})
            .simplified();
    for (const char* s : {"Client: Familie Berger", "Site: Schlafzimmer, Bett",
                          "Instrument: ZUV-3, Serial number 12345", "Calibrated on: 2/1/2021",
                          "Measured by: A. Feldner"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(s))) << s << "\n" << first.toStdString();
    EXPECT_LT(first.indexOf(QStringLiteral("Measured by")),
              first.indexOf(QStringLiteral("Bedroom")));
}

// Two nights a week apart: the comparison report with the letterhead, its sentence's numbers
// those of its tables, and A and B of a pair on one scale.
TEST_F(ClientReport, TheComparisonReportSaysWhatChangedOnOneScale)
{
    TAufzeichnung after;
    test::SetTimes(after, 3241, EncodeDateTime(2021, 3, 19, 22), 10);
    test::AddChannel(after, "B-Feld", 'B', 0x000000FF,
                     [](int i) { return float(17 + 3 * std::sin(i / 30.0)); });
    after.FileName = "/data/after.txt";
    after.Title = JoinCommaText({"Bedroom", "After"});
    const Comparison c = CompareRecordings(rec, after, {});
    ASSERT_EQ(c.WholeFigures.size(), 1u);
    ASSERT_TRUE(c.Common);
    ComparisonReportOptions o;
    o.A = &rec;
    o.B = &after;
    o.Result = &c;
    o.Font = font;
    o.Locale = QLocale::c();
    o.Header.Company = QStringLiteral("Messbüro Feldner");
    o.Header.Client = QStringLiteral("Familie Berger");
    const QString pdf = Path(QStringLiteral("compare.pdf"));
    ASSERT_TRUE(WriteComparisonReport(pdf, o));
    const QString text = PdfText(pdf).simplified();
    for (const char* s :
         {"Messbüro Feldner", "Client: Familie Berger", "B moved 7 days earlier", "Report date:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;

    const PairFigures& p = c.CommonFigures[0];
    const QRegularExpression sentence(QStringLiteral(
        "B-Feld: mean fell from ([0-9.]+) nT to ([0-9.]+) nT \\(−(\\d+) %\\); time at or above "
        "([0-9.]+) nT from ([0-9.]+) % to ([0-9.]+) %\\."));
    const QRegularExpressionMatch m = sentence.match(text);
    ASSERT_TRUE(m.hasMatch()) << text.toStdString();
    EXPECT_EQ(m.captured(1), QString::fromStdString(FormatFixed(*p.A.Mean, 1, '.')));
    EXPECT_EQ(m.captured(2), QString::fromStdString(FormatFixed(*p.B.Mean, 1, '.')));
    EXPECT_EQ(m.captured(3).toInt(), -int(std::nearbyint(*ChangeOf(p.A.Mean, p.B.Mean).PerCent)));
    const int band = std::max(HighestBandReached(*p.A.Bands), HighestBandReached(*p.B.Bands));
    EXPECT_DOUBLE_EQ(m.captured(4).toDouble(), GuidanceLevel('B', band - 1));
    EXPECT_NEAR(m.captured(5).toDouble(), ShareAtOrAbove(*p.A.Bands, band), 0.05);
    EXPECT_NEAR(m.captured(6).toDouble(), ShareAtOrAbove(*p.B.Bands, band), 0.05);
    // The periods above the level whole, their start and end with date and time: nothing cut.
    EXPECT_FALSE(text.contains(QChar(0x2026))) << text.toStdString();
    EXPECT_GE(text.count(QRegularExpression(QStringLiteral("\\d{4} \\d\\d:\\d\\d:\\d\\d"))), 4)
        << text.toStdString();
    // And the same numbers in the table of the common span.
    EXPECT_TRUE(text.contains(QString::fromStdString(FormatStatValue(*p.A.Mean, "nT", '.'))));
    EXPECT_TRUE(text.contains(QString::fromStdString(FormatStatValue(*p.B.Mean, "nT", '.'))));

    // The value labels of A's strip and of B's are the same: one scale for both.
    std::vector<Word> words;
    for (int page = 1; page <= PdfPages(pdf); ++page)
        for (const Word& w : PdfWords(pdf, page))
            words.push_back(w);
    // The numbers at the graph's left edge under a strip's caption ("A (before), nT"), up to the
    // next word at that edge that is no number.
    auto labelsUnder = [&words](const QString& side)
    {
        QStringList labels;
        size_t i = 0;
        while (i + 1 < words.size() &&
               !(words[i].Left < 66 && words[i].Text == side && words[i + 1].Text.endsWith(',')))
            ++i;
        EXPECT_LT(i + 1, words.size()) << side.toStdString();
        for (i += 2; i < words.size(); ++i)
        {
            if (words[i].Left >= 66)
                continue;
            if (!words[i].Text.contains(QRegularExpression(QStringLiteral("^\\d+$"))))
                break;
            labels << words[i].Text;
        }
        return labels;
    };
    const QStringList a = labelsUnder(QStringLiteral("A"));
    EXPECT_GE(a.size(), 2);
    EXPECT_EQ(a, labelsUnder(QStringLiteral("B")));
}

} // namespace
} // namespace vurodor
