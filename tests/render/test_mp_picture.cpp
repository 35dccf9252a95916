// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/mp/MPColourScale.h"
#include "render/mp/MPDraw.h"
#include "render/mp/MPSheet.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace vurodor;
using namespace vurodor::mpcolour;

namespace
{

// Every test picture is this square, so probes at x 150 and 250 fall between L and R, and x 50
// falls left of L.
constexpr int kSize = 400; // L = 100, R = 300; T and B a label half-height inside

// Builds a data set in unit 'B' with levels 20, 100 and 500, then writes the listed values to
// points 0, 1, 2 and so on in order; points past the list are not written here.
TMPDataSet NanoTesla(int points, std::initializer_list<double> values)
{
    TMPDataSet s;
    s.Name = "B [nT]";
    s.UnitCode = 'B';
    s.PointCount = points;
    s.SetLevel(1, 20);
    s.SetLevel(2, 100);
    s.SetLevel(3, 500);
    int i = 0;
    for (double v : values)
        s.SetValue(i++, v);
    return s;
}

// Starts from NanoTesla with no values, so the levels stay 20, 100 and 500, then writes x into
// every point from 0 to points - 1.
TMPDataSet Uniform(int points, double x)
{
    TMPDataSet s = NanoTesla(points, {});
    for (int i = 0; i < points; ++i)
        s.SetValue(i, x);
    return s;
}

// ORs in the alpha byte so that pixels compare equal to opaque colour constants whatever alpha the
// image stores.
QRgb Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }

} // namespace

TEST(MPPicture, NinePointColoursAtTheNamedValues)
{
    struct Case
    {
        double x;
        QRgb colour;
    };
    // 10 lies below level 20, 20, 100 and 500 sit exactly on a level, and 2500 lies above the top
    // one; a value on a level takes the colour of the band above it (C2, C4, C6).
    for (const Case& c : {Case{10, C0}, Case{20, C2}, Case{100, C4}, Case{500, C6}, Case{2500, C7}})
    {
        const QImage image = RenderMPPicture(Uniform(9, c.x), kSize, kSize);
        // Inside the top-left and bottom-right quarters, away from the labels.
        EXPECT_EQ(Rgb(image, 150, 110), c.colour) << c.x;
        EXPECT_EQ(Rgb(image, 250, 290), c.colour) << c.x;
        // Left of the area stays white.
        EXPECT_EQ(Rgb(image, 50, 200), White) << c.x;
    }
}

TEST(MPPicture, RelativeModeColoursByMagnitude)
{
    TMPDataSet s = NanoTesla(9, {2510, 10, 10, 10, 10, 10, 10, 10, 10});
    // In absolute mode point 8 holds 10, below level 20, so it shows C0.
    EXPECT_EQ(Rgb(RenderMPPicture(s, kSize, kSize), 250, 290), C0);
    s.SetMode(TMPDataSet::RelativeToMax); // all but point 0 show -2500
    // Relative to the maximum, point 8 shows 10 - 2510 = -2500, whose size lies above level 500
    // and gives C7.
    EXPECT_EQ(Rgb(RenderMPPicture(s, kSize, kSize), 250, 290), C7);
    EXPECT_EQ(TMPDataSet::FormatValue(s.Value(8)), "-2500");
}

TEST(MPPicture, FourPointZigzag)
{
    const QImage image = RenderMPPicture(Uniform(4, 100), kSize, kSize);
    // Five points draw no picture, only the scale, so this image serves to find the scale's top
    // row T.
    const QImage blank = RenderMPPicture(Uniform(5, 100), kSize, kSize);
    int t = 0;
    while (Rgb(blank, kSize - 2, t) == White) // the colour scale starts at T
        ++t;
    EXPECT_EQ(Rgb(image, 220, t + 60), C4);   // upper triangle, below its diagonal
    EXPECT_EQ(Rgb(image, 105, t + 5), White); // above the diagonal
    EXPECT_EQ(Rgb(image, 105, t + 140), C4);  // middle band, left part
}

TEST(MPPicture, SixPointColumns)
{
    // Six points at 20, exactly on level 1, colour the middle rectangle C2.
    const QImage image = RenderMPPicture(Uniform(6, 20), kSize, kSize);
    EXPECT_EQ(Rgb(image, 200, 200), C2);    // the middle rectangle
    EXPECT_EQ(Rgb(image, 110, 200), White); // left of x15
}

TEST(MPPicture, OtherPointCountsShowOnlyTheScale)
{
    // None of these counts is 4, 6 or 9, the counts drawn elsewhere in these tests.
    for (int points : {5, 7, 8, 10})
    {
        const QImage image = RenderMPPicture(Uniform(points, 2500), kSize, kSize);
        // Everything left of x 300 (R) must stay white; a step of 7 samples the area sparsely.
        for (int x = 0; x < 300; x += 7)
            for (int y = 0; y < kSize; y += 7)
                ASSERT_EQ(Rgb(image, x, y), White) << points << " at " << x << "," << y;
        // The scale: violet at its top, dark green at its foot.
        int t = 0;
        while (Rgb(image, kSize - 2, t) == White)
            ++t;
        EXPECT_EQ(Rgb(image, kSize - 2, t), C7) << points;
        EXPECT_EQ(Rgb(image, kSize - 2, kSize - t - 3), C0) << points;
    }
}

TEST(MPPicture, CachedUntilSizeOrModeChanges)
{
    TMPDataSet s = Uniform(9, 50);
    QImage target(600, 600, QImage::Format_RGB32);
    target.fill(Qt::black);
    QPainter p(&target);
    // Draw returns true when it builds a new picture; the first call builds one of 300 by 300.
    EXPECT_TRUE(Draw(s, p, 10, 20, 310, 320));
    const TMPPicture* first = s.Picture();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(Draw(s, p, 200, 200, 500, 500)); // same size elsewhere
    EXPECT_EQ(s.Picture(), first);
    s.SetLevel(1, 30); // levels alone keep the picture
    EXPECT_FALSE(Draw(s, p, 0, 0, 300, 300));
    // A mode change, a new height (301 instead of 300) and a changed value each build again, so
    // each of these Draw calls returns true.
    s.SetMode(TMPDataSet::RelativeToMean);
    EXPECT_TRUE(Draw(s, p, 0, 0, 300, 300));
    EXPECT_TRUE(Draw(s, p, 0, 0, 300, 301));
    s.SetValue(0, 3);
    EXPECT_TRUE(Draw(s, p, 0, 0, 300, 301));
    p.end();
    // The picture lands at the requested corner.
    EXPECT_EQ(Rgb(target, 205, 495), White);
    // (550, 550) and (5, 315) lie outside every rectangle drawn, so they keep the black fill,
    // while (205, 495) lies only inside the draw at 200..500.
    EXPECT_EQ(Rgb(target, 550, 550), 0xFF000000u);
    EXPECT_EQ(Rgb(target, 5, 315), 0xFF000000u);
}

TEST(MPPicture, QuantityWithoutLevelsAndTinyPicturesStillDraw)
{
    TMPDataSet s = Uniform(9, 5);
    s.SetLevel(1, 0);
    s.SetLevel(2, 0);
    s.SetLevel(3, 0);
    // With all three levels at zero the picture takes the NoLevels colour instead of a band
    // colour.
    EXPECT_EQ(Rgb(RenderMPPicture(s, kSize, kSize), 150, 110), NoLevels);
    for (int points : {4, 6, 9})
    {
        TMPDataSet t = Uniform(points, 5);
        // Sizes down to a single pixel, stretched either way, must still give a non-null image.
        for (auto [w, h] : {std::pair{1, 1}, {3, 3}, {40, 1}, {1, 40}, {20, 20}, {60, 30}})
            EXPECT_FALSE(RenderMPPicture(t, w, h).isNull()) << points << " " << w << "x" << h;
    }
    QImage target(10, 10, QImage::Format_RGB32);
    QPainter p(&target);
    EXPECT_FALSE(Draw(s, p, 5, 5, 5, 9)); // an empty rectangle draws nothing
}

TEST(MPSheet, AllPicturesInRoundSqrtColumns)
{
    // The column count is sqrt(n) rounded: sqrt(2) = 1.41 gives 1, sqrt(3) = 1.73 gives 2, sqrt(5)
    // = 2.24 gives 2, sqrt(7) = 2.65 gives 3.
    EXPECT_EQ(MPSheetColumns(0), 0);
    EXPECT_EQ(MPSheetColumns(1), 1);
    EXPECT_EQ(MPSheetColumns(2), 1);
    EXPECT_EQ(MPSheetColumns(3), 2);
    EXPECT_EQ(MPSheetColumns(5), 2);
    EXPECT_EQ(MPSheetColumns(7), 3);

    MPDataSets sets;
    for (int k = 0; k < 5; ++k)
        sets.push_back(std::make_unique<TMPDataSet>(Uniform(9, 10.0 * (k + 1))));
    // Five pictures fill 2 columns of 500 pixels (width 1000) and 3 rows, leaving the sixth place
    // unused.
    const QImage sheet = RenderAllPictures(sets);
    ASSERT_FALSE(sheet.isNull());
    EXPECT_EQ(sheet.width(), 1000);
    // Each row is a name strip of height th above a 500-pixel picture, so th follows from the
    // sheet's height.
    const int th = sheet.height() / 3 - 500;
    EXPECT_GT(th, 10);
    EXPECT_EQ(sheet.height(), 3 * (th + 500));
    EXPECT_EQ(Rgb(sheet, 999, sheet.height() - 1), qRgb(224, 224, 224)); // the sixth place
    EXPECT_EQ(Rgb(sheet, 500 + 5, th + 5), White);                       // picture 2 below name
    // Rendering the sheet leaves each data set holding its picture.
    ASSERT_NE(sets[1]->Picture(), nullptr);

    MPDataSets none;
    // No data sets give a null image.
    EXPECT_TRUE(RenderAllPictures(none).isNull());
}

TEST(MPSheet, OnePictureBelowItsName)
{
    TMPDataSet s = Uniform(9, 10);
    const QImage image = RenderOnePicture(s);
    EXPECT_EQ(image.size(), QSize(500, 500));
    // The top right pixel has the grey of the name strip and the bottom right is white, so the 500
    // by 500 image holds both the name and the picture.
    EXPECT_EQ(Rgb(image, 499, 2), qRgb(224, 224, 224));
    EXPECT_EQ(Rgb(image, 499, 499), White);
}
