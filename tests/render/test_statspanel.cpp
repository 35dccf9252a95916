// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Formats.h"
#include "core/TAufzeichnung.h"
#include "core/TKanal.h"
#include "render/StatsPanel.h"
#include "text/Texte.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace vurodor
{
namespace
{

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr uint32_t kOrange = 0x000080FF; // red FF, green 80, blue 00

// Values spread evenly over 0..600 plus a heap at 28.5 (class 19 of 399), so that most bars stay
// low and the markers above them show.
std::vector<float> SpreadSamples()
{
    std::vector<float> s;
    for (int i = 0; i <= 2400; ++i)
        s.push_back(static_cast<float>(i) * 0.25f);
    s.insert(s.end(), 2000, 28.5f);
    return s;
}

class StatsPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetSprache(German);
        AddChannel("Bx", 'B', SpreadSamples());
    }

    TKanal& AddChannel(const std::string& name, char unit, const std::vector<float>& samples)
    {
        auto k = std::make_unique<TKanal>(name, unit);
        k->SetCount(static_cast<int32_t>(samples.size()));
        k->Samples = samples;
        k->Color = kOrange;
        k->Params.FromIndex = 0;
        k->Params.ToIndex = static_cast<int32_t>(samples.size()) - 1;
        k->Params.Columns = 100;
        k->SampleInterval = 1.0 / 86400;
        rec.Channels.push_back(std::move(k));
        rec.Times.resize(samples.size(), 45000.0);
        return *rec.Channels.back();
    }

    // Paints channel i into a fresh image (the panel inset by 10 pixels) and remembers where its
    // histogram box lies.
    QImage Paint(int i, bool visible = true)
    {
        QImage image(kWidth + 20, kHeight + 20, QImage::Format_RGB32);
        image.fill(Qt::darkGray);
        QPainter painter(&image);
        const int h = painter.fontMetrics().height();
        lineHeight = h;
        DrawChannelStats(painter, panel, rec, i, visible, QLocale(QLocale::German));
        if (i >= 0 && i < rec.ChannelCount())
        {
            const int rows = rec.Channel(i).MeanPeak > 0 ? 8 : 7;
            box = QRect(QPoint(panel.left() + 30, panel.top() + rows * h + 4),
                        QPoint(panel.left() + kWidth - 4, panel.top() + kHeight - 4));
        }
        return image;
    }

    // The pixel column of the histogram box where the bar of value v is drawn.
    int ColumnOf(double v) const
    {
        const TKanal& k = rec.Channel(0);
        const double at = (v - k.MinValue) / (k.MaxValue - k.MinValue);
        return box.left() + static_cast<int>(std::floor(at * (box.width())));
    }

    // The first pixel column of the histogram box that shows class b of channel 0.
    int ColumnOfClass(int b) const
    {
        const int n = static_cast<int>(rec.Channel(0).Histogram.size());
        for (int x = box.left(); x <= box.right(); ++x)
            if (std::nearbyint(n * double(x - box.left()) / box.width()) == b)
                return x;
        return -1;
    }

    TAufzeichnung rec;
    const QRect panel{10, 10, kWidth, kHeight};
    int lineHeight = 0;
    QRect box; // left, top, right, bottom as the panel lays them out
};

bool IsBlack(QRgb c) { return qRed(c) < 64 && qGreen(c) < 64 && qBlue(c) < 64; }

TEST(GuidanceBarColor, FollowsTheLevelsOfTheUnit)
{
    struct Case
    {
        char unit;
        double value;
        uint32_t color;
    };
    // nT: levels 20, 100, 500; mG: 0.2, 1, 5; Hz and mV/m have none.
    const Case cases[] = {
        {'B', 10, 0x0000FF00},   {'B', 20, 0x0000FFFF},  {'B', -50, 0x0000FFFF},
        {'B', 100, 0x000000FF},  {'B', 499, 0x000000FF}, {'B', 500, 0x00FF00FF},
        {'B', -900, 0x00FF00FF}, {'b', 0.1, 0x0000FF00}, {'b', 0.5, 0x0000FFFF},
        {'f', 1, 0x00FF0000},    {'D', 1e6, 0x00FF0000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GuidanceBarColor(c.unit, c.value), c.color) << c.unit << " " << c.value;
}

TEST(ColorFromRef, RedIsTheLowByte)
{
    EXPECT_EQ(ColorFromRef(0x00FFFFAA), QColor(0xAA, 0xFF, 0xFF));
    EXPECT_EQ(ColorFromRef(0x00123456), QColor(0x56, 0x34, 0x12));
}

TEST_F(StatsPanelTest, InvalidChannelOrEmptyRecordingIsCrossedOut)
{
    for (int pass = 0; pass < 2; ++pass)
    {
        const int index = pass == 0 ? 7 : 0;
        if (pass == 1)
            rec.Times.clear();
        const QImage image = Paint(index);
        const QPoint centre = panel.center();
        EXPECT_TRUE(IsBlack(image.pixel(panel.topLeft()))) << pass;
        EXPECT_TRUE(IsBlack(image.pixel(panel.left() + 100, panel.top() + 75))) << pass;
        EXPECT_TRUE(IsBlack(image.pixel(panel.left() + 100, panel.top() + 165))) << pass;
        EXPECT_EQ(image.pixel(centre.x(), panel.top() + 5), qRgb(255, 255, 255)) << pass;
        // Nothing spills out of the rectangle.
        EXPECT_EQ(image.pixel(panel.right() + 1, panel.bottom() + 1), QColor(Qt::darkGray).rgb());
    }
}

TEST_F(StatsPanelTest, SwatchAndHistogramBoxHaveTheirColours)
{
    const QImage image = Paint(0);
    EXPECT_EQ(QColor(image.pixel(panel.left() + 5, panel.top() + 5)), QColor(255, 0x80, 0));
    EXPECT_EQ(QColor(image.pixel(panel.left() + 25, panel.bottom() - 4)), QColor(255, 0x80, 0));
    EXPECT_EQ(QColor(image.pixel(panel.left() + 26, panel.top() + 5)), QColor(Qt::white));
    // The box is filled one pixel beyond its edges; the last row of the panel stays white.
    EXPECT_EQ(QColor(image.pixel(box.left() - 1, box.top() - 1)), QColor(0xAA, 0xFF, 0xFF));
    EXPECT_EQ(QColor(image.pixel(box.left() + 5, panel.bottom())), QColor(Qt::white));
}

TEST_F(StatsPanelTest, BarsAreColouredByGuidanceLevel)
{
    const QImage image = Paint(0);
    ASSERT_TRUE(rec.Channel(0).StatsValid);
    const struct
    {
        double value;
        QColor color;
    } bands[] = {
        {10, QColor(0, 255, 0)},
        {50, QColor(255, 255, 0)},
        {300, QColor(255, 0, 0)},
        {560, QColor(255, 0, 255)},
    };
    for (const auto& band : bands)
        EXPECT_EQ(QColor(image.pixel(ColumnOf(band.value), box.bottom())), band.color)
            << band.value;
}

TEST_F(StatsPanelTest, UnitWithoutLevelsHasBlueBars)
{
    TKanal& k = rec.Channel(0);
    k.SetUnitCode('f');
    const QImage image = Paint(0);
    EXPECT_EQ(QColor(image.pixel(ColumnOf(300), box.bottom())), QColor(0, 0, 255));
}

TEST_F(StatsPanelTest, TallestBarFillsTheBox)
{
    const QImage image = Paint(0);
    const std::vector<int32_t>& histogram = rec.Channel(0).Histogram;
    ASSERT_EQ(std::max_element(histogram.begin(), histogram.end()) - histogram.begin(), 19);
    const int x = ColumnOfClass(19);
    ASSERT_GE(x, 0);
    EXPECT_EQ(QColor(image.pixel(x, box.top() + 1)), QColor(255, 255, 0)); // about 29 nT: above 20
    EXPECT_EQ(QColor(image.pixel(x, box.top() - 1)), QColor(0xAA, 0xFF, 0xFF));
}

TEST_F(StatsPanelTest, ColumnExactlyBetweenTwoClassesGoesToTheEvenOne)
{
    // Values 0 (22 times), 7 (20 times) and 11 give eleven classes, of which 0, 7 and 10 hold
    // values. A panel 99 pixels wide has a histogram box of 66 columns, so column c shows class
    // round(11 c / 66) = round(c / 6): every sixth column from 3 on lies exactly between two.
    std::vector<float> samples(22, 0.0f);
    samples.insert(samples.end(), 20, 7.0f);
    samples.push_back(11.0f);
    AddChannel("Ez", 'f', samples);
    QImage image(99, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    DrawChannelStats(painter, QRect(0, 0, 99, kHeight), rec, 1, false, QLocale(QLocale::German));
    ASSERT_EQ(rec.Channel(1).Histogram.size(), 11u);
    const int left = 30;
    const int bottom = kHeight - 4;
    const struct
    {
        int column;
        bool bar; // the class it rounds to holds values
    } cases[] = {
        {3, true},   // 0.5 -> class 0
        {9, false},  // 1.5 -> class 2
        {39, false}, // 6.5 -> class 6
        {42, true},  // 7
        {45, false}, // 7.5 -> class 8, not 7
        {51, false}, // 8.5 -> class 8
        {57, true},  // 9.5 -> class 10
        {63, true},  // 10.5 -> class 10
    };
    for (const auto& c : cases)
        EXPECT_EQ(QColor(image.pixel(left + c.column, bottom)) != QColor(0xAA, 0xFF, 0xFF), c.bar)
            << "column " << c.column;
}

TEST_F(StatsPanelTest, InANarrowPanelTheLabelGivesWayToTheValue)
{
    // 120 pixels leave "Minimum:" no room before "0,00 nT": the value stays whole, and the
    // shortened label keeps a blank's width away from it.
    const QRect narrow(0, 0, 120, kHeight);
    QImage image(narrow.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    DrawChannelStats(painter, narrow, rec, 0, false, QLocale(QLocale::German));
    QImage alone(narrow.size(), QImage::Format_RGB32);
    alone.fill(Qt::white);
    QPainter p(&alone);
    p.setPen(Qt::black);
    const QFontMetrics metrics = p.fontMetrics();
    const QString value = QString::fromUtf8(FormatStatValue(rec.Channel(0).MinValue, "nT", ','));
    const int valueX = narrow.right() + 1 - metrics.horizontalAdvance(value) - 4;
    ASSERT_LT(valueX, 30 + metrics.horizontalAdvance(QStringLiteral("Minimum:")));
    p.drawText(valueX, metrics.ascent(), value);
    const int blank = metrics.horizontalAdvance(QLatin1Char(' '));
    const QRect valueCell(valueX - blank, 0, narrow.right() + 1 - (valueX - blank),
                          metrics.height());
    EXPECT_EQ(image.copy(valueCell), alone.copy(valueCell));
}

TEST_F(StatsPanelTest, MarkersOnlyForAVisibleChannel)
{
    const QImage shown = Paint(0, true);
    const TKanal& k = rec.Channel(0);
    const double range = k.MaxValue - k.MinValue;
    const auto markerColumn = [&](double x) {
        return static_cast<int>(
            std::nearbyint(x / range * (box.right() - box.left()) + box.left()));
    };
    // Between the marker text and the low bars: the mean's line is solid, sigma's dashed.
    const int text = lineHeight;
    const int from = box.top() + text + 2;
    const int to = box.top() + (box.bottom() - box.top()) / 2;
    auto blackIn = [&](const QImage& image, int x)
    {
        int n = 0;
        for (int y = from; y <= to; ++y)
            n += IsBlack(image.pixel(x, y)) ? 1 : 0;
        return n;
    };
    const int rowsChecked = to - from + 1;
    EXPECT_EQ(blackIn(shown, markerColumn(k.MeanValue)), rowsChecked);
    const int sigma = blackIn(shown, markerColumn(k.MeanValue + k.StdDev));
    EXPECT_GT(sigma, 0);
    EXPECT_LT(sigma, rowsChecked);

    const QImage hidden = Paint(0, false);
    EXPECT_EQ(blackIn(hidden, markerColumn(k.MeanValue)), 0);
}

TEST_F(StatsPanelTest, PanelComputesStaleStatisticsFirst)
{
    ASSERT_FALSE(rec.Channel(0).StatsValid);
    Paint(0);
    EXPECT_TRUE(rec.Channel(0).StatsValid);
    EXPECT_EQ(rec.Channel(0).Params.EdgeCriterion, AbsThreshold);
}

TEST_F(StatsPanelTest, PeakRowMovesTheHistogramDown)
{
    // A single rise with no fall after it: no peak, seven rows.
    TKanal& rising = AddChannel("Rise", 'B', {0, 0, 50, 50});
    rising.Params.Columns = 3;
    rising.Params.EdgeCriterion = AbsThreshold;
    rising.Params.EdgeThreshold = 25;
    Paint(1);
    ASSERT_DOUBLE_EQ(rising.MeanPeak, -1);
    const int x = panel.left() + 30 + kWidth / 3;
    const int belowSeventhRow = box.top() - 1;
    EXPECT_EQ(QColor(Paint(1).pixel(x, belowSeventhRow)), QColor(0xAA, 0xFF, 0xFF));

    // With a peak after the rise, an eighth row pushes the box down.
    TKanal& peaked = AddChannel("Peak", 'B', {0, 50, 10, 10});
    peaked.Params.Columns = 3;
    const QImage image = Paint(2);
    ASSERT_DOUBLE_EQ(peaked.MeanPeak, 50);
    EXPECT_EQ(QColor(image.pixel(x, belowSeventhRow)), QColor(Qt::white));
    EXPECT_EQ(box.top() - 1, belowSeventhRow + lineHeight);
}

} // namespace
} // namespace vurodor
