// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/graph/GraphInput.h"
#include "render/graph/PaintTools.h"

#include <QImage>
#include <QPainter>
#include <QRect>

namespace vurodor
{

// Draws the whole time graph of in.Recording into rect: edge strip (with in.EdgeDisplay), title
// lines, guidance-level bands of the reference channel, time and value grids with labels, the
// curves of the visible channels, legend, comment labels and audio comment bars. An empty view
// or a recording without channels gives a white rectangle with a black cross.
//
// The caller brings the statistics up to date first: the value scale and the edge strip read each
// channel's MinValue, MaxValue and EdgeColumns. The viewer's repaint therefore calls
//     makestats(rec, visible, /*allChannels=*/edgeDisplay, /*columns=*/graphWidth);
// before painting; picture copies use the statistics of the last repaint as they are.
//
// With in.OnScreen the comment labels and audio bars store where they were drawn in their hit
// rectangles (and audio bars outside the view get -1 there); otherwise those stay untouched.
// The text uses the painter's font. Drawing is clipped to rect.
GraphResult PaintGraph(QPainter& p, const QRect& rect, const GraphInput& in);

// The off-screen bitmap of the graph as the window shows it: white, then PaintGraph over all of it.
// size is in logical pixels; a devicePixelRatio above 1 (a high-density screen) gives an image
// of that many device pixels per logical one, painted with the same geometry, so lines and text
// stay sharp. At ratio 1 the image is exactly the logical one.
QImage RenderGraphImage(const QSize& size, const GraphInput& in, const QFont& font,
                        GraphResult* result = nullptr, qreal devicePixelRatio = 1);

// A white image of size logical pixels at that device pixel ratio, ready for PaintGraph.
QImage NewGraphBitmap(const QSize& size, qreal devicePixelRatio);

// The parts of the graph, each into the plot rectangle (exclusive right and bottom).

// Guidance-level bands of unitCode from bottom to top; white for a unit without levels.
void DrawBands(QPainter& p, char unitCode, const Box& plot, double top, double bottom);

// The spans of samples (first, last) in view, each from its first sample to the next after its
// last, as a translucent shade over the plot's height with a solid bar along its bottom; at least
// a pixel wide, so that a short period in a long view still shows.
void DrawShadedSpans(QPainter& p, const TAufzeichnung& rec,
                     const std::vector<std::pair<int32_t, int32_t>>& spans, const Box& plot);

// The value grid: dotted lines at every fiftieth of the height, solid ones at every tenth.
void DrawValueGrid(QPainter& p, const Box& plot);

// The value labels of the tenths 1..9 of the scale, at both edges of the plot on white boxes;
// returns the boxes, which a page layout keeps clear.
std::vector<QRect> DrawValueLabels(QPainter& p, const Box& plot, double top, double bottom,
                                   const QLocale& locale);

// The white rectangle with its two diagonals that stands for "nothing to show".
void DrawEmptyCross(QPainter& p, const Box& r);

// The edge marks of every channel in rows of 7 pixels above the plot.
void DrawEdgeStrip(QPainter& p, const TAufzeichnung& rec, int selected, const Box& r, int plotTop);

// The column of edge flag j (of lastIndex + 1 flags) in a strip w pixels wide. Flags are drawn
// one column to the left of their own.
int EdgeMarkX(int left, int j, int lastIndex, int w);

} // namespace vurodor
