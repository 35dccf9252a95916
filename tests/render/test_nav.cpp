// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/navigation/Gestures.h"
#include "render/navigation/ViewRange.h"
#include "render/navigation/WheelNotches.h"

#include <Qt>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace vurodor
{
namespace
{

constexpr int32_t kLast = 999; // a recording of 1000 samples

TEST(Navigation, ZoomInAndOutAboutTheMiddle)
{
    // ViewAll(n) covers samples 0 to n - 1; for n = 0 that gives the empty range {0, -1}.
    const ViewRange all = ViewAll(1000);
    EXPECT_EQ(all, (ViewRange{0, 999}));
    // The centre 499.5 stays while 1000 samples narrow to 750: 125 are dropped at each end, giving
    // 125..874.
    const ViewRange in = RelZoom(all, kLast, kZoomInFactor);
    EXPECT_EQ(in, (ViewRange{125, 874}));
    // Zooming out never keeps the very last sample in view.
    EXPECT_EQ(RelZoom(in, kLast, kZoomOutFactor), (ViewRange{0, 998}));
    EXPECT_EQ(ViewAll(0), (ViewRange{0, -1}));
}

TEST(Navigation, ZoomKeepsTenSamplesOnEachSideOfItsCentre)
{
    // 40..60 already holds the ten samples on each side of its centre 50, so zooming in leaves it.
    EXPECT_EQ(RelZoom({40, 60}, kLast, kZoomInFactor), (ViewRange{40, 60}));
    // Zooming about sample 42 still keeps ten samples on each side of it, giving 42 - 10 .. 42 +
    // 10 = 32..52.
    EXPECT_EQ(RelZoomHere({40, 60}, kLast, 42, 0.5), (ViewRange{32, 52}));
}

TEST(Navigation, ScrollKeepsTheLengthInsideTheRecording)
{
    // A range that already ends at kLast cannot scroll further right, so it stays as it is.
    EXPECT_EQ(Scroll({800, 999}, kLast, kScrollStep), (ViewRange{800, 999}));
    // A 200-sample range moves by 60 samples (30% of it), just as the 100-sample range in the
    // arrow-key test moves by 30.
    EXPECT_EQ(Scroll({700, 899}, kLast, kScrollStep), (ViewRange{760, 959}));
    // Scrolling 125..874 back by 225 would begin at -100, so it stops at 0 and keeps its 750
    // samples: 0..749.
    EXPECT_EQ(Scroll({125, 874}, kLast, -kScrollStep), (ViewRange{0, 749}));
    // The 100-sample range is centred on 500, giving 451..550.
    EXPECT_EQ(ScrollToPos({0, 99}, kLast, 500), (ViewRange{451, 550}));
    // A range longer than the recording shrinks to it.
    EXPECT_EQ(ScrollToPos({0, 1500}, kLast, 500), (ViewRange{0, 999}));
}

TEST(Navigation, ArrowKeysScrollAndZoom)
{
    const struct
    {
        int key;
        ViewRange result;
    } cases[] = {{Qt::Key_Up, {125, 874}},
                 {Qt::Key_Down, {0, 998}},
                 {Qt::Key_Left, {0, 999}},
                 {Qt::Key_Right, {0, 999}},
                 {Qt::Key_A, {0, 999}}};
    // Up zooms in, Down zooms out, Left and Right cannot move a range that already spans the whole
    // recording, and any other key leaves the range as it is.
    for (const auto& c : cases)
        EXPECT_EQ(ApplyKeyCommand(KeyCommandOf(c.key), {0, 999}, kLast), c.result) << c.key;
    EXPECT_EQ(ApplyKeyCommand(KeyCommandOf(Qt::Key_Right), {100, 199}, kLast),
              (ViewRange{130, 229}));
    EXPECT_EQ(KeyCommandOf(Qt::Key_PageUp), KeyCommand::None); // a shortcut of its own
}

TEST(Navigation, PanOfHalfTheWidthMovesHalfTheRange)
{
    const ViewRange v{200, 400};
    const int32_t centre = 300;
    // Moving from x 600 to x 100 covers half of 1000 pixels, so the 200-sample range moves 100
    // samples towards later ones; the opposite move moves it 100 samples back.
    EXPECT_EQ(PanTo(v, kLast, centre, 600, 100, 1000), (ViewRange{300, 500}));
    EXPECT_EQ(PanTo(v, kLast, centre, 100, 600, 1000), (ViewRange{100, 300}));
}

TEST(Navigation, SampleUnderTheMouseStaysInTheRange)
{
    // SampleAtX maps pixels 0..width onto From..To and clamps positions outside the graph to its
    // ends.
    EXPECT_EQ(SampleAtX({100, 200}, 0, 1000), 100);
    // 250 of 1000 pixels is a quarter of the 100 samples, 25 in, so sample 125.
    EXPECT_EQ(SampleAtX({100, 200}, 250, 1000), 125);
    EXPECT_EQ(SampleAtX({100, 200}, 1000, 1000), 200);
    EXPECT_EQ(SampleAtX({100, 200}, 1400, 1000), 200);
    EXPECT_EQ(SampleAtX({100, 200}, -30, 1000), 100);
    EXPECT_EQ(SampleAtX({0, 9}, 50, 1000), 0); // 0.45 rounds down
}

TEST(Navigation, CursorReadoutTenths)
{
    const double noon = 44264.5; // 2021-03-12 12:00
    // Times count in days, so adding s/86400 adds s seconds; the tenths digit of 0.7 s is 7 and of
    // 12.3 s is 3.
    EXPECT_EQ(TenthsDigit(noon + 0.7 / 86400), 7);
    EXPECT_EQ(TenthsDigit(noon + 12.3 / 86400), 3);
    EXPECT_EQ(TenthsDigit(noon), 0);
}

TEST(Navigation, WheelStepGrowsWithTheRange)
{
    // The factor rises slowly with the range: about 1.23 at 1000 samples, 1.35 at 10000 and 1.46
    // at 100000, and exactly 1.5 at 250000.
    EXPECT_NEAR(WheelFactor({0, 1000}), 1.23, 0.005);
    EXPECT_NEAR(WheelFactor({0, 10000}), 1.35, 0.005);
    EXPECT_NEAR(WheelFactor({0, 100000}), 1.46, 0.005);
    EXPECT_DOUBLE_EQ(WheelFactor({0, 250000}), 1.5);
}

TEST(Navigation, WheelZoomsAboutTheSampleUnderTheMouse)
{
    const int32_t last = 99999;
    const ViewRange v{10000, 20000};
    // Right quarter of the graph: the sample three quarters into the range stays there.
    const ViewRange in = WheelZoom(v, last, 120, 750, 1000);
    EXPECT_LT(in.To - in.From, v.To - v.From);
    // Sample 17500 lies three quarters of the way into 10000..20000 and must stay at 0.75 of the
    // new range after zooming either way.
    EXPECT_NEAR(double(17500 - in.From) / (in.To - in.From), 0.75, 0.001);
    const ViewRange out = WheelZoom(v, last, -120, 750, 1000);
    EXPECT_GT(out.To - out.From, v.To - v.From);
    EXPECT_NEAR(double(17500 - out.From) / (out.To - out.From), 0.75, 0.001);
    // A range of a single sample is not changed by the wheel.
    EXPECT_EQ(WheelZoom({5, 5}, last, 120, 500, 1000), (ViewRange{5, 5}));
}

TEST(Navigation, WheelDeltasCountInWholeNotches)
{
    struct Case
    {
        const char* what;
        std::vector<int> deltas;
        std::vector<int> notches;
    };
    // Each Add gives at most one notch per 120 units: three touchpad deltas of 40 make one; 100
    // plus 50 makes one and carries 30, so the next 100 makes another; a turn back does not cancel
    // the stored 100 but starts again from -30; and 360 gives just 1, with nothing carried over to
    // the following 10.
    const Case cases[] = {
        {"mouse wheel", {120, 120, -120}, {1, 1, -1}},
        {"no movement", {0, 0}, {0, 0}},
        {"touchpad", {40, 40, 40, 40, 40, 40}, {0, 0, 1, 0, 0, 1}},
        {"remainder carries", {100, 50, 100}, {0, 1, 1}},
        {"back the other way", {100, -30, -100}, {0, 0, -1}},
        {"fast turn", {360, 10}, {1, 0}},
        {"huge delta", {INT32_MAX, INT32_MIN}, {1, -1}},
    };
    for (const Case& c : cases)
    {
        WheelNotches wheel;
        std::vector<int> got;
        for (const int d : c.deltas)
            got.push_back(wheel.Add(d));
        EXPECT_EQ(got, c.notches) << c.what;
    }
    WheelNotches wheel;
    // Reset drops the stored 100, so the next 100 on its own stays below a notch.
    wheel.Add(100);
    wheel.Reset();
    EXPECT_EQ(wheel.Add(100), 0);
}

TEST(Navigation, ScrollbarFollowsTheRange)
{
    // For 125..874 in 1000 samples: Maximum is count - 1 = 999, PageSize is To - From = 749,
    // Position is From, and LargeChange is half of 749 rounded down, 374.
    const ScrollbarSetting s = UpdateScrollbar({125, 874}, 1000);
    EXPECT_TRUE(s.Set);
    EXPECT_EQ(s.Maximum, 999);
    EXPECT_EQ(s.PageSize, 749);
    EXPECT_EQ(s.Position, 125);
    EXPECT_EQ(s.LargeChange, 374);
    EXPECT_EQ(UpdateScrollbar({0, 5000}, 100000).LargeChange, 500); // at most 1000, halved
    EXPECT_EQ(UpdateScrollbar({980, 999}, 1000).LargeChange, 9);    // up to the end: 19
    // A range of only 8 samples sets no LargeChange, and a one-sample recording sets no scrollbar
    // at all.
    EXPECT_FALSE(UpdateScrollbar({0, 8}, 1000).LargeChange.has_value());
    EXPECT_FALSE(UpdateScrollbar({0, 0}, 1).Set);
    // Moving to position 300 keeps the 100-sample length: 300..399.
    EXPECT_EQ(ScrollbarScrolled({0, 99}, kLast, 300, 99), (ViewRange{300, 399}));
}

TEST(Navigation, ThresholdUnderTheMouseBelowTheEdgeStrip)
{
    // Four channels: a strip of 28 pixels over a plot of 500 on a scale of 0..500.
    EXPECT_DOUBLE_EQ(*ThresholdAtY(28, 4, 528, 500, 0), 500);
    // y counts from the bottom of the 28-pixel strip, so 278 is halfway down the 500-pixel plot
    // and reads 250 on the 0..500 scale.
    EXPECT_DOUBLE_EQ(*ThresholdAtY(278, 4, 528, 500, 0), 250);
    EXPECT_DOUBLE_EQ(*ThresholdAtY(528, 4, 528, 500, 0), 0);
    // With 80 channels, y 10 lies within the edge strip, so no threshold is read there.
    EXPECT_FALSE(ThresholdAtY(10, 80, 528, 500, 0).has_value());
    // For 4 channels the strip covers rows 0..27, 7 pixels per channel, which matches the 2 x 7
    // strip in the press test.
    EXPECT_TRUE(InEdgeStrip(27, 4));
    EXPECT_FALSE(InEdgeStrip(28, 4));
}

TEST(Gestures, DirectionLetters)
{
    const struct
    {
        int dx, dy;
        char letter;
    } cases[] = {{10, 0, 'A'},   {10, -10, 'B'}, {0, -10, 'C'}, {-10, -10, 'D'}, {-10, 0, 'E'},
                 {-10, 10, 'F'}, {0, 10, 'G'},   {10, 10, 'H'}, {0, 0, '0'},     {10, -3, 'A'}};
    for (const auto& c : cases)
        EXPECT_EQ(DirectionLetter(c.dx, c.dy), c.letter) << c.dx << "," << c.dy;
    // Angles are taken in screen coordinates, so straight down (0, 5) is +pi/2.
    EXPECT_DOUBLE_EQ(DirectionAngle(0, 5), std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(DirectionAngle(-5, 0), std::numbers::pi);
    EXPECT_DOUBLE_EQ(DirectionAngle(0, -5), -std::numbers::pi / 2);
    EXPECT_NEAR(AngleBetween(0, -1, -1, 1), 3 * std::numbers::pi / 4, 1e-12); // -5pi/4 wrapped
}

TEST(Gestures, DirectionIsConfirmedOnTheSecondMove)
{
    // A letter seen twice in a row shows doubled at the end; a different letter then replaces that
    // second copy, so the string ends in a doubled letter only while the last direction repeats.
    std::string g;
    const char moves[] = {'A', 'A', 'A', 'B', 'B', 'C'};
    const char* expected[] = {"A", "AA", "AA", "AB", "ABB", "ABC"};
    for (int i = 0; i < 6; ++i)
    {
        g = AppendDirection(g, moves[i]);
        EXPECT_EQ(g, expected[i]) << i;
    }
}

// Drives a drag through the steps of the mouse-move handler with moves of 10 pixels.
struct Drag
{
    MouseGesture g;
    QPoint at{500, 500};

    // Every drag starts as a pan at (500, 500) over samples 0..999.
    Drag() { BeginGesture(g, {0, 999}, at.x(), at.y(), MousePan); }
    // A point is recorded only when AdvanceGesture accepts the move; hasSender false stands for
    // the release.
    void Move(int dx, int dy, bool hasSender = true)
    {
        const QPoint to = at + QPoint(dx, dy);
        if (AdvanceGesture(g, to.x(), to.y(), hasSender))
            RecordGesturePoint(g, to.x(), to.y());
        at = to;
    }
};

// The diagonals use 7 on each axis, about 9.9 pixels, close to the 10 of the straight moves.
const QPoint kStep[8] = {{10, 0},  {7, -7}, {0, -10}, {-7, -7},
                         {-10, 0}, {-7, 7}, {0, 10},  {7, 7}}; // A .. H

TEST(Gestures, FullCircleSwitchesToCircleZoomOnTheSixteenthMove)
{
    Drag d;
    int move = 0;
    for (int dir = 0; dir < 8; ++dir)
        for (int twice = 0; twice < 2; ++twice)
        {
            d.Move(kStep[dir].x(), kStep[dir].y());
            ++move;
            // Only the sixteenth move, the second H, completes the circle and switches the mode.
            EXPECT_EQ(d.g.MouseMode, move < 16 ? MousePan : MouseCircleZoom) << move;
        }
    EXPECT_EQ(d.g.Gesture, "ABCDEFGHH");
}

TEST(Gestures, CircleAfterOtherLettersIsFoundOnceItFillsTheWindow)
{
    // After a leading X, the eight directions ending in HH are not yet a circle, but one more step
    // to AA is; either turning sense and any starting letter count, and seven letters are too few.
    EXPECT_FALSE(IsCircleGesture("XABCDEFGHH"));
    EXPECT_TRUE(IsCircleGesture("XABCDEFGHAA"));
    EXPECT_TRUE(IsCircleGesture("HGFEDCBAA"));
    EXPECT_TRUE(IsCircleGesture("EFGHABCDD"));
    EXPECT_FALSE(IsCircleGesture("ABCDEFG"));
}

TEST(Gestures, SmallMovesAreIgnoredExceptAtTheRelease)
{
    Drag d;
    // A 3-pixel move adds neither a point nor a letter: the count of 1 is the press point alone.
    d.Move(3, 0);
    EXPECT_EQ(d.g.GesturePointCount(), 1);
    EXPECT_EQ(d.g.Gesture, "");
    d.Move(-3, 0, false); // released where it was pressed
    // On release even a short move is recorded, and a move that ends where it began gives the
    // letter '0'.
    EXPECT_EQ(d.g.Gesture, "0");
    EXPECT_EQ(d.g.GesturePointCount(), 2);
}

TEST(Gestures, LetterCFromItsTopEndOpensTheComment)
{
    for (const bool exactlyAtLastPoint : {false, true})
    {
        Drag d;
        for (const int dir : {4, 4, 5, 5, 6, 6, 7, 7})
            d.Move(kStep[dir].x(), kStep[dir].y());
        EXPECT_EQ(d.g.Gesture, "EFGHH");
        if (exactlyAtLastPoint)
            d.Move(0, 0, false);
        else
            d.Move(2, 0, false);
        EXPECT_EQ(d.g.Gesture, exactlyAtLastPoint ? "EFGH0" : "EFGHA");
        EXPECT_EQ(IsCommentGesture(d.g.Gesture), !exactlyAtLastPoint);
        // EndGesture clears the mode and the points but keeps the letters.
        EndGesture(d.g);
        EXPECT_EQ(d.g.MouseMode, MouseNone);
        EXPECT_EQ(d.g.GesturePointCount(), 0);
        EXPECT_FALSE(d.g.Gesture.empty()); // kept until the next press
    }
    // The C is also found when it begins at D or F, and when an A follows it.
    for (const char* g : {"EFGH", "DEFGH", "DEFGHA", "FGH"})
        EXPECT_TRUE(IsCommentGesture(g)) << g;
}

TEST(Gestures, CircleZoomClockwiseZoomsIn)
{
    MouseGesture g;
    BeginGesture(g, {0, 1000}, 90, 100, MouseCircleZoom);
    // The points (90, 100) and (110, 100) put the centre at (100, 100), with the last point to its
    // right.
    RecordGesturePoint(g, 110, 100); // centre of the points: (100, 100), last point to the right
    // From the right to below the centre is clockwise on the screen: a = pi/2.
    const CircleZoomStep in = CircleZoomAt(g, {0, 1000}, 100, 110, 1000);
    EXPECT_EQ(in.Centre, 100);
    EXPECT_NEAR(in.Factor, std::pow(1.01, -65.0), 1e-12); // n = round(pi/2 * 40 + 1) = 64
    // (100, 90) lies above the centre, counterclockwise from the right, and gives the reciprocal
    // factor.
    const CircleZoomStep out = CircleZoomAt(g, {0, 1000}, 100, 90, 1000);
    EXPECT_NEAR(out.Factor, std::pow(1.01, 65.0), 1e-12);
}

TEST(Gestures, PressStartsTheModeOfWhatLiesUnderIt)
{
    TAufzeichnung rec;
    rec.Channels.push_back(std::make_unique<TKanal>("a", 'B'));
    rec.Channels.push_back(std::make_unique<TKanal>("b", 'B'));
    // The second comment has an empty text and covers the whole area, yet no press finds it.
    rec.Comments = {{"c41", 10, 20, 50, 40, 5}, {"", 0, 0, 400, 400, 6}};
    EXPECT_EQ(MouseModeAt(rec, 50, 40, true), MouseOnComment); // bounds inclusive
    // y 10 lies within the 14-pixel edge strip of two channels, so a press there starts threshold
    // mode only when the threshold flag is set.
    EXPECT_EQ(MouseModeAt(rec, 60, 10, true), MouseThreshold);
    EXPECT_EQ(MouseModeAt(rec, 60, 10, false), MousePan);
    EXPECT_EQ(MouseModeAt(rec, 60, 14, true), MousePan); // strip of 2 x 7 pixels
    EXPECT_EQ(CommentAt(rec, 300, 300), -1);             // a deleted comment is no target
    rec.Comments.push_back({"Cx", 30, 30, 60, 60, 7});
    EXPECT_EQ(CommentAt(rec, 40, 35), 2); // the last one wins
}

} // namespace
} // namespace vurodor
