// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/FormulaPlot.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

// Fills the three coefficients of a UnitFormula in the order QuadCoeff, LinearCoeff, OffsetCoeff,
// so Line(1, 0) is the parabola y = x² despite the name.
UnitFormula Line(double a, double b, double c = 0)
{
    UnitFormula f;
    f.QuadCoeff = a;
    f.LinearCoeff = b;
    f.OffsetCoeff = c;
    return f;
}

TEST(FormulaPlot, RangeTakesInTheExamplesAndTheCurve)
{
    struct Case
    {
        const char* what;
        UnitFormula formula;
        std::array<FormulaExample, 3> examples;
        FormulaPlotRange expected;
    };
    // In the second case the examples stop at y = 4, but x² over the default 0..10 reaches 100 at
    // x = 10, so YMax follows the curve. In the last case a constant -3 pulls YMin down while YMax
    // keeps its default of 1.
    const Case cases[] = {
        {"small values keep 0..10 and 0..1",
         Line(0, 0.05),
         {{{0, 0}, {5, 0.25}, {10, 0.5}}},
         {0, 10, 0, 1}},
        {"the curve beyond the examples", Line(1, 0), {{{0, 0}, {1, 1}, {2, 4}}}, {0, 10, 0, 100}},
        {"examples beyond 0..10", Line(0, 1), {{{-5, -5}, {0, 0}, {20, 20}}}, {-5, 20, -5, 20}},
        {"an offset below zero", Line(0, 0, -3), {{{0, -3}, {5, -3}, {10, -3}}}, {0, 10, -3, 1}},
    };
    for (const Case& c : cases)
    {
        const FormulaPlotRange r = ComputeFormulaPlotRange(c.formula, c.examples, 300);
        EXPECT_DOUBLE_EQ(r.XMin, c.expected.XMin) << c.what;
        EXPECT_DOUBLE_EQ(r.XMax, c.expected.XMax) << c.what;
        EXPECT_DOUBLE_EQ(r.YMin, c.expected.YMin) << c.what;
        EXPECT_DOUBLE_EQ(r.YMax, c.expected.YMax) << c.what;
    }
}

TEST(FormulaPlot, CurveRunsThroughTheFrameFromCornerToCorner)
{
    // y = x / 10 over 0..10 spans 0..1 exactly: the curve is the frame's diagonal.
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::lightGray);
    QPainter p(&image);
    PaintFormulaPlot(p, image.size(), Line(0, 0.1), {{{0, 0}, {5, 0.5}, {10, 1}}}, QLocale::c());
    p.end();
    const QRect frame = FormulaPlotFrame(image.size());
    // In the 400 by 300 image the frame leaves 50 pixels on the left and top and 40 on the right
    // and bottom.
    EXPECT_EQ(frame, QRect(50, 50, 310, 210));
    EXPECT_EQ(image.pixelColor(frame.left() + 20, frame.top() + 20), QColor(Qt::white));
    // Column k of 310 lies at height k / 310 of 210 pixels.
    for (int k : {40, 100, 280})
    {
        // For k = 100: 100 × 210 / 310 = 67.7, rounded to 68, so the black pixel is expected at y
        // = 50 + 210 - 68 = 192.
        const int y = frame.top() + frame.height() - qRound(k * 210.0 / 310);
        EXPECT_EQ(image.pixelColor(frame.left() + k, y), QColor(Qt::black)) << k;
    }
    // The middle example's dotted grey line goes down from the curve to the x axis.
    int grey = 0;
    // Column 155 is x = 5, where the curve sits 105 pixels above the bottom. Starting at top + 110
    // keeps the count below the curve. The line is dotted, so only part of the roughly 99 rows are
    // grey.
    for (int y = frame.top() + 110; y < frame.bottom(); ++y)
        grey += image.pixelColor(frame.left() + 155, y) == QColor(0x88, 0x88, 0x88) ? 1 : 0;
    EXPECT_GT(grey, 20);
}

} // namespace
} // namespace vurodor
