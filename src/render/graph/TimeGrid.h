// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/graph/PaintTools.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <cstdint>
#include <vector>

namespace vurodor
{

// One vertical line of the time grid. T counts tenths of a second from the midnight before the
// first viewed time; Level picks unit, grey and label format (0 day, 1 hour, 2 quarter hour,
// 3 minute, 4 quarter minute, 5 second).
struct TimeTick
{
    int64_t T = 0;
    int X = 0; // pixels from the left of the plot
    int Level = 0;
    bool Labelled = false;
};

struct TimeGridLayout
{
    double SecondsPerPixel = 0;
    int64_t Step = 0;    // candidate step in tenths of a second
    double Midnight = 0; // date-time of the midnight that T counts from
    std::vector<TimeTick> Ticks;
};

// Unit in tenths of a second, grey and label factor of a tick level.
int64_t TimeGridUnit(int level);
int TimeGridGrey(int level);
int TimeGridLabelFactor(int level);

// The lines of the grid for the times tf..tl across width pixels. A line is kept when its unit is
// more than 16 pixels wide, and labelled when that width exceeds the level's factor times
// charWidth (the width of "0"). A view without duration gets no grid.
TimeGridLayout ComputeTimeGrid(double tf, double tl, int width, int charWidth);

// How the labels of the time axis are set. The viewer's graph names the days and lets a label run
// off the plot's right edge; strips and pages name the dates, keep every label whole within the
// plot and may set the labels in a band of their own below it.
struct TimeAxisStyle
{
    bool DayDates = false;    // the date at a day's boundary (not its name), hours as "hh:mm"
    bool KeepInside = false;  // no label that the plot's right edge would cut
    bool LabelsBelow = false; // the labels under the plot's bottom instead of inside it
};

// The locale's short date pattern with the year in four digits.
QString FourDigitYearPattern(const QLocale& locale);

// The label of a tick in the locale's day names (or dates) and digits.
QString TimeTickLabel(const TimeGridLayout& grid, const TimeTick& tick, const QLocale& locale,
                      bool dayDates = false);

// A time label where it would be drawn: its left edge and width in pixels, and its tick's level.
struct TimeLabelSpan
{
    int Left = 0;
    int Width = 0;
    int Level = 0;
};

// Which labels, given in the order of their ticks, are drawn. A label that would overlap the last
// one drawn on the line is skipped; the day names are placed first, so that a day name wins over
// the time labels beside it.
std::vector<bool> PlaceTimeLabels(const std::vector<TimeLabelSpan>& labels);

// A label to draw: left edge in pixels from the left of the plot, and its text.
struct PlacedTimeLabel
{
    int Left = 0;
    QString Text;
};

// The labels of the grid as pass 2 draws them in a font of the given metrics: those of labelled
// ticks that begin right of the plot's left edge, without overlaps.
// With style.KeepInside, plotWidth is where the labels must end.
std::vector<PlacedTimeLabel> TimeLabels(const TimeGridLayout& grid, const QFontMetrics& metrics,
                                        const QLocale& locale, const TimeAxisStyle& style = {},
                                        int plotWidth = 0);

// Pass 1 draws the grey lines under everything, pass 2 the labels over the curves.
void DrawTimeGrid(QPainter& p, const Box& plot, int pass, double tf, double tl,
                  const QLocale& locale, const TimeAxisStyle& style = {});

} // namespace vurodor
