// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/compare/CompareAlignment.h"
#include "analysis/compare/Comparison.h"
#include "core/TAufzeichnung.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QRect>
#include <QString>
#include <vector>

namespace vurodor
{

class SampleSummary;

// One pair as the comparison graph draws it: the channels' indices and, where the caller keeps
// them, the summaries that make wide views quick (nullptr walks the samples).
struct CompareCurvePair
{
    ChannelPair Pair;
    const SampleSummary* SummaryA = nullptr;
    const SampleSummary* SummaryB = nullptr;
    // The largest |minimum| or |maximum| of A and B in the span shown: what a strip of the pair's
    // unit scales to.
    double Largest = 0.1;
};

// Everything the comparison graph is drawn from besides the painter and the rectangle.
struct CompareGraphInput
{
    const TAufzeichnung* A = nullptr;
    const TAufzeichnung* B = nullptr;
    AlignedOffsets Offsets;
    TimeSpan View; // the span of the common axis shown
    std::vector<CompareCurvePair> Pairs;
    int Selected = -1;     // the entry of Pairs drawn with the wider pen on the screen
    double YTop = 10;      // the value scale from 0 to YTop
    bool OnScreen = false; // false for pictures: every curve with a 2-pixel pen
    QLocale Locale;
    QString NameA; // how the legend names the recordings
    QString NameB;
    // The pairs in strips, one per unit text of A, each scaled to its own pairs, over one time
    // axis labelled below them with the dates at day boundaries.
    bool UnitStrips = false;
    // What the graph says instead of the empty cross when no pair is shown.
    QString EmptyText;
};

// The colour of B's curve of a pair: the channel's colour lightened towards white.
QColor AfterTint(const QColor& colour);

// The top of the value scale for the figures shown, as the viewer rounds it: the largest
// |minimum| or |maximum| of A and B of every pair.
double CompareScaleTop(const std::vector<PairFigures>& shown);

// The largest |minimum| or |maximum| of A and B of a pair, at least 0.1.
double LargestValue(const PairFigures& figures);

// Where the graph put its parts: each strip's plot (one plot without strips), the legends and the
// value labels, which are kept clear of each other.
struct CompareGraphResult
{
    std::vector<QRect> Plots;
    std::vector<QRect> Legends;
    std::vector<QRect> ValueLabels;
};

// Paints the comparison into rect: the guidance bands of the first pair's unit, the time grid of
// the common axis over the view, the value grid, then per pair A's curve in its channel's colour
// and B's over it in a lighter tint, dashed, and a legend naming both recordings and every curve.
// A view without duration or without pairs gives the viewer's white rectangle with a cross.
CompareGraphResult PaintCompareGraph(QPainter& p, const QRect& rect, const CompareGraphInput& in);

// A pair before and after in two strips on one value scale, A above B, each over its own clock
// (the view of the common axis less its offset, labelled under it), in the bands of its unit:
// the report's picture of a pair. in.Pairs holds the pair; in.YTop is the scale.
void PaintBeforeAfter(QPainter& p, const QRect& rect, const CompareGraphInput& in,
                      const QString& captionA, const QString& captionB);

// The graph as an image of size logical pixels, white under it.
QImage RenderCompareGraph(const QSize& size, const CompareGraphInput& in, const QFont& font,
                          qreal devicePixelRatio = 1);

// The graph written to a PNG, SVG or PDF file as the time graph's export writes it (the format
// by the file name's extension), never over a file either recording was read from.
bool ExportCompareGraph(const QString& path, const QSize& size, const CompareGraphInput& in,
                        const QFont& font, QString* error = nullptr);

// The samples of a recording that the graph draws for a view plot pixels wide: those within the
// view, and where they are fewer than the pixels, also one on either side so that the curve runs
// on to the plot's edges.
SampleRange DrawnSamples(const std::vector<double>& times, double offset, const TimeSpan& view,
                         int plotWidth);

} // namespace vurodor
