// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/compare/CompareGraph.h"

#include "core/OutputFile.h"
#include "render/export/PictureExport.h"
#include "render/graph/DrawCurve.h"
#include "render/graph/PaintGraph.h"
#include "render/graph/PaintTools.h"
#include "render/graph/TimeGrid.h"
#include "render/graph/ValueScale.h"

#include <algorithm>
#include <cmath>

namespace vurodor
{

namespace
{

constexpr int kLegendLine = 24; // the length of the line drawn before a curve's name

struct Axis
{
    Box Plot;
    TimeSpan View;

    int X(double t) const
    {
        return Plot.Left + RoundToInt((t - View.From) / View.Length() * Plot.Width());
    }
};

QPen CurvePen(const QColor& colour, int width, bool after)
{
    QPen pen(colour, width, after ? Qt::DashLine : Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    return pen;
}

// One recording's curve of a channel, placed on the common axis by the times of its first and
// last drawn samples.
void DrawOne(QPainter& p, const Axis& axis, const TAufzeichnung& rec, int channel,
             const SampleSummary* summary, double offset, const QPen& pen, double top)
{
    if (channel < 0 || channel >= rec.ChannelCount())
        return;
    const SampleRange s = DrawnSamples(rec.Times, offset, axis.View, axis.Plot.Width());
    if (!(s.From < s.To))
        return;
    const Box box{axis.X(rec.Times[size_t(s.From)] + offset), axis.Plot.Top,
                  axis.X(rec.Times[size_t(s.To)] + offset), axis.Plot.Bottom};
    p.setPen(pen);
    const QColor colour = pen.color();
    p.setBrush(rec.PeakValues ? QBrush(colour, Qt::BDiagPattern) : QBrush(colour));
    DrawCurve(p, rec.Channel(channel), summary, box, rec.PeakValues, top, 0, s.From, s.To);
    p.setBrush(Qt::NoBrush);
}

QString NameOf(const TAufzeichnung& rec, int channel)
{
    if (channel < 0 || channel >= rec.ChannelCount())
        return {};
    return QString::fromUtf8(rec.Channel(channel).DisplayName());
}

void DrawLegend(QPainter& p, const CompareGraphInput& in, const Box& plot)
{
    const QFont plain = p.font();
    QFont bold = plain;
    bold.setBold(true);
    const int t = TextHeight(p);

    struct Row
    {
        QString Text;
        QPen Pen; // Qt::NoPen for the rows that name the recordings
        bool Bold = false;
        QColor TextColour = Qt::black;
    };
    std::vector<Row> rows;
    rows.push_back({QStringLiteral("A: ") + in.NameA, Qt::NoPen, false, Qt::black});
    rows.push_back({QStringLiteral("B: ") + in.NameB, Qt::NoPen, false, Qt::black});
    for (size_t i = 0; i < in.Pairs.size(); ++i)
    {
        const ChannelPair pair = in.Pairs[i].Pair;
        const QColor colour = FromBgr(in.A->Channel(pair.A).Color);
        const bool selected = int(i) == in.Selected;
        // The names in the full colour, which the tint of B's line would make hard to read.
        rows.push_back({NameOf(*in.A, pair.A) + QStringLiteral(" (A)"), CurvePen(colour, 2, false),
                        selected, colour});
        rows.push_back({NameOf(*in.B, pair.B) + QStringLiteral(" (B)"),
                        CurvePen(AfterTint(colour), 2, true), selected, colour});
    }
    int wmax = 0;
    for (const Row& row : rows)
    {
        const int indent = row.Pen.style() == Qt::NoPen ? 0 : kLegendLine + 6;
        wmax = std::max(wmax,
                        indent + QFontMetrics(row.Bold ? bold : plain).horizontalAdvance(row.Text));
    }
    const int n = int(rows.size());
    const Box box{plot.Right - wmax - 12, plot.Top + 4, plot.Right - 4, plot.Top + 12 + n * t};
    OutlinedBox(p, box, Qt::white, Qt::black);
    for (int k = 0; k < n; ++k)
    {
        const Row& row = rows[size_t(k)];
        const int y = box.Top + 4 + k * t;
        int x = box.Left + 4;
        if (row.Pen.style() != Qt::NoPen)
        {
            p.setPen(row.Pen);
            p.drawLine(x, y + t / 2, x + kLegendLine, y + t / 2);
            x += kLegendLine + 6;
        }
        p.setPen(row.TextColour);
        p.setFont(row.Bold ? bold : plain);
        TextOut(p, x, y, row.Text);
    }
    p.setFont(plain);
    p.setPen(Qt::black);
}

} // namespace

QColor AfterTint(const QColor& colour)
{
    // Halfway to white keeps the hue recognisable next to the full colour of A.
    return QColor((colour.red() + 255) / 2, (colour.green() + 255) / 2, (colour.blue() + 255) / 2);
}

double CompareScaleTop(const std::vector<PairFigures>& shown)
{
    double largest = 0.1;
    for (const PairFigures& p : shown)
        for (const RangeFigures* f : {&p.A, &p.B})
            for (const std::optional<double>& v : {f->Min, f->Max})
                if (v && std::isfinite(*v))
                    largest = std::max(largest, std::fabs(*v));
    return RoundScaleTop(largest);
}

SampleRange DrawnSamples(const std::vector<double>& times, double offset, const TimeSpan& view,
                         int plotWidth)
{
    SampleRange s = SamplesWithin(times, offset, view);
    if (s.Count() < plotWidth)
    {
        s.From = std::max(s.From - 1, 0);
        s.To = std::min(s.To + 1, static_cast<int32_t>(times.size()) - 1);
    }
    return s;
}

void PaintCompareGraph(QPainter& p, const QRect& rect, const CompareGraphInput& in)
{
    const Box r = Box::Of(rect);
    p.save();
    p.setClipRect(rect, Qt::IntersectClip);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBackgroundMode(Qt::TransparentMode);
    if (!in.A || !in.B || in.Pairs.empty() || !(in.View.Length() > 0) || r.IsEmpty())
    {
        DrawEmptyCross(p, r);
        p.restore();
        return;
    }

    const Axis axis{r, in.View};
    const Box& plot = axis.Plot;
    const double top = in.YTop > 0 ? in.YTop : 0.1;
    const int reference = in.Selected >= 0 && in.Selected < int(in.Pairs.size()) ? in.Selected : 0;
    DrawBands(p, in.A->Channel(in.Pairs[size_t(reference)].Pair.A).UnitCode, plot, top, 0);
    DrawTimeGrid(p, plot, 1, in.View.From, in.View.To, in.Locale);
    DrawValueGrid(p, plot);
    DrawValueLabels(p, plot, top, 0, in.Locale);

    p.save();
    p.setClipRect(plot.ToQRect(), Qt::IntersectClip);
    // All of A first, then B over it: the dashes of B leave A visible where they coincide.
    for (const bool after : {false, true})
        for (size_t i = 0; i < in.Pairs.size(); ++i)
        {
            const CompareCurvePair& c = in.Pairs[i];
            const int width = (in.OnScreen && int(i) != in.Selected) ? 1 : 2;
            const QColor colour = FromBgr(in.A->Channel(c.Pair.A).Color);
            if (after)
                DrawOne(p, axis, *in.B, c.Pair.B, c.SummaryB, in.Offsets.B,
                        CurvePen(AfterTint(colour), width, true), top);
            else
                DrawOne(p, axis, *in.A, c.Pair.A, c.SummaryA, in.Offsets.A,
                        CurvePen(colour, width, false), top);
        }
    p.restore();

    DrawTimeGrid(p, plot, 2, in.View.From, in.View.To, in.Locale);
    DrawLegend(p, in, plot);
    p.restore();
}

QImage RenderCompareGraph(const QSize& size, const CompareGraphInput& in, const QFont& font,
                          qreal devicePixelRatio)
{
    QImage image = NewGraphBitmap(size, devicePixelRatio);
    QPainter p(&image);
    p.setFont(font);
    PaintCompareGraph(p, QRect(QPoint(0, 0), size), in);
    return image;
}

bool ExportCompareGraph(const QString& path, const QSize& size, const CompareGraphInput& in,
                        const QFont& font, QString* error)
{
    std::vector<std::string> inputs;
    for (const TAufzeichnung* rec : {in.A, in.B})
        if (rec)
            for (std::string& file : InputsOf(*rec))
                inputs.push_back(std::move(file));
    return ExportWindowPicture(
        path, size, font, [&](QPainter& p, const QRect& r) { PaintCompareGraph(p, r, in); }, error,
        inputs);
}

} // namespace vurodor
