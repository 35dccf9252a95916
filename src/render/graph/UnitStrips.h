// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/TAufzeichnung.h"
#include "render/graph/PaintTools.h"
#include "render/graph/TimeGrid.h"

#include <QColor>
#include <QLocale>
#include <QPen>
#include <QRect>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QPainter;

namespace vurodor
{

// The channels of one unit, drawn in a strip of their own.
struct UnitGroup
{
    std::string UnitText;
    std::vector<int> Members; // in the order given
};

// items grouped by their unit text, each group in the order of its first item: unitOf(i) is the
// unit text of items[i].
std::vector<UnitGroup> GroupByUnit(const std::vector<int>& items,
                                   const std::function<std::string(int)>& unitOf);

// n strips of equal height stacked in area, gap pixels apart; the last one takes what the
// division leaves.
std::vector<Box> StackStrips(const Box& area, int n, int gap);

// The height of the band under the strips that holds the time labels.
int TimeAxisBand(const QPainter& p);

// A row of a strip's legend: a line in the pen before the text (none with Qt::NoPen), the text
// in its colour.
struct StripLegendRow
{
    QString Text;
    QPen Pen = QPen(Qt::NoPen);
    QColor TextColour = Qt::black;
    bool Bold = false;
    bool Italic = false;
};

// The legend in the plot's upper right corner, keepFree pixels left of its right edge; returns
// its box (none without rows).
QRect DrawLegendRows(QPainter& p, const Box& plot, const std::vector<StripLegendRow>& rows,
                     int keepFree);

// What one strip shows: the guidance bands of a unit, its own value scale from 0 to Top with the
// unit written at its upper left, the time grid of its own clock, the curves and a legend.
struct StripSpec
{
    char BandUnit = ' '; // ' ': a white background
    double Top = 10;
    QString Caption; // at the upper left, before the unit ("A (before)")
    QString UnitText;
    double TimeFrom = 0; // the times at the plot's left and right edge
    double TimeTo = 0;
    std::function<void(QPainter&, const Box& plot, double top)> Curves;
    std::vector<StripLegendRow> Legend;
};

// Where a strip put its labels, which the page layout keeps apart.
struct StripResult
{
    Box Plot;
    QRect Caption;
    std::vector<QRect> ValueLabels;
    QRect Legend;
};

// Paints one strip into plot: bands, time grid lines, value grid, the curves, value labels at
// both edges (as many as its height takes), the caption with the unit and the legend clear of the
// labels. The time labels are the caller's: DrawTimeGrid's second pass under the last strip.
StripResult PaintStrip(QPainter& p, const Box& plot, const StripSpec& spec, const QLocale& locale);

// The labels of a value scale from 0 to top that a strip h pixels high takes: every tenth where
// there is room, otherwise every second, or only the middle one.
int ValueLabelStep(int h, int textHeight);

} // namespace vurodor
