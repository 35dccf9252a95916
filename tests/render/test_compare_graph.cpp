// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison's pictures: the overlaid graph on the aligned axis (its curves from the caches'
// summaries the same as from the samples), the band-share bar, and the texts of the table.
#include "analysis/compare/Comparison.h"
#include "analysis/compare/StatsCache.h"
#include "core/DateTime.h"
#include "render/compare/BandShareBar.h"
#include "render/compare/CompareGraph.h"
#include "render/compare/FigureTexts.h"
#include "render/graph/ValueScale.h"
#include "text/Texte.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <random>

namespace vurodor
{
namespace
{

// count samples a second apart from start: noise on levels that switch, a NaN now and then.
std::unique_ptr<TAufzeichnung> Recording(double start, int count, uint32_t seed, float level)
{
    auto rec = std::make_unique<TAufzeichnung>();
    for (int i = 0; i < count; ++i)
        rec->Times.push_back(start + i / kSecondsPerDay);
    std::mt19937 random(seed);
    std::normal_distribution<float> noise(0, 1);
    auto k = std::make_unique<TKanal>("B-Feld", 'B');
    k->Color = 0x000000FF;
    for (int i = 0; i < count; ++i)
    {
        float v = level * ((i / 3000) % 2 ? 1.0f : 0.4f) * (1 + 0.2f * noise(random));
        if (i % 997 == 500)
            v = std::nanf("");
        k->Samples.push_back(v);
    }
    k->SampleFlags.assign(k->Samples.size(), 0);
    for (int i = 5000; i < 5100; ++i)
        k->SampleFlags[size_t(i)] = 1;
    rec->Channels.push_back(std::move(k));
    rec->ViewFrom = 0;
    rec->ViewTo = count - 1;
    return rec;
}

struct Pictured
{
    std::unique_ptr<TAufzeichnung> A = Recording(EncodeDateTime(2021, 3, 12, 22), 20000, 1, 100);
    // A week later and 40 minutes on: by clock time B begins 40 minutes into A.
    std::unique_ptr<TAufzeichnung> B = Recording(EncodeDateTime(2021, 3, 19, 22, 40), 20000, 2, 60);
    std::vector<StatsCache> CachesA = std::vector<StatsCache>(1);
    std::vector<StatsCache> CachesB = std::vector<StatsCache>(1);
    AlignedOffsets Offsets = AlignOffsets(A->Times, B->Times, {});

    CompareGraphInput Input(const TimeSpan& view, bool summaries)
    {
        const std::vector<PairFigures> figures =
            FiguresOverSpan(*A, *B, {{0, 0}}, Offsets, view, 800, CachesA, CachesB);
        CompareGraphInput in;
        in.A = A.get();
        in.B = B.get();
        in.Offsets = Offsets;
        in.View = view;
        in.Pairs = {{{0, 0},
                     summaries ? &CachesA[0].Summary() : nullptr,
                     summaries ? &CachesB[0].Summary() : nullptr}};
        in.YTop = CompareScaleTop(figures);
        in.Locale = QLocale::c();
        in.NameA = QStringLiteral("vorher");
        in.NameB = QStringLiteral("nachher");
        return in;
    }
};

QImage Paint(const CompareGraphInput& in, QSize size = QSize(800, 400))
{
    QFont font;
    font.setPixelSize(12);
    return RenderCompareGraph(size, in, font);
}

int Columns(const QImage& image, QRgb colour, int& first, int& last)
{
    first = image.width();
    last = -1;
    int count = 0;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) == colour)
            {
                first = std::min(first, x);
                last = std::max(last, x);
                ++count;
                break;
            }
    return count;
}

TEST(CompareGraph, CurvesFromTheCachesSummariesAreThoseOfTheSamples)
{
    Pictured p;
    const TimeSpan all = *UnionSpan(p.A->Times, p.B->Times, p.Offsets);
    const TimeSpan views[] = {all,
                              *CommonSpan(p.A->Times, p.B->Times, p.Offsets),
                              {all.From + 0.01, all.From + 0.02}, // 864 s: sparse, widened
                              {all.From + 0.1, all.From + 0.1003}};
    for (const TimeSpan& view : views)
    {
        const CompareGraphInput fast = p.Input(view, true);
        const QImage summarised = Paint(fast);
        const QImage walked = Paint(p.Input(view, false));
        EXPECT_TRUE(summarised == walked) << view.From << " " << view.To;
    }
    // The wide views did read the summaries.
    const TimeSpan common = *CommonSpan(p.A->Times, p.B->Times, p.Offsets);
    const CompareGraphInput in = p.Input(common, true);
    const SampleRange drawnA = DrawnSamples(p.A->Times, p.Offsets.A, common, 800);
    EXPECT_TRUE(p.CachesA[0].Summary().Covers(p.A->Channel(0).Samples, p.A->Channel(0).SampleFlags,
                                              drawnA.From, drawnA.To));
}

TEST(CompareGraph, BLiesOnTheAlignedAxisLighterAndDashed)
{
    Pictured p;
    // A's span: 20000 s; B starts 2400 s in, by clock time.
    const TimeSpan view = *RecordingSpan(p.A->Times, p.Offsets.A);
    const QImage image = Paint(p.Input(view, true));
    int firstA = 0, lastA = 0, firstB = 0, lastB = 0;
    EXPECT_GT(Columns(image, qRgb(255, 0, 0), firstA, lastA), 700);
    EXPECT_GT(Columns(image, qRgb(255, 127, 127), firstB, lastB), 600);
    EXPECT_LE(firstA, 2);
    EXPECT_GE(lastA, 797);
    // B's first sample lies 2400 of the 19999 seconds in (the legend's line lies further right).
    EXPECT_NEAR(firstB, 2400.0 / 19999 * 800, 2);
    EXPECT_EQ(AfterTint(QColor(255, 0, 0)), QColor(255, 127, 127));
    EXPECT_EQ(AfterTint(QColor(0, 0, 0)), QColor(127, 127, 127));
}

TEST(CompareGraph, NothingToShowIsACross)
{
    Pictured p;
    CompareGraphInput in = p.Input(*RecordingSpan(p.A->Times, p.Offsets.A), true);
    const QImage drawn = Paint(in);
    CompareGraphInput noPairs = in;
    noPairs.Pairs.clear();
    CompareGraphInput noTime = in;
    noTime.View = {in.View.From, in.View.From};
    for (const CompareGraphInput* empty : {&noPairs, &noTime})
    {
        const QImage cross = Paint(*empty, QSize(101, 101));
        EXPECT_EQ(cross.pixel(50, 50), qRgb(0, 0, 0));
        EXPECT_EQ(cross.pixel(50, 20), qRgb(255, 255, 255));
        EXPECT_EQ(cross.pixel(20, 20), qRgb(0, 0, 0));
    }
    EXPECT_NE(drawn.pixel(20, 20), qRgb(0, 0, 0));
}

// The background colours of the graph's guidance bands, from the lowest band up.
const QRgb kBands[4] = {qRgb(0xDD, 0xFF, 0xDD), qRgb(0xFF, 0xFF, 0xAA), qRgb(0xFF, 0xDD, 0xDD),
                        qRgb(0xFF, 0xDD, 0xFF)};

// How many pixels of each band's colour a column holds between top and bottom.
std::array<int, 4> BandPixels(const QImage& image, int x, int top, int bottom)
{
    std::array<int, 4> n{};
    for (int y = top; y < bottom; ++y)
        for (int b = 0; b < 4; ++b)
            n[size_t(b)] += image.pixel(x, y) == kBands[b];
    return n;
}

TEST(CompareGraph, StripsPerUnitWithAAndBOnOneScale)
{
    Pictured p;
    // A second pair in V/m where B lies far above A: its strip's scale is set by B.
    for (auto* rec : {p.A.get(), p.B.get()})
    {
        const float level = rec == p.A.get() ? 4.f : 35.f;
        auto k = std::make_unique<TKanal>("E-Feld", 'E');
        k->Color = 0x00FF0000;
        k->Samples.assign(rec->Times.size(), level);
        k->SampleFlags.assign(rec->Times.size(), 0);
        rec->Channels.push_back(std::move(k));
    }
    p.CachesA.resize(2);
    p.CachesB.resize(2);
    const TimeSpan view = *CommonSpan(p.A->Times, p.B->Times, p.Offsets);
    const std::vector<PairFigures> figures =
        FiguresOverSpan(*p.A, *p.B, {{0, 0}, {1, 1}}, p.Offsets, view, 800, p.CachesA, p.CachesB);
    CompareGraphInput in = p.Input(view, true);
    in.Pairs = {{{0, 0}, nullptr, nullptr, LargestValue(figures[0])},
                {{1, 1}, nullptr, nullptr, LargestValue(figures[1])}};
    in.UnitStrips = true;
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    CompareGraphResult result;
    {
        QPainter painter(&image);
        QFont font;
        font.setPixelSize(12);
        painter.setFont(font);
        result = PaintCompareGraph(painter, image.rect(), in);
    }
    ASSERT_EQ(result.Plots.size(), 2u);
    // V/m: levels 0.3, 1.5 and 10 on a scale to 50 (B's 35): a fifth of the strip below 10 V/m.
    const QRect volts = result.Plots[1];
    EXPECT_EQ(RoundScaleTop(LargestValue(figures[1])), 50);
    const std::array<int, 4> n =
        BandPixels(image, volts.left() + volts.width() / 3, volts.top(), volts.bottom());
    const int all = n[0] + n[1] + n[2] + n[3];
    ASSERT_GT(all, volts.height() / 2);
    EXPECT_NEAR(double(n[3]) / all, 40.0 / 50, 0.05);
    EXPECT_NEAR(double(n[2]) / all, 8.5 / 50, 0.05);
    // Legends keep clear of the value labels in every strip.
    for (const QRect& legend : result.Legends)
        for (const QRect& label : result.ValueLabels)
            EXPECT_FALSE(legend.intersects(label));
}

TEST(CompareGraph, WithoutAPairItSaysWhatToDo)
{
    Pictured p;
    CompareGraphInput in = p.Input(*RecordingSpan(p.A->Times, p.Offsets.A), true);
    in.Pairs.clear();
    in.EmptyText = QStringLiteral("No pair ticked: tick the channels in the table.");
    const QImage image = Paint(in, QSize(401, 201));
    // No cross through the middle, and text there.
    EXPECT_EQ(image.pixel(20, 10), qRgb(255, 255, 255));
    int dark = 0;
    for (int y = 80; y < 120; ++y)
        for (int x = 0; x < 401; ++x)
            dark += qGray(image.pixel(x, y)) < 160;
    EXPECT_GT(dark, 50);
}

TEST(CompareGraph, TheLegendKeepsClearOfTheValueLabels)
{
    Pictured p;
    QImage image(800, 400, QImage::Format_RGB32);
    QPainter painter(&image);
    QFont font;
    font.setPixelSize(12);
    painter.setFont(font);
    const CompareGraphResult result =
        PaintCompareGraph(painter, image.rect(), p.Input(*RecordingSpan(p.A->Times, p.Offsets.A), true));
    ASSERT_EQ(result.Legends.size(), 1u);
    ASSERT_FALSE(result.ValueLabels.empty());
    for (const QRect& label : result.ValueLabels)
        EXPECT_FALSE(result.Legends[0].intersects(label));
}

TEST(CompareGraph, DrawnSamplesReachTheEdgesOfSparseViews)
{
    std::vector<double> t;
    for (int i = 0; i < 100; ++i)
        t.push_back(44000 + i / kSecondsPerDay);
    const TimeSpan view{t[10] + 0.5 / kSecondsPerDay, t[20] + 0.5 / kSecondsPerDay};
    EXPECT_EQ(SamplesWithin(t, 0, view), (SampleRange{11, 20}));
    // Fewer samples than pixels: one more on either side, so the curve runs to both edges.
    EXPECT_EQ(DrawnSamples(t, 0, view, 800), (SampleRange{10, 21}));
    // As many as pixels or more: exactly those in view.
    EXPECT_EQ(DrawnSamples(t, 0, view, 10), (SampleRange{11, 20}));
    // Not beyond the recording.
    EXPECT_EQ(DrawnSamples(t, 0, {t[0], t[99]}, 800), (SampleRange{0, 99}));
    // A view between two samples still draws the line that crosses it.
    EXPECT_EQ(DrawnSamples(t, 0, {t[5] + 0.1 / kSecondsPerDay, t[5] + 0.2 / kSecondsPerDay}, 800),
              (SampleRange{5, 6}));
}

TEST(CompareGraph, ScaleTopOverBothRecordings)
{
    PairFigures p;
    p.A.Min = 3;
    p.A.Max = 180;
    p.B.Min = -240;
    p.B.Max = 20;
    EXPECT_EQ(CompareScaleTop({p}), 500);
    PairFigures none;
    EXPECT_EQ(CompareScaleTop({none}), 10); // nothing computed: the smallest scale
}

TEST(BandShareBar, PartsFollowTheShares)
{
    QImage image(400, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        QFont font;
        font.setPixelSize(10);
        p.setFont(font);
        PaintBandShareBar(p, image.rect(), {25, 50, 0, 25}, QLocale::c());
    }
    // green, yellow, (no red), magenta, as the histogram colours them
    EXPECT_EQ(image.pixel(5, 3), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(95, 3), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(105, 3), qRgb(255, 255, 0));
    EXPECT_EQ(image.pixel(295, 3), qRgb(255, 255, 0));
    EXPECT_EQ(image.pixel(305, 3), qRgb(255, 0, 255));
    EXPECT_EQ(image.pixel(394, 3), qRgb(255, 0, 255));
    EXPECT_EQ(image.pixel(0, 10), qRgb(0, 0, 0)); // the outline
}

TEST(FigureTexts, AsThePanelWritesItsNumbers)
{
    const int language = Sprache();
    SetSprache(English);
    const QLocale c = QLocale::c();
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(FigureText(Figure::Mean, 12.345, "nT", c), QStringLiteral("12.35 nT"));
    EXPECT_EQ(FigureText(Figure::Mean, 12.345, "nT", german), QStringLiteral("12,35 nT"));
    EXPECT_EQ(FigureText(Figure::Max, 0.1234, "mG", c), QStringLiteral("0.123 mG"));
    EXPECT_EQ(FigureText(Figure::EdgesPerHour, 3.25, "nT", c), QStringLiteral("3.2 /h"));
    EXPECT_EQ(FigureText(Figure::Level1To2, 79.45, "nT", c), QStringLiteral("79.5 %"));
    EXPECT_EQ(FigureText(Figure::Min, std::nullopt, "nT", c), QStringLiteral("—"));

    EXPECT_EQ(ChangeText(Figure::Mean, -82.389, "nT", c), QStringLiteral("-82.39 nT"));
    EXPECT_EQ(ChangeText(Figure::Mean, 0.76, "V/m", c), QStringLiteral("+0.76 V/m"));
    EXPECT_EQ(ChangeText(Figure::Mean, -0.001, "V/m", c), QStringLiteral("0.00 V/m"));
    EXPECT_EQ(ChangeText(Figure::BelowLevel0, 57.76, "nT", c), QStringLiteral("+57.8 pp"));
    EXPECT_EQ(ChangeText(Figure::EdgesPerHour, -1.5, "nT", german), QStringLiteral("-1,5 /h"));
    EXPECT_EQ(ChangeText(Figure::Mean, std::nullopt, "nT", c), QStringLiteral("—"));

    EXPECT_EQ(PerCentText(-82.84, c), QStringLiteral("-82.8 %"));
    EXPECT_EQ(PerCentText(673.38, german), QStringLiteral("+673,4 %"));
    EXPECT_EQ(PerCentText(0.01, c), QStringLiteral("0.0 %"));
    EXPECT_EQ(PerCentText(std::nullopt, c), QStringLiteral("—"));

    EXPECT_EQ(FigureName(Figure::Percentile95), QStringLiteral("95th percentile"));
    EXPECT_EQ(FigureName(Figure::AboveLevel2), QStringLiteral("Share from level 2"));
    // With the unit's levels, a share is named by the values its band spans.
    EXPECT_EQ(FigureName(Figure::Level0To1, 'B', '.'), QStringLiteral("Share of time 20 – 100 nT"));
    EXPECT_EQ(FigureName(Figure::AboveLevel2, 'E', ','), QStringLiteral("Share of time ≥ 10 V/m"));
    // Copied for a spreadsheet: plain numbers, the unit apart.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(FigureNumber(Figure::Mean, 11.054, "nT", german), QStringLiteral("11,05"));
    EXPECT_EQ(FigureNumber(Figure::Max, 1234.5, "nT", us), QStringLiteral("1234.50"));
    EXPECT_EQ(FigureNumber(Figure::Mean, -82.389, "nT", c, true), QStringLiteral("-82.39"));
    EXPECT_EQ(FigureNumber(Figure::BelowLevel0, 57.76, "nT", c, true), QStringLiteral("+57.8"));
    EXPECT_EQ(FigureNumber(Figure::Mean, std::nullopt, "nT", c), QString());
    EXPECT_EQ(FigureUnit(Figure::Mean, "mG"), QStringLiteral("mG"));
    EXPECT_EQ(FigureUnit(Figure::Level1To2, "mG"), QStringLiteral("%"));
    SetSprache(German);
    EXPECT_EQ(FigureName(Figure::StdDev), QStringLiteral("Standardab."));
    EXPECT_EQ(ChangeText(Figure::Level0To1, -3.0, "nT", c), QStringLiteral("-3.0 %-Pkt."));
    SetSprache(language);
}

} // namespace
} // namespace vurodor
