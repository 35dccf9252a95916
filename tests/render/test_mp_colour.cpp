// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/mp/MPColourScale.h"
#include "render/mp/MPFill.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace vurodor;
using namespace vurodor::mpcolour;

namespace
{

::testing::AssertionResult SameColour(QRgb actual, QRgb expected)
{
    // Alpha is ignored, so colours read from an RGB32 image compare equal to qRgb values.
    if (qRed(actual) == qRed(expected) && qGreen(actual) == qGreen(expected) &&
        qBlue(actual) == qBlue(expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << qRed(actual) << ", " << qGreen(actual) << ", " << qBlue(actual)
           << "), expected (" << qRed(expected) << ", " << qGreen(expected) << ", "
           << qBlue(expected) << ")";
}

QImage WhiteImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(White);
    return image;
}

} // namespace

TEST(MPColour, LogFraction)
{
    EXPECT_EQ(LogFraction(0.0005, 10, 5), 0); // lo too small
    EXPECT_EQ(LogFraction(10, 0.001, 5), 0);  // hi / lo tiny
    // Values at or below lo give 0 and values at or above hi give 1.
    EXPECT_EQ(LogFraction(10, 1000, 10), 0);
    EXPECT_EQ(LogFraction(10, 1000, 5), 0);
    EXPECT_EQ(LogFraction(10, 1000, 1000), 1);
    // log(100 / 10) / log(1000 / 10) = 1 / 2.
    EXPECT_DOUBLE_EQ(LogFraction(10, 1000, 100), 0.5);
    // log 2 / log 8 = 1 / 3, within floating-point error.
    EXPECT_NEAR(LogFraction(1, 8, 2), 1.0 / 3, 1e-15);
}

TEST(MPColour, BlendMixesEachChannelAndRoundsToEven)
{
    EXPECT_TRUE(SameColour(Blend(C0, C1, 0.5), qRgb(0, 191, 0)));
    // A weight below 0 or above 1 is clamped to the nearer end colour.
    EXPECT_TRUE(SameColour(Blend(C0, C1, -3), C0));
    EXPECT_TRUE(SameColour(Blend(C0, C1, 7), C1));
    // Halfway gives 0.5, 1.5 and 2.5, which round to the even 0, 2 and 2.
    EXPECT_TRUE(SameColour(Blend(qRgb(0, 0, 0), qRgb(1, 3, 5), 0.5), qRgb(0, 2, 2)));
    EXPECT_TRUE(SameColour(Blend(C6, C7, 0.25), qRgb(223, 0, 159)));
    EXPECT_TRUE(SameColour(BlendRange(C2, C3, 20, 40, 20), C2));
    EXPECT_TRUE(SameColour(BlendRange(C2, C3, 20, 40, 40), C3));
}

TEST(MPColour, ScaleColourFollowsTheGuidanceLevels)
{
    const MPColourScale nT(20, 100, 500); // r 10, s1 14.1, s2 44.7, s3 223.6, s4 2500
    struct Case
    {
        double x;
        QRgb colour;
    };
    // Values up to r give C0; the levels 20, 100 and 500 give C2, C4 and C6, their geometric means
    // the odd colours between, and anything from s4 on stays C7.
    const Case cases[] = {
        {0, C0},
        {9.99, C0},
        {10, C0},
        {20, C2},
        {std::sqrt(20.0 * 100), C3},
        {100, C4},
        {500, C6},
        {2500, C7},
        {1e9, C7},
        {std::sqrt(500.0 * 2500), qRgb(191, 0, 191)}, // half way from C6 to C7
    };
    for (const Case& c : cases)
        EXPECT_TRUE(SameColour(nT.ScaleColour(c.x), c.colour)) << "x = " << c.x;
}

TEST(MPColour, QuantityWithoutLevelsIsNeutralGrey)
{
    // With no levels every value, NaN included, gets the single neutral colour.
    const MPColourScale none(0, 0, 0);
    for (double x : {0.0, 1.0, 1e6, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_TRUE(SameColour(none.ScaleColour(x), NoLevels)) << x;
    // Levels without a second one still colour, up to violet.
    const MPColourScale odd(1, 0, 5);
    EXPECT_TRUE(SameColour(odd.ScaleColour(0.1), C0));
    EXPECT_TRUE(SameColour(odd.ScaleColour(1e12), C6));
}

TEST(MPFill, TriangleCoversItsPixelsExactly)
{
    const MPColourScale nT(20, 100, 500);
    QImage image = WhiteImage(12, 12);
    // The right angle is at (2, 2), with legs of 4 pixels to the right and down; 10 is its value
    // there, 2500 at the end of the x leg and 20 at the end of the y leg.
    FillTriangle(image, nT, 2, 2, 4, 4, 10, 2500, 20);
    int painted = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            painted += image.pixel(x, y) != White;
    // Rows of 5, 4, 3, 2 and 1 pixels.
    EXPECT_EQ(painted, 15);
    EXPECT_TRUE(SameColour(image.pixel(2, 2), C0)); // z0
    EXPECT_TRUE(SameColour(image.pixel(6, 2), C7)); // zx
    EXPECT_TRUE(SameColour(image.pixel(2, 6), C2)); // zy
    // Row 5 is three rows below the corner, so it covers x = 2 and 3 only.
    EXPECT_NE(image.pixel(3, 5), White);
    EXPECT_EQ(image.pixel(4, 5), White);
}

TEST(MPFill, TriangleExtendsLeftAndUpForNegativeLegs)
{
    const MPColourScale nT(20, 100, 500);
    QImage image = WhiteImage(12, 12);
    FillTriangle(image, nT, 7, 7, -4, -4, 10, 2500, 20);
    EXPECT_TRUE(SameColour(image.pixel(7, 7), C0));
    EXPECT_TRUE(SameColour(image.pixel(3, 7), C7));
    EXPECT_TRUE(SameColour(image.pixel(7, 3), C2));
    EXPECT_EQ(image.pixel(8, 7), White);
    // Row 4 is three rows above the corner, so it covers only x = 6 and 7.
    EXPECT_EQ(image.pixel(4, 4), White);
}

TEST(MPFill, PixelsOutsideTheImageAndFlatTrianglesAreLeftOut)
{
    const MPColourScale nT(20, 100, 500);
    QImage image = WhiteImage(4, 4);
    // Only the part inside the 4 x 4 image is painted; writes outside are skipped.
    FillTriangle(image, nT, 2, 2, 50, -50, 1, 1, 1);
    FillTriangle(image, nT, -100, 2, 300, 0, 1, 1, 1); // no height: nothing
    FillTriangle(image, nT, 1, 1, 0, 3, 1, 1, 1);      // no width: nothing
    // The quad spans the whole image, and the value 1 lies below r, so it paints C0.
    FillQuad(image, nT, -2, -2, 10, 10, 1, 1, 1, 1);
    EXPECT_TRUE(SameColour(image.pixel(3, 3), C0));
}

TEST(MPFill, QuadInterpolatesBetweenItsCorners)
{
    const MPColourScale nT(20, 100, 500);
    QImage image = WhiteImage(10, 10);
    // Corners in order top-left, top-right, bottom-left, bottom-right: 2500, 10, 20 and 100.
    FillQuad(image, nT, 1, 1, 4, 4, 2500, 10, 20, 100);
    EXPECT_TRUE(SameColour(image.pixel(1, 1), C7));
    // fx = 3/4 on the top row: 0.25 * 2500 + 0.75 * 10 = 632.5, between L3 and s4.
    EXPECT_TRUE(SameColour(image.pixel(4, 1), nT.ScaleColour(632.5)));
    // fx = 0, fy = 3/4: 0.25 * 2500 + 0.75 * 20 = 640.
    EXPECT_TRUE(SameColour(image.pixel(1, 4), nT.ScaleColour(640)));
    // A width of 4 covers x = 1 to 4, so fx only reaches 3/4 and the fifth column stays white.
    EXPECT_EQ(image.pixel(5, 1), White);
    EXPECT_EQ(image.pixel(1, 5), White);
    EXPECT_EQ(image.pixel(0, 0), White);
}
