// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/UnitFormula.h"

#include <QLocale>
#include <QRect>
#include <array>

class QPainter;

namespace vurodor
{

// The value ranges that the plot of a formula spans: x from 0 to 10 and y from 0 to 1 at least,
// widened to take in every example and the formula's value at every pixel column of the plot.
struct FormulaPlotRange
{
    double XMin = 0;
    double XMax = 10;
    double YMin = 0;
    double YMax = 1;
};

FormulaPlotRange ComputeFormulaPlotRange(const UnitFormula& formula,
                                         const std::array<FormulaExample, 3>& examples,
                                         int columns);

// The plot's frame inside a paint box of the given size: 50 pixels in from the left and the top,
// 40 from the right and the bottom. Right and bottom are exclusive.
QRect FormulaPlotFrame(const QSize& box);

// Paints the formula's curve over the examples' input range into a paint box of the given size,
// with a dotted grey line from each example down to the x axis and across to the y axis,
// labelled with its input and output to one decimal in the locale's notation.
void PaintFormulaPlot(QPainter& p, const QSize& box, const UnitFormula& formula,
                      const std::array<FormulaExample, 3>& examples, const QLocale& locale);

} // namespace vurodor
