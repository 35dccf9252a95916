// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/FormulaPlot.h"

#include "render/graph/PaintTools.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <algorithm>

namespace vurodor
{

namespace
{

constexpr int kFrameLeft = 50;
constexpr int kFrameTop = 50;
constexpr int kFrameRight = 40;
constexpr int kFrameBottom = 40;
const QColor kExampleGrey(0x88, 0x88, 0x88);

// x of pixel column k of a plot that is `columns` wide.
double XOfColumn(const FormulaPlotRange& r, int k, int columns)
{
    // Column 0 gives XMin and column `columns` gives XMax, so loops up to columns inclusive sample
    // both ends. Example: x range 0..10 with 200 columns puts column 50 at 2.5. Zero columns fall
    // back to XMin.
    return columns > 0 ? r.XMin + (r.XMax - r.XMin) * k / columns : r.XMin;
}

// Maps plot values to pixels in the frame. Pixel rows grow downward, so larger y values land on
// smaller rows.
class Mapping
{
public:
    Mapping(const FormulaPlotRange& r, const Box& frame) : r_(r), f_(frame) {}

    int X(double x) const
    {
        // The ranges only ever widen from the defaults of FormulaPlotRange, so the divisors are at
        // least 10 and 1. Example: frame Left 50 and Right 250 with x range 0..10 map x = 5 to
        // 150.
        return f_.Left + RoundToInt((x - r_.XMin) / (r_.XMax - r_.XMin) * (f_.Right - f_.Left));
    }
    int Y(double y) const
    {
        return f_.Bottom - RoundToInt((y - r_.YMin) / (r_.YMax - r_.YMin) * (f_.Bottom - f_.Top));
    }

private:
    FormulaPlotRange r_;
    Box f_;
};

// The locale is taken by value so its number options can change without touching the caller's.
QString OneDecimal(double v, QLocale locale)
{
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(v, 'f', 1);
}

} // namespace

FormulaPlotRange ComputeFormulaPlotRange(const UnitFormula& formula,
                                         const std::array<FormulaExample, 3>& examples, int columns)
{
    FormulaPlotRange r;
    // The examples widen the x range first; the final x range then fixes where the formula is
    // sampled.
    for (const FormulaExample& e : examples)
    {
        r.XMin = std::min(r.XMin, e.X);
        r.XMax = std::max(r.XMax, e.X);
        r.YMin = std::min(r.YMin, e.Y);
        r.YMax = std::max(r.YMax, e.Y);
    }
    // These are the same columns PaintFormulaPlot samples, so every point of the curve falls
    // within the y range.
    for (int k = 0; k <= columns; ++k)
    {
        const double y = formula(XOfColumn(r, k, columns));
        r.YMin = std::min(r.YMin, y);
        r.YMax = std::max(r.YMax, y);
    }
    return r;
}

QRect FormulaPlotFrame(const QSize& box)
{
    return Box{kFrameLeft, kFrameTop, box.width() - kFrameRight, box.height() - kFrameBottom}
        .ToQRect();
}

void PaintFormulaPlot(QPainter& p, const QSize& box, const UnitFormula& formula,
                      const std::array<FormulaExample, 3>& examples, const QLocale& locale)
{
    const Box frame = Box::Of(FormulaPlotFrame(box));
    const int columns = frame.Right - frame.Left;
    // A box too small for the margins, for example 90 pixels wide or less, paints nothing.
    if (columns <= 0 || frame.Bottom <= frame.Top)
        return;
    const FormulaPlotRange range = ComputeFormulaPlotRange(formula, examples, columns);
    const Mapping map(range, frame);

    p.save();
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::white);
    // With a cosmetic pen drawRect covers width + 1 pixels, hence columns - 1 to stay inside the
    // exclusive right edge.
    p.drawRect(frame.Left, frame.Top, columns - 1, frame.Bottom - frame.Top - 1);

    QPolygon curve;
    curve.reserve(columns + 2);
    // The polyline starts at the frame's bottom-left corner, so a line rises from there to the
    // curve's first sample.
    curve << QPoint(frame.Left, frame.Bottom);
    // One point per column, columns + 1 in all, from frame.Left to frame.Right.
    for (int k = 0; k <= columns; ++k)
        curve << QPoint(frame.Left + k, map.Y(formula(XOfColumn(range, k, columns))));
    p.setPen(QPen(Qt::black, 0, Qt::SolidLine));
    p.drawPolyline(curve);

    const QFontMetrics metrics = p.fontMetrics();
    for (const FormulaExample& e : examples)
    {
        const QPoint at(map.X(e.X), map.Y(e.Y));
        // The dotted lines end where the value 0 sits. The ranges always include 0, so these
        // points lie on the frame's bottom and left sides or inside it.
        const QPoint onX(at.x(), map.Y(0));
        const QPoint onY(map.X(0), at.y());
        p.setPen(QPen(kExampleGrey, 0, Qt::DotLine));
        p.drawLine(at, onX);
        p.drawLine(at, onY);

        p.setPen(Qt::black);
        const QString xText = OneDecimal(e.X, locale);
        const int xWidth = metrics.horizontalAdvance(xText);
        // The x label is centred under the example's foot on the x axis.
        p.drawText(QRect(onX.x() - xWidth / 2, onX.y(), xWidth, metrics.height()), Qt::AlignCenter,
                   xText);
        const QString yText = OneDecimal(e.Y, locale);
        const int yWidth = metrics.horizontalAdvance(yText);
        // The y label ends at the y axis and is centred vertically on the example's row.
        p.drawText(
            QRect(onY.x() - yWidth, onY.y() - metrics.height() / 2, yWidth, metrics.height()),
            Qt::AlignCenter, yText);
    }
    p.restore();
}

} // namespace vurodor
