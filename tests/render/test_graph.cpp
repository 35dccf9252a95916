// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/graph/CommentLabel.h"
#include "render/graph/DrawCurve.h"
#include "render/graph/PaintGraph.h"
#include "render/graph/TimeGrid.h"
#include "render/graph/ValueScale.h"
#include "render/test_graph_data.h"
#include "text/Texte.h"

#include <QDate>
#include <QPainter>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

using test::AddChannel;
using test::Pixel;
using test::SetTimes;

// Colours are 0x00BBGGRR values with red in the lowest byte, the form FromBgr is given throughout.
constexpr uint32_t kRed = 0x000000FF;
constexpr uint32_t kBlue = 0x00FF0000;
constexpr uint32_t kGreen = 0x0000FF00;
constexpr uint32_t kOrange = 0x000080FF;

// 2021-03-04 12:00:00, a Thursday.
const double kNoon = EncodeDateTime(2021, 3, 4, 12, 0, 0);

// Background colours of the level bands behind the curve, lowest level first, compared pixel for
// pixel below.
const QColor kBandGreen = FromBgr(0x00DDFFDD);
const QColor kBandYellow = FromBgr(0x00AAFFFF);
const QColor kBandRed = FromBgr(0x00DDDDFF);
const QColor kBandMagenta = FromBgr(0x00FFDDFF);

// The gray fill shows where PaintGraph leaves pixels unpainted. The GraphResult is copied out only
// when a pointer is passed.
QImage Paint(const GraphInput& in, int w, int h, GraphResult* result = nullptr)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter p(&image);
    const GraphResult r = PaintGraph(p, QRect(0, 0, w, h), in);
    if (result)
        *result = r;
    return image;
}

// Only the listed channels are switched on. The C locale gives '.' as decimal point and English
// day names in the expected labels.
GraphInput InputFor(TAufzeichnung& rec, std::initializer_list<int> visible, int selected)
{
    GraphInput in;
    in.Recording = &rec;
    for (const int i : visible)
        in.ChannelVisible[size_t(i)] = true;
    in.SelectedChannel = selected;
    in.Locale = QLocale::c();
    return in;
}

// Values up to 10 give 10. Otherwise the top rises to the next step: 10.5 gives 20, 250 gives 500
// and 150000 gives 200000, while 200000.5 comes back unchanged.
TEST(GraphScale, AutomaticTopIsRoundedUpToTheNextStep)
{
    const struct
    {
        double largest;
        double top;
    } cases[] = {{0, 10},          {0.3, 10},           {10, 10},         {10.5, 20},
                 {250, 500},       {1000, 1000},        {150000, 200000}, {200000, 200000},
                 {300000, 300000}, {200000.5, 200000.5}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundScaleTop(c.largest), c.top) << c.largest;
}

TEST(GraphScale, TopComesFromVisibleChannelsOrTheManualValue)
{
    TAufzeichnung rec;
    SetTimes(rec, 10, kNoon, 1);
    TKanal& a = AddChannel(rec, "a", 'B', kRed, [](int) { return 0.f; });
    a.MinValue = -250; // all negative: the magnitude counts
    a.MaxValue = -3;
    TKanal& b = AddChannel(rec, "b", 'B', kBlue, [](int) { return 0.f; });
    b.MinValue = 0.1;
    b.MaxValue = 0.3;
    std::array<bool, kMaxChannels> visible{};
    visible[1] = true;
    EXPECT_EQ(GraphScaleTop(rec, visible, -1), 10);
    visible[0] = true;
    EXPECT_EQ(GraphScaleTop(rec, visible, -1), 500);
    EXPECT_EQ(GraphScaleTop(rec, visible, 15), 15);
    EXPECT_EQ(GraphScaleTop(rec, visible, 0), 500);
}

// The label is grid line i of ten, i × top / 10, right-aligned to five characters. For example 9
// of 500 gives 450. Tops below twenty keep one decimal (1 of 15 gives 1.5), and 100000 is six
// characters wide and is not cut.
TEST(GraphScale, LabelsUseOneDecimalBelowTwentyAndNoneAbove)
{
    const QLocale c = QLocale::c();
    EXPECT_EQ(ValueLabel(1, 10, 0, c), "  1.0");
    EXPECT_EQ(ValueLabel(9, 10, 0, c), "  9.0");
    EXPECT_EQ(ValueLabel(1, 500, 0, c), "   50");
    EXPECT_EQ(ValueLabel(9, 500, 0, c), "  450");
    EXPECT_EQ(ValueLabel(1, 15, 0, c), "  1.5");
    EXPECT_EQ(ValueLabel(2, 15, 0, c), "  3.0");
    EXPECT_EQ(ValueLabel(9, 15, 0, c), " 13.5");
    EXPECT_EQ(ValueLabel(5, 200000, 0, c), "100000");
    EXPECT_EQ(ValueLabel(1, 10, 0, QLocale(QLocale::German)), "  1,0");
}

TEST(TimeGrid, OneHourOnAThousandPixels)
{
    // Times are in days, so 3600 / kSecondsPerDay adds one hour. The last argument of
    // ComputeTimeGrid is the width of a digit in pixels.
    const double tl = kNoon + 3600 / kSecondsPerDay;
    const TimeGridLayout g = ComputeTimeGrid(kNoon, tl, 1000, 7);
    EXPECT_NEAR(g.SecondsPerPixel, 3.6, 1e-6);
    EXPECT_EQ(g.Step, 1);           // candidate step of a tenth of a second
    ASSERT_EQ(g.Ticks.size(), 61u); // every minute from 12:00 to 13:00, no 15-second lines
    for (const TimeTick& t : g.Ticks)
    {
        // Tick times count tenths of a second from midnight: 600 per minute and 36000 per hour, so
        // 12 × 36000 is noon.
        EXPECT_EQ(t.T % 600, 0);
        const int minute = int((t.T - 12 * 36000) / 600);
        // One hour on 1000 pixels is 36 tenths of a second per pixel, so minute m lies at m × 600
        // / 36 pixels. Minute 15 falls at 250.
        EXPECT_EQ(t.X, int(std::nearbyint(minute * 600 / 36.0)));
        // Level 1 marks full hours, level 2 quarter hours and level 3 the other minutes. Level 0
        // is midnight, as a later test checks.
        const int level = minute % 60 == 0 ? 1 : (minute % 15 == 0 ? 2 : 3);
        EXPECT_EQ(t.Level, level) << minute;
        EXPECT_EQ(t.Labelled, level != 3) << minute; // 5 x 7 > 16.7: minutes stay unlabelled
    }
    const QLocale c = QLocale::c();
    EXPECT_EQ(TimeTickLabel(g, g.Ticks[0], c), "12");
    EXPECT_EQ(TimeTickLabel(g, g.Ticks[15], c), "12:15");
    EXPECT_EQ(g.Ticks[15].X, 250);

    // Narrow digits would label the minutes too.
    const TimeGridLayout narrow = ComputeTimeGrid(kNoon, tl, 1000, 3);
    // With a digit 3 pixels wide, 5 × 3 = 15 fits into the 16.7 pixels between minutes, so the
    // minute ticks get labels too.
    EXPECT_TRUE(narrow.Ticks[1].Labelled);
}

TEST(TimeGrid, LevelsHaveTheirGreysAndLinesAreDrawnInThem)
{
    // Levels 0 to 5 run in even steps from black to a light grey, each level lighter than the one
    // above it.
    const int greys[] = {0, 42, 85, 128, 170, 212};
    for (int j = 0; j < 6; ++j)
        EXPECT_EQ(TimeGridGrey(j), greys[j]);

    QImage image(1000, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    DrawTimeGrid(p, {0, 0, 1000, 100}, 1, kNoon, kNoon + 3600 / kSecondsPerDay, QLocale::c());
    p.end();
    // 12:01 lies at round(16.7) = 17 in the minute grey. 12:15 at 250 and 12:00 at 0 are drawn
    // darker. A 15-second line at x 4 would be a tick of its own, and none is made.
    EXPECT_EQ(Pixel(image, 17, 50), QColor(128, 128, 128)); // 12:01
    EXPECT_EQ(Pixel(image, 250, 50), QColor(85, 85, 85));   // 12:15
    EXPECT_EQ(Pixel(image, 0, 50), QColor(42, 42, 42));     // 12:00
    EXPECT_EQ(Pixel(image, 4, 50), QColor(Qt::white));      // 12:00:15 is not drawn
}

TEST(TimeGrid, ViewWithoutDurationHasNoGrid)
{
    // An end equal to or before the start, or a width of zero pixels, gives an empty tick list.
    EXPECT_TRUE(ComputeTimeGrid(kNoon, kNoon, 1000, 7).Ticks.empty());
    EXPECT_TRUE(ComputeTimeGrid(kNoon, kNoon - 0.1, 1000, 7).Ticks.empty());
    EXPECT_TRUE(ComputeTimeGrid(kNoon, kNoon + 1, 0, 7).Ticks.empty());
}

TEST(TimeGrid, MidnightIsLabelledWithTheDayName)
{
    const double from = kNoon;      // Thursday noon
    // 1.25 days after Thursday noon is Friday 18:00, so the view crosses exactly one midnight.
    const double to = kNoon + 1.25; // Friday 18:00
    const TimeGridLayout g = ComputeTimeGrid(from, to, 1000, 7);
    bool found = false;
    for (const TimeTick& t : g.Ticks)
        if (t.Level == 0)
        {
            found = true;
            EXPECT_TRUE(t.Labelled);
            EXPECT_EQ(TimeTickLabel(g, t, QLocale::c()), "Friday");
        }
    EXPECT_TRUE(found);
}

TEST(TimeGrid, OnAPageMidnightIsTheDateAndNoLabelRunsOffTheRight)
{
    QImage probe(1, 1, QImage::Format_RGB32);
    const QFontMetrics metrics(QPainter(&probe).font());
    const QLocale german(QLocale::German, QLocale::Germany);
    // Thursday 22:00 to Friday 07:00:05 across 855 pixels: an hour every 95, the last at the
    // right edge.
    const double from = kNoon + 10.0 / 24;
    // 9 h 5 s is 32705 s, so each hour takes 855 × 3600 / 32705 ≈ 94 pixels, and 07:00 lands about
    // a pixel short of the edge, where its centred label must overrun.
    const double to = from + (9 * 3600 + 5) / kSecondsPerDay;
    const int width = 855;
    const TimeGridLayout g = ComputeTimeGrid(from, to, width, metrics.horizontalAdvance('0'));
    const TimeAxisStyle page{true, true, true};
    const std::vector<PlacedTimeLabel> viewer = TimeLabels(g, metrics, german);
    const std::vector<PlacedTimeLabel> onPage = TimeLabels(g, metrics, german, page, width);
    ASSERT_FALSE(viewer.empty());
    const PlacedTimeLabel& last = viewer.back();
    // The viewer's last label runs over the edge; on a page it is left out, and the others stay.
    EXPECT_GT(last.Left + metrics.horizontalAdvance(last.Text), width);
    for (const PlacedTimeLabel& l : onPage)
        EXPECT_LE(l.Left + metrics.horizontalAdvance(l.Text), width) << l.Text.toStdString();
    QStringList texts;
    for (const PlacedTimeLabel& l : onPage)
        texts << l.Text;
    EXPECT_TRUE(texts.contains(QStringLiteral("23:00")));
    // Midnight is the day's date with its four-digit year, where the viewer names the day.
    const auto midnight = std::find_if(g.Ticks.begin(), g.Ticks.end(),
                                       [](const TimeTick& t) { return t.Level == 0; });
    ASSERT_NE(midnight, g.Ticks.end());
    // Dividing the tick's tenths of a second by 864000, the number in a day, turns it into days to
    // add to the grid's midnight.
    const DateTimeFields day = DecodeDateTime(g.Midnight + double(midnight->T) / 864000);
    EXPECT_EQ(TimeTickLabel(g, *midnight, german, true),
              QDate(day.year, day.month, day.day).toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_EQ(TimeTickLabel(g, *midnight, german), QStringLiteral("Freitag"));
}

TEST(TimeGrid, OverlappingLabelsAreSkippedAndTheDayNameWins)
{
    // Wednesday 23:00 to Thursday 01:00, quarter hours 5.5 digit widths apart: wide enough to be
    // labelled, too close for "23:45" and "00:15" beside "Donnerstag".
    QImage probe(1, 1, QImage::Format_RGB32);
    const QFontMetrics metrics(QPainter(&probe).font());
    const int c = metrics.horizontalAdvance(QLatin1Char('0'));
    const double tf = kNoon - 13.0 / 24;
    // Two hours are eight quarter hours on 44 digit widths, so the quarter-hour ticks are 5.5
    // digits apart.
    const TimeGridLayout g = ComputeTimeGrid(tf, tf + 2.0 / 24, 44 * c, c);
    const QLocale german(QLocale::German);
    const auto overlaps = [&](const std::vector<PlacedTimeLabel>& labels)
    {
        // A label counts as overlapping unless it starts at least one pixel past the end of the
        // one before. Touching labels therefore overlap.
        for (size_t i = 1; i < labels.size(); ++i)
            if (labels[i].Left - 1 <
                labels[i - 1].Left + metrics.horizontalAdvance(labels[i - 1].Text))
                return true;
        return false;
    };
    std::vector<PlacedTimeLabel> wanted;
    for (const TimeTick& t : g.Ticks)
        if (t.Labelled)
        {
            const QString text = TimeTickLabel(g, t, german);
            // Each labelled tick is placed centred on its x with nothing skipped, to show that
            // plain placement collides.
            wanted.push_back({t.X - metrics.horizontalAdvance(text) / 2, text});
        }
    ASSERT_TRUE(overlaps(wanted));

    const std::vector<PlacedTimeLabel> drawn = TimeLabels(g, metrics, german);
    EXPECT_FALSE(overlaps(drawn));
    QStringList texts;
    for (const PlacedTimeLabel& l : drawn)
        texts << l.Text;
    EXPECT_TRUE(texts.contains("Donnerstag"));
    EXPECT_FALSE(texts.contains("23:45"));
    EXPECT_FALSE(texts.contains("00:15"));
    EXPECT_TRUE(texts.contains("23:30"));
    EXPECT_TRUE(texts.contains("00:30"));
}

TEST(TimeGrid, LabelPlacementSkipsWhatWouldOverlapTheLastOneDrawn)
{
    struct Case
    {
        const char* what;
        std::vector<TimeLabelSpan> labels;
        std::vector<bool> shown;
    };
    // Spans are given as left, width and level. Touching counts as overlap ({10} after 0..10), and
    // a skipped label is not compared against, so {11} is tested against 0..10 and shown. A day
    // label, level 0, removes an ordinary label on either side. An overlapping later day label is
    // dropped like any other.
    const Case cases[] = {
        {"apart", {{0, 10, 2}, {12, 10, 2}, {30, 10, 1}}, {true, true, true}},
        {"shadow touches", {{0, 10, 2}, {10, 10, 2}}, {true, false}},
        {"skipped one does not count", {{0, 10, 2}, {5, 10, 2}, {11, 10, 2}}, {true, false, true}},
        {"day wins both ways", {{0, 10, 2}, {8, 20, 0}, {26, 10, 2}}, {false, true, false}},
        {"later day wins", {{0, 10, 2}, {5, 10, 0}, {16, 10, 2}}, {false, true, true}},
        {"days among themselves", {{0, 30, 0}, {20, 30, 0}, {40, 30, 0}}, {true, false, true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceTimeLabels(c.labels), c.shown) << c.what;
}

TEST(PaintGraph, EmptyViewOrNoChannelsShowsACross)
{
    TAufzeichnung withChannel;
    SetTimes(withChannel, 10, kNoon, 1);
    AddChannel(withChannel, "a", 'B', kRed, [](int) { return 5.f; });
    // A view whose start equals its end has no duration to draw.
    withChannel.ViewFrom = withChannel.ViewTo = 5;
    TAufzeichnung noChannels;
    SetTimes(noChannels, 10, kNoon, 1);

    for (TAufzeichnung* rec : {&withChannel, &noChannels})
    {
        GraphResult result;
        // Drawn is preset to true so that only PaintGraph clearing it can pass the check.
        result.Drawn = true;
        const QImage image = Paint(InputFor(*rec, {0}, 0), 200, 100, &result);
        EXPECT_FALSE(result.Drawn);
        EXPECT_EQ(Pixel(image, 0, 0), QColor(Qt::black));
        EXPECT_EQ(Pixel(image, 150, 75), QColor(Qt::black)); // (0,0)-(200,100)
        EXPECT_EQ(Pixel(image, 50, 75), QColor(Qt::black));  // (200,0)-(0,100)
        EXPECT_EQ(Pixel(image, 100, 10), QColor(Qt::white));
        EXPECT_EQ(Pixel(image, 199, 99), QColor(Qt::black));
    }
}

class BandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetTimes(rec, 100, kNoon, 1);
        // All three channels hold 250 throughout. Only the selected channel's unit decides the
        // bands, and the comments list each unit's level borders.
        AddChannel(rec, "B", 'B', kRed, [](int) { return 250.f; });   // nT: 20, 100, 500
        AddChannel(rec, "E", 'E', kBlue, [](int) { return 250.f; });  // V/m: 0.3, 1.5, 10
        AddChannel(rec, "f", 'f', kGreen, [](int) { return 250.f; }); // Hz: no levels
        // Probe a column away from the time grid, the labels and the legend.
        const TimeGridLayout g = ComputeTimeGrid(rec.Times.front(), rec.Times.back(), 400, 1);
        for (const TimeTick& t : g.Ticks)
            EXPECT_NE(t.X, kProbeX);
    }

    // Probe rows between the dotted grid lines (every 10 pixels on a plot 500 high).
    QColor At(const QImage& image, int y) { return Pixel(image, kProbeX, y); }

    static constexpr int kProbeX = 200;
    TAufzeichnung rec;
};

TEST_F(BandsTest, SelectedVisibleChannelGivesTheBands)
{
    GraphResult result;
    const QImage image = Paint(InputFor(rec, {0, 1}, 0), 400, 500, &result);
    EXPECT_EQ(result.YTop, 500);
    EXPECT_EQ(result.YBottom, 0);
    // With the scale top at 500 on 500 pixels, one nT is one pixel. 20 nT lies at row 480 and 100
    // nT at row 400, so row 495 is green and row 455 yellow.
    EXPECT_EQ(At(image, 495), kBandGreen);  // below 20 nT (y 480)
    EXPECT_EQ(At(image, 455), kBandYellow); // 20..100 nT (y 400)
    EXPECT_EQ(At(image, 205), kBandRed);    // 100..500 nT
    // The 500 nT border is the scale top itself, so nothing above it is left for magenta.
    EXPECT_EQ(At(image, 5), kBandRed);      // level 2 is the top: no magenta band
}

TEST_F(BandsTest, HiddenSelectionFallsBackToTheFirstVisibleChannel)
{
    const QImage image = Paint(InputFor(rec, {1, 2}, 0), 400, 500);
    // On the same 500 scale, 10 V/m is 10 pixels above the bottom at y 490. Almost the whole plot
    // is therefore magenta, and only the bottom rows are red.
    EXPECT_EQ(At(image, 485), kBandMagenta); // above 10 V/m from y 490 up
    EXPECT_EQ(At(image, 205), kBandMagenta);
    EXPECT_EQ(At(image, 495), kBandRed); // 1.5 .. 10 V/m
}

TEST_F(BandsTest, WhiteBackgroundOrAUnitWithoutLevelsGivesNoBands)
{
    GraphInput white = InputFor(rec, {0}, 0);
    white.WhiteBackground = true;
    // Channel 2 is selected here, and its unit, Hz, has no levels.
    const QImage hz = Paint(InputFor(rec, {0, 2}, 2), 400, 500);
    for (const QImage& image : {Paint(white, 400, 500), hz})
        for (const int y : {495, 455, 205})
            EXPECT_EQ(At(image, y), QColor(Qt::white)) << y;
}

TEST(DrawCurve, FlaggedSampleLeavesAGapAndNegativeValuesAreMirrored)
{
    TAufzeichnung rec;
    SetTimes(rec, 100, kNoon, 1);
    TKanal& k = AddChannel(rec, "a", 'B', kBlue, [](int i) { return i % 2 ? -5.f : 5.f; });
    // Samples alternate between +5 and -5. Sample 50 is flagged, so it must break the curve.
    k.SampleFlags[50] = 1;

    QImage image(400, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(FromBgr(kBlue), 1));
    // 100 samples across 400 pixels place sample s at round(s × 400 / 99), which gives 198 for
    // sample 49 and 206 for sample 51.
    DrawCurve(p, k, {0, 0, 400, 100}, false, 10, 0, 0, 99);
    p.end();

    // |±5| of 10 on 100 pixels: y = 51, row 49. Samples 49 and 51 sit at x 198 and 206.
    const QColor blue = FromBgr(kBlue);
    EXPECT_EQ(Pixel(image, 100, 49), blue);
    EXPECT_EQ(Pixel(image, 198, 49), blue);
    EXPECT_EQ(Pixel(image, 206, 49), blue);
    for (int x = 199; x <= 205; ++x)
        EXPECT_EQ(Pixel(image, x, 49), QColor(Qt::white)) << x;
    // Both signs map to the same row, so the curve is a flat line one pixel thick with nothing
    // above or below it.
    EXPECT_EQ(Pixel(image, 100, 48), QColor(Qt::white));
    EXPECT_EQ(Pixel(image, 100, 50), QColor(Qt::white));
}

TEST(DrawCurve, DecimatedColumnBecomesOneStrokeCoveringItsRange)
{
    // 4000 samples on 40 pixels: each column holds 0 and 10, so it is a full vertical stroke.
    TAufzeichnung rec;
    SetTimes(rec, 4001, kNoon, 1);
    // 4001 samples on 40 pixels give each column about 100 samples of both 0 and 10.
    TKanal& k = AddChannel(rec, "a", 'B', kBlue, [](int i) { return i % 2 ? 10.f : 0.f; });
    QImage image(40, 101, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(FromBgr(kBlue), 1));
    DrawCurve(p, k, {0, 0, 40, 101}, false, 10, 0, 0, 4000);
    p.end();
    // y runs from 1 (zero) to 101 clamped to 101: rows 100 .. 0.
    for (const int y : {0, 50, 100})
        EXPECT_EQ(Pixel(image, 20, y), FromBgr(kBlue)) << y;
}

// The curve walk exactly as written down, sample by sample, for views with no markers: the drawing
// works column by column and must give the same picture.
void ReferenceCurve(QPainter& p, const TKanal& k, const Box& plot, double top, int from, int to)
{
    const int w = plot.Width();
    const int h = plot.Height();
    int lastx = 0, lasty = 0, lowest = 0, highest = 0;
    bool empty = true, gap = false;
    for (int s = from; s <= to; ++s)
    {
        if (k.SampleFlags[size_t(s)])
        {
            gap = true;
            continue;
        }
        // The last sample maps to x = w, one past the plot's last column, and the min keeps
        // rounding from going further.
        const int x = std::min(w, int(std::nearbyint(double(s - from) / (to - from) * w)));
        const int y = std::clamp(
            int(std::nearbyint(std::fabs(double(k.Samples[size_t(s)])) / top * h)) + 1, 0, h);
        if (x == lastx)
        {
            // Samples falling on the same column only widen that column's range, and nothing is
            // drawn until x moves on.
            lowest = empty ? y : std::min(lowest, y);
            highest = empty ? y : std::max(highest, y);
            empty = false;
        }
        else
        {
            // A column gets its vertical stroke only if it saw more than one height and no flagged
            // sample came just before the current one.
            if (!empty && lowest < highest && !gap)
                p.drawLine(plot.Left + lastx, plot.Bottom - lowest, plot.Left + lastx,
                           plot.Bottom - highest);
            // A segment is left out when both ends are clipped at the top. A flag left pending
            // also drops the link into the new column.
            if (!(lasty == h && y == h) && !gap)
                p.drawLine(plot.Left + lastx, plot.Bottom - lasty, plot.Left + x, plot.Bottom - y);
            lowest = highest = y;
            empty = false;
            lastx = x;
        }
        lasty = y;
        // Each unflagged sample clears gap, so a flag breaks only the link to the next good
        // sample.
        gap = false;
    }
}

TEST(DrawCurve, ColumnWiseDrawingMatchesTheSampleWalk)
{
    TAufzeichnung rec;
    SetTimes(rec, 20000, kNoon, 1);
    uint32_t seed = 12345;
    // A fixed-seed linear congruential generator makes the samples the same on every run. The
    // shift drops its weakest low bits.
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    TKanal& k =
        AddChannel(rec, "a", 'B', kBlue,
                   [&](int i) {
                       // Noise of -10..+9.99 is shifted up by 8 in every second block of 3000
                       // samples, so values cross the top and both signs occur.
                       return float(int(next() % 2000) - 1000) / 100.f + (i / 3000 % 2 ? 8.f : 0.f);
                   });
    for (int i = 0; i < 20000; ++i)
        k.SampleFlags[size_t(i)] = next() % 50 == 0; // gaps at single and doubled flags
    const struct
    {
        int width, from, to;
        double top;
    } cases[] = {{400, 0, 19999, 20}, {397, 123, 18000, 10}, {1000, 5000, 5999, 20},
                 {300, 0, 600, 50},   {640, 17, 2500, 15},   {50, 0, 19999, 20}};
    for (const auto& c : cases)
    {
        const Box plot{3, 2, 3 + c.width, 152};
        QImage mine(c.width + 6, 156, QImage::Format_RGB32);
        // Both images start as copies, and each fill detaches and whitens its own pixels.
        QImage reference = mine;
        mine.fill(Qt::white);
        reference.fill(Qt::white);
        {
            QPainter p(&mine);
            p.setPen(QPen(Qt::black, 1));
            DrawCurve(p, k, plot, false, c.top, 0, c.from, c.to);
            QPainter r(&reference);
            r.setPen(QPen(Qt::black, 1));
            ReferenceCurve(r, k, plot, c.top, c.from, c.to);
        }
        EXPECT_TRUE(mine == reference) << c.width << " " << c.from << ".." << c.to;
    }
}

TEST(PaintGraph, PeakValuesGetAHatchedBandUnderTheCurve)
{
    TAufzeichnung rec;
    SetTimes(rec, 1000, kNoon, 1);
    AddChannel(rec, "a", '_', kBlue, [](int) { return 5.f; });
    // PeakValues turns on the hatched band under the curve that the pixel counts below look for.
    rec.PeakValues = true;
    const QImage image = Paint(InputFor(rec, {0}, 0), 400, 100);
    // Scale top 10: the curve at row 100 - 51 = 49; the band reaches 20 rows below it.
    int inBand = 0;
    int below = 0;
    for (int x = 60; x < 160; ++x)
    {
        // Rows 52..68 lie below the curve at row 49 but inside the band. The hatching is sparse,
        // so only more than 100 of the 1700 pixels are required.
        for (int y = 52; y < 69; ++y)
            inBand += Pixel(image, x, y) == FromBgr(kBlue);
        for (int y = 72; y < 88; ++y)
            below += Pixel(image, x, y) == FromBgr(kBlue);
    }
    EXPECT_GT(inBand, 100);
    EXPECT_EQ(below, 0);
}

TEST(PaintGraph, EdgeStripShiftsThePlotAndMarksEveryChannel)
{
    TAufzeichnung rec;
    SetTimes(rec, 101, kNoon, 1);
    for (const uint32_t c : {kRed, kBlue, kGreen, kOrange})
        AddChannel(rec, "k", 'B', c, [](int) { return 250.f; });
    // Channel 1's flag 51 maps to round(50 / 100 × 400) = 200, and channel 3's flag 21 maps to 80.
    rec.Channel(1).EdgeColumns.assign(101, 0);
    rec.Channel(1).EdgeColumns[51] = 1;
    rec.Channel(3).EdgeColumns.assign(101, 0);
    rec.Channel(3).EdgeColumns[21] = 1;

    GraphInput in = InputFor(rec, {0, 1}, 1); // channel 3 is hidden but still marked
    in.EdgeDisplay = true;
    const QImage image = Paint(in, 400, 300);

    // Flag j is drawn at round((j - 1) / 100 * 400).
    EXPECT_EQ(EdgeMarkX(0, 51, 100, 400), 200);
    // Other channels' marks are one pixel wide, as the orange mark at 80 with white at 81 shows.
    for (int x = 198; x <= 202; ++x) // the selected channel's mark is 5 pixels wide
        EXPECT_EQ(Pixel(image, x, 10), FromBgr(kBlue)) << x;
    EXPECT_EQ(Pixel(image, 203, 10), QColor(Qt::white));
    // Each channel has a 7-pixel row: channel 0 covers y 0..6, channel 1 covers y 7..13 (probed at
    // 10) and channel 3 covers y 21..27 (probed at 24).
    EXPECT_EQ(Pixel(image, 200, 3), QColor(Qt::white)); // row of channel 0
    EXPECT_EQ(Pixel(image, 80, 24), FromBgr(kOrange));
    EXPECT_EQ(Pixel(image, 81, 24), QColor(Qt::white));
    // Four rows of 7 pixels: the plot (top band: red) starts at y 28.
    EXPECT_EQ(Pixel(image, 150, 27), QColor(Qt::white));
    EXPECT_EQ(Pixel(image, 150, 28), kBandRed);
}

TEST(PaintGraph, TitleLinesTakeTheirRowsBelowThePlot)
{
    TAufzeichnung rec;
    SetTimes(rec, 100, kNoon, 1);
    AddChannel(rec, "a", 'B', kRed, [](int) { return 250.f; });
    // The quoted part stays one line and the comma starts a second, so the title takes two text
    // rows below the plot.
    rec.Title = "\"Line one\",two";
    const QImage image = Paint(InputFor(rec, {0}, 0), 400, 300);
    QImage probe(1, 1, QImage::Format_RGB32);
    const int t = QFontMetrics(QPainter(&probe).font()).height();
    // Green band down to the plot's bottom, white title area below it.
    EXPECT_EQ(Pixel(image, 200, 300 - 2 * t - 2), kBandGreen);
    EXPECT_EQ(Pixel(image, 1, 300 - 2 * t + 1), QColor(Qt::white));
    EXPECT_EQ(Pixel(image, 1, 299), QColor(Qt::white));
}

TEST(CommentLabel, KindsOfCommentText)
{
    // Text after an upper-case C splits at spaces and commas, except inside quotes.
    EXPECT_EQ(CommentLabelOf("Cerste Zeile,zweite").Lines,
              (std::vector<std::string>{"erste", "Zeile", "zweite"}));
    EXPECT_EQ(CommentLabelOf("C\"erste Zeile\",zweite").Lines,
              (std::vector<std::string>{"erste Zeile", "zweite"}));
    // A lower-case c is followed by hex-coded bytes, and a doubled line break yields an empty
    // line. A bare c is shown with no lines, while text without either prefix, or empty text, is
    // not shown.
    EXPECT_EQ(CommentLabelOf("c54C3BC720D0A").Lines, (std::vector<std::string>{"T\xC3\xBCr"}));
    EXPECT_EQ(CommentLabelOf("c410D0A0D0A42").Lines, (std::vector<std::string>{"A", "", "B"}));
    const CommentLabel empty = CommentLabelOf("c");
    EXPECT_TRUE(empty.Shown);
    EXPECT_TRUE(empty.Lines.empty());
    EXPECT_FALSE(CommentLabelOf("T\xC3\xBCr auf").Shown);
    EXPECT_FALSE(CommentLabelOf("").Shown);
}

class CommentHitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetTimes(rec, 101, kNoon, 1);
        AddChannel(rec, "a", 'B', kRed, [](int) { return 250.f; });
        // Each comment holds its text, four hit-rectangle coordinates (-1 until a label is drawn)
        // and, last, its sample. Sample 25 of 0..100 on 400 pixels is x = 100.
        rec.Comments = {{"Chello", -1, -1, -1, -1, 25},
                        {"plain logger text", 7, 7, 7, 7, 50},
                        {"", 8, 8, 8, 8, 60}};
    }
    TAufzeichnung rec;
};

TEST_F(CommentHitTest, OnScreenLabelStoresItsRectangle)
{
    GraphInput in = InputFor(rec, {0}, 0);
    in.OnScreen = true;
    const QImage image = Paint(in, 400, 300);
    const TKommentar& c = rec.Comments[0];
    // Centred on the sample's column x = 100, starting 10 below the plot top, 4 pixels around.
    EXPECT_EQ(c.HitTop, 6);
    EXPECT_NEAR((c.HitLeft + c.HitRight) / 2.0, 100, 1);
    EXPECT_GT(c.HitRight - c.HitLeft, 8);
    QImage probe(1, 1, QImage::Format_RGB32);
    EXPECT_EQ(c.HitBottom, 10 + QFontMetrics(QPainter(&probe).font()).height() + 4);
    EXPECT_EQ(Pixel(image, c.HitLeft, 20), QColor(Qt::black));        // outline
    // The pointer reaches 4 pixels below the box towards the curve.
    EXPECT_EQ(Pixel(image, 100, c.HitBottom + 4), QColor(Qt::black)); // pointer tip
    // Foreign and deleted comments are not drawn and keep their rectangles.
    EXPECT_EQ(rec.Comments[1].HitLeft, 7);
    EXPECT_EQ(rec.Comments[2].HitLeft, 8);
}

TEST_F(CommentHitTest, LabelAtAnEdgeMovesIntoThePlotAndItsPointerStays)
{
    rec.ViewFrom = 10;
    rec.ViewTo = 90;
    rec.Comments = {{"Cfirst sample", -1, -1, -1, -1, 10},
                    {"Clast sample", -1, -1, -1, -1, 90},
                    {"Cbefore the view", -1, -1, -1, -1, 5}};
    GraphInput in = InputFor(rec, {0}, 0);
    in.OnScreen = true;
    const QImage image = Paint(in, 400, 300);
    const TKommentar& first = rec.Comments[0];
    const TKommentar& last = rec.Comments[1];
    // Samples 10 and 90 are the view's ends, at x 0 and 400. Their boxes would reach past the
    // picture, so they are moved inside.
    EXPECT_EQ(first.HitLeft, 0);
    EXPECT_EQ(last.HitRight, 400);
    EXPECT_EQ(Pixel(image, 0, 20), QColor(Qt::black)); // outlines inside the picture
    EXPECT_EQ(Pixel(image, 399, 20), QColor(Qt::black));
    // The pointers stay at their samples, x = 0 and x = 400 (one past the last pixel).
    EXPECT_EQ(Pixel(image, 0, first.HitBottom + 4), QColor(Qt::black));
    EXPECT_EQ(Pixel(image, 399, last.HitBottom + 3), QColor(Qt::black));
    // A sample outside the view is not pulled into it.
    EXPECT_LT(rec.Comments[2].HitRight, 30);
}

TEST_F(CommentHitTest, PictureCopyLeavesHitRectanglesAlone)
{
    GraphInput in = InputFor(rec, {0}, 0);
    in.OnScreen = false;
    Paint(in, 400, 300);
    // Without OnScreen the rectangles keep their -1 values.
    EXPECT_EQ(rec.Comments[0].HitLeft, -1);
    EXPECT_EQ(rec.Comments[0].HitBottom, -1);
}

TEST(StackLabelTops, LabelsThatMeetGoIntoRowsTheOthersStayOnTop)
{
    struct Case
    {
        const char* what;
        std::vector<LabelSpan> labels;
        std::vector<Box> taken;
        std::vector<int> tops;
    };
    // Top 10, gap 2, labels 20 high.
    const Case cases[] = {
        {"apart", {{0, 50, 20}, {60, 100, 20}, {110, 150, 20}}, {}, {10, 10, 10}},
        {"closer than the gap", {{0, 50, 20}, {51, 100, 20}}, {}, {10, 32}},
        {"three on one spot", {{0, 50, 20}, {10, 60, 20}, {20, 70, 20}}, {}, {10, 32, 54}},
        // The third meets only the first: it goes into the second row's gap beside the second.
        {"into a free place", {{0, 100, 20}, {0, 40, 20}, {60, 100, 20}}, {}, {10, 32, 32}},
        // Taken by their left edges whatever their order: the leftmost keeps the top.
        {"by left edge", {{40, 90, 20}, {0, 50, 20}}, {}, {32, 10}},
        {"higher labels push lower ones", {{0, 50, 40}, {45, 90, 20}}, {}, {10, 52}},
        {"below the legend", {{300, 380, 20}, {0, 40, 20}}, {{320, 6, 400, 60}}, {62, 10}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StackLabelTops(c.labels, 10, 2, c.taken), c.tops) << c.what;
}

TEST(StackLabelTops, NoneCoversAnotherHoweverManyMeet)
{
    std::vector<LabelSpan> labels;
    for (int i = 0; i < 40; ++i)
        labels.push_back({(i * 37) % 300, (i * 37) % 300 + 60 + i % 3 * 20, 14 + (i % 4) * 12});
    const std::vector<int> tops = StackLabelTops(labels, 0, 1);
    for (size_t a = 0; a < labels.size(); ++a)
        for (size_t b = a + 1; b < labels.size(); ++b)
        {
            const QRect ra(labels[a].Left, tops[a], labels[a].Right - labels[a].Left,
                           labels[a].Height);
            const QRect rb(labels[b].Left, tops[b], labels[b].Right - labels[b].Left,
                           labels[b].Height);
            EXPECT_FALSE(ra.intersects(rb)) << a << " " << b;
        }
}

// A dozen comments within a few samples of each other, some of two lines, and four channels in
// the legend: on the report's page no label covers another, none covers the legend, and the
// legend covers no value label. The screen keeps every label in its one row.
TEST(PageLayout, CloseCommentsInRowsLegendClearOfTheValueLabels)
{
    TAufzeichnung rec;
    SetTimes(rec, 600, kNoon, 1);
    // Long channel names widen the legend enough to reach over the value labels.
    for (const char* name : {"B-Feld", "E-Feld", "Körperspannung", "HF-Analysator"})
        AddChannel(rec, name, 'B', kRed, [](int i) { return float(100 + i % 50); });
    for (int i = 0; i < 12; ++i)
    {
        std::string text = "CComment " + std::to_string(i);
        if (i % 3 == 0)
            text += ",second line";
        // Comments 15 samples apart lie about 17 pixels apart on 700 pixels, far narrower than
        // their labels.
        rec.Comments.push_back({text, -1, -1, -1, -1, 20 + 15 * i});
    }
    rec.Comments.push_back({"Cat the right edge,under the legend", -1, -1, -1, -1, 590});

    GraphInput page = InputFor(rec, {0, 1, 2, 3}, 0);
    page.PageLayout = true;
    GraphResult r;
    Paint(page, 700, 340, &r);
    ASSERT_EQ(r.CommentLabels.size(), rec.Comments.size());
    for (size_t a = 0; a < r.CommentLabels.size(); ++a)
    {
        EXPECT_FALSE(r.CommentLabels[a].intersects(r.Legend)) << a;
        for (size_t b = a + 1; b < r.CommentLabels.size(); ++b)
            EXPECT_FALSE(r.CommentLabels[a].intersects(r.CommentLabels[b])) << a << " " << b;
    }
    ASSERT_EQ(r.ValueLabels.size(), 18u);
    for (const QRect& label : r.ValueLabels)
        EXPECT_FALSE(label.intersects(r.Legend));
    int rows = 0;
    for (const QRect& label : r.CommentLabels)
        rows += label.top() != r.CommentLabels.front().top();
    EXPECT_GT(rows, 3);

    // More than the plot can hold: the rows that would run out of it are left out.
    for (int i = 0; i < 200; ++i)
        rec.Comments.push_back({"CMore " + std::to_string(i), -1, -1, -1, -1, 100 + i});
    Paint(page, 700, 340, &r);
    EXPECT_LT(r.CommentLabels.size(), rec.Comments.size());
    for (const QRect& label : r.CommentLabels)
        EXPECT_TRUE(r.Plot.contains(label)) << label.top();

    // Without PageLayout the labels are not stacked into rows.
    GraphInput screen = InputFor(rec, {0, 1, 2, 3}, 0);
    GraphResult s;
    Paint(screen, 700, 340, &s);
    for (const QRect& label : s.CommentLabels)
        EXPECT_EQ(label.top(), s.CommentLabels.front().top());
    // The screen's legend sits in the corner over the top value label, as it always did.
    bool covers = false;
    for (const QRect& label : s.ValueLabels)
        covers |= label.intersects(s.Legend);
    EXPECT_TRUE(covers);
}

} // namespace
} // namespace vurodor
