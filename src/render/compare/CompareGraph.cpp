// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/compare/CompareGraph.h"

#include "core/OutputFile.h"
#include "render/export/PictureExport.h"
#include "render/graph/DrawCurve.h"
#include "render/graph/PaintGraph.h"
#include "render/graph/PaintTools.h"
#include "render/graph/TimeGrid.h"
#include "render/graph/UnitStrips.h"
#include "render/graph/ValueScale.h"

#include <algorithm>
#include <cmath>

namespace vurodor
{

namespace
{

// Draws the comparison of two recordings, A and B, as one plot, as strips per unit or as a before
// and after pair of strips. Axis maps a time of the common axis to an x in a plot, and DrawOne
// uses it to place a recording's curve by its drawn samples, shifted by that recording's offset.
// DrawPairs draws all A curves before any B curve, and LegendRows names both recordings and every
// curve of the pairs given. PaintCompareGraph chooses between a text, an empty cross, strips or
// the single plot, and RenderCompareGraph and ExportCompareGraph both go through it. Each painting
// function saves the painter and restores it on every return.
struct Axis
{
    Box Plot;
    TimeSpan View;

    int X(double t) const
    {
        // View.From maps to Plot.Left and View.To to Plot.Left + Plot.Width(): with Left 40, width
        // 600 and a view from 0 to 2, t = 0.5 gives 40 + 150 = 190. Callers reach this only once
        // View.Length() is checked to be positive.
        return Plot.Left + RoundToInt((t - View.From) / View.Length() * Plot.Width());
    }
};

QPen CurvePen(const QColor& colour, int width, bool after)
{
    // A's curves are solid and B's are dashed, so the two stay apart where they overlap.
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
    // A range of a single sample or none draws nothing.
    if (!(s.From < s.To))
        return;
    const Box box{axis.X(rec.Times[size_t(s.From)] + offset), axis.Plot.Top,
                  axis.X(rec.Times[size_t(s.To)] + offset), axis.Plot.Bottom};
    p.setPen(pen);
    const QColor colour = pen.color();
    // Peak-value recordings get a hatched brush, others a solid one; the brush is reset afterwards
    // so that later drawing is not filled.
    p.setBrush(rec.PeakValues ? QBrush(colour, Qt::BDiagPattern) : QBrush(colour));
    DrawCurve(p, rec.Channel(channel), summary, box, rec.PeakValues, top, 0, s.From, s.To);
    p.setBrush(Qt::NoBrush);
}

QString NameOf(const TAufzeichnung& rec, int channel)
{
    // An index outside the recording gives an empty name rather than an out-of-range access.
    if (channel < 0 || channel >= rec.ChannelCount())
        return {};
    return QString::fromUtf8(rec.Channel(channel).DisplayName());
}

// The rows that name the two recordings and every curve of the pairs given.
std::vector<StripLegendRow> LegendRows(const CompareGraphInput& in,
                                       const std::vector<size_t>& pairs, bool names)
{
    std::vector<StripLegendRow> rows;
    // The strips pass true only for their first strip, so the recordings are named once.
    if (names)
    {
        rows.push_back({QStringLiteral("A: ") + in.NameA});
        rows.push_back({QStringLiteral("B: ") + in.NameB});
    }
    for (const size_t i : pairs)
    {
        const ChannelPair pair = in.Pairs[i].Pair;
        // Both rows take A's channel colour; B's line is tinted but its text is not.
        const QColor colour = FromBgr(in.A->Channel(pair.A).Color);
        const bool selected = int(i) == in.Selected;
        // The names in the full colour, which the tint of B's line would make hard to read.
        rows.push_back({NameOf(*in.A, pair.A) + QStringLiteral(" (A)"), CurvePen(colour, 2, false),
                        colour, selected});
        rows.push_back({NameOf(*in.B, pair.B) + QStringLiteral(" (B)"),
                        CurvePen(AfterTint(colour), 2, true), colour, selected});
    }
    return rows;
}

// The width the value labels at the plot's right edge take.
int RightLabelsWidth(const std::vector<QRect>& labels, const Box& plot)
{
    // Only labels that start right of the plot's middle count, measured from their left edge to
    // the plot's right: a label at 760 in a plot from 0 to 800 gives 40.
    int w = 0;
    for (const QRect& r : labels)
        if (r.left() > plot.Left + plot.Width() / 2)
            w = std::max(w, plot.Right - r.left());
    return w;
}

std::vector<size_t> AllPairs(const CompareGraphInput& in)
{
    std::vector<size_t> all;
    for (size_t i = 0; i < in.Pairs.size(); ++i)
        all.push_back(i);
    return all;
}

QRect DrawLegend(QPainter& p, const CompareGraphInput& in, const Box& plot, int keepFree)
{
    // keepFree is passed the width of the right-edge value labels, so that the legend stays clear
    // of them.
    return DrawLegendRows(p, plot, LegendRows(in, AllPairs(in), true), keepFree);
}

// The curves of the pairs given: all of A first, then B over it, so that the dashes of B leave A
// visible where they coincide.
void DrawPairs(QPainter& p, const Axis& axis, const CompareGraphInput& in,
               const std::vector<size_t>& pairs, double top)
{
    for (const bool after : {false, true})
        for (const size_t i : pairs)
        {
            const CompareCurvePair& c = in.Pairs[i];
            // On screen only the selected pair gets the 2-pixel pen; pictures draw every curve
            // with 2 pixels.
            const int width = (in.OnScreen && int(i) != in.Selected) ? 1 : 2;
            const QColor colour = FromBgr(in.A->Channel(c.Pair.A).Color);
            if (after)
                DrawOne(p, axis, *in.B, c.Pair.B, c.SummaryB, in.Offsets.B,
                        CurvePen(AfterTint(colour), width, true), top);
            else
                DrawOne(p, axis, *in.A, c.Pair.A, c.SummaryA, in.Offsets.A,
                        CurvePen(colour, width, false), top);
        }
}

// The shown pairs in strips, one per unit text of A, over one time axis.
void PaintStrips(QPainter& p, const Box& r, const CompareGraphInput& in, CompareGraphResult& result)
{
    std::vector<int> indices;
    for (size_t i = 0; i < in.Pairs.size(); ++i)
        indices.push_back(int(i));
    const std::vector<UnitGroup> groups = GroupByUnit(
        indices, [&in](int i) { return in.A->Channel(in.Pairs[size_t(i)].Pair.A).UnitText; });
    // A time-axis band is reserved below the stacked strips for the one labelled time axis.
    const Box stacked{r.Left, r.Top, r.Right, r.Bottom - TimeAxisBand(p)};
    const std::vector<Box> boxes = StackStrips(stacked, int(groups.size()), 6);
    FillBox(p, r, Qt::white);
    for (size_t g = 0; g < groups.size(); ++g)
    {
        const std::vector<int>& members = groups[g].Members;
        std::vector<size_t> pairs(members.begin(), members.end());
        // The band colours of a strip follow the selected pair when it belongs to this group,
        // otherwise the group's first pair.
        int reference = members.front();
        // Starting at 0.1 keeps the scale top above zero for a group whose values are all zero.
        double largest = 0.1;
        for (const int i : members)
        {
            if (i == in.Selected)
                reference = i;
            largest = std::max(largest, in.Pairs[size_t(i)].Largest);
        }
        StripSpec spec;
        spec.BandUnit = in.A->Channel(in.Pairs[size_t(reference)].Pair.A).UnitCode;
        spec.Top = RoundScaleTop(largest);
        spec.UnitText = QString::fromUtf8(groups[g].UnitText);
        spec.TimeFrom = in.View.From;
        spec.TimeTo = in.View.To;
        spec.Legend = LegendRows(in, pairs, g == 0);
        // The lambda captures the pair list by value and the input by reference, so the input must
        // outlive any call of it.
        spec.Curves = [&in, pairs](QPainter& q, const Box& plot, double top) {
            DrawPairs(q, Axis{plot, in.View}, in, pairs, top);
        };
        const StripResult drawn = PaintStrip(p, boxes[g], spec, in.Locale);
        result.Plots.push_back(boxes[g].ToQRect());
        result.Legends.push_back(drawn.Legend);
        result.ValueLabels.insert(result.ValueLabels.end(), drawn.ValueLabels.begin(),
                                  drawn.ValueLabels.end());
    }
    // Only the last strip's box gets the labelled time axis, in the band reserved under it.
    DrawTimeGrid(p, boxes.back(), 2, in.View.From, in.View.To, in.Locale,
                 TimeAxisStyle{true, true, true});
}

} // namespace

void PaintBeforeAfter(QPainter& p, const QRect& rect, const CompareGraphInput& in,
                      const QString& captionA, const QString& captionB)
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
    FillBox(p, r, Qt::white);
    // Only the first pair is drawn; any further pairs are ignored here.
    const ChannelPair pair = in.Pairs.front().Pair;
    const int band = TimeAxisBand(p);
    // The height is split into two equal plots, each with a time-axis band below it, and a 6-pixel
    // gap between them: a height of 400 with a band of 30 gives h = (400 - 60 - 6) / 2 = 167.
    const int h = (r.Height() - 2 * band - 6) / 2;
    const Box boxA{r.Left, r.Top, r.Right, r.Top + h};
    const Box boxB{r.Left, boxA.Bottom + band + 6, r.Right, r.Bottom - band};
    // Both sides use A's channel colour with a solid pen, unlike the tinted dashes of the main
    // graph.
    const QColor colour = FromBgr(in.A->Channel(pair.A).Color);
    struct Side
    {
        const TAufzeichnung* Rec;
        int Channel;
        const SampleSummary* Summary;
        double Offset;
        Box Plot;
        QString Caption;
        QString Name;
    };
    const Side sides[] = {
        {in.A, pair.A, in.Pairs.front().SummaryA, in.Offsets.A, boxA, captionA, in.NameA},
        {in.B, pair.B, in.Pairs.front().SummaryB, in.Offsets.B, boxB, captionB, in.NameB}};
    for (const Side& s : sides)
    {
        const TKanal& k = s.Rec->Channel(s.Channel);
        StripSpec spec;
        spec.BandUnit = k.UnitCode;
        spec.Top = in.YTop;
        spec.Caption = s.Caption;
        spec.UnitText = QString::fromUtf8(k.UnitText);
        // Each side's own clock: the view of the common axis less the side's offset.
        spec.TimeFrom = in.View.From - s.Offset;
        spec.TimeTo = in.View.To - s.Offset;
        spec.Legend = {{s.Name, CurvePen(colour, 2, false), colour}};
        spec.Curves = [&in, &s, colour](QPainter& q, const Box& plot, double top)
        {
            // The curve is placed on the common axis by the offset, while the strip's labels read
            // in the side's own clock, so a sample sits above its own time stamp.
            DrawOne(q, Axis{plot, in.View}, *s.Rec, s.Channel, s.Summary, s.Offset,
                    CurvePen(colour, 2, false), top);
        };
        PaintStrip(p, s.Plot, spec, in.Locale);
        DrawTimeGrid(p, s.Plot, 2, spec.TimeFrom, spec.TimeTo, in.Locale,
                     TimeAxisStyle{true, true, true});
    }
    p.restore();
}

QColor AfterTint(const QColor& colour)
{
    // Halfway to white keeps the hue recognisable next to the full colour of A.
    return QColor((colour.red() + 255) / 2, (colour.green() + 255) / 2, (colour.blue() + 255) / 2);
}

double LargestValue(const PairFigures& figures)
{
    double largest = 0.1;
    for (const RangeFigures* f : {&figures.A, &figures.B})
        for (const std::optional<double>& v : {f->Min, f->Max})
            if (v && std::isfinite(*v))
                largest = std::max(largest, std::fabs(*v));
    return largest;
}

double CompareScaleTop(const std::vector<PairFigures>& shown)
{
    double largest = 0.1;
    for (const PairFigures& p : shown)
        largest = std::max(largest, LargestValue(p));
    return RoundScaleTop(largest);
}

SampleRange DrawnSamples(const std::vector<double>& times, double offset, const TimeSpan& view,
                         int plotWidth)
{
    SampleRange s = SamplesWithin(times, offset, view);
    if (s.Count() < plotWidth)
    {
        // One sample is added on either side where there are any, clamped to the first and last
        // index.
        s.From = std::max(s.From - 1, 0);
        s.To = std::min(s.To + 1, static_cast<int32_t>(times.size()) - 1);
    }
    return s;
}

CompareGraphResult PaintCompareGraph(QPainter& p, const QRect& rect, const CompareGraphInput& in)
{
    CompareGraphResult result;
    const Box r = Box::Of(rect);
    p.save();
    p.setClipRect(rect, Qt::IntersectClip);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBackgroundMode(Qt::TransparentMode);
    // The text replaces the cross only when both recordings exist, no pair is shown and a text has
    // been given.
    if (in.A && in.B && in.Pairs.empty() && !in.EmptyText.isEmpty() && !r.IsEmpty())
    {
        // A line that says what to do rather than a cross that says nothing.
        FillBox(p, r, Qt::white);
        p.setPen(QColor(90, 90, 90));
        p.drawText(rect.adjusted(20, 20, -20, -20), Qt::AlignCenter | Qt::TextWordWrap,
                   in.EmptyText);
        p.restore();
        return result;
    }
    if (!in.A || !in.B || in.Pairs.empty() || !(in.View.Length() > 0) || r.IsEmpty())
    {
        DrawEmptyCross(p, r);
        p.restore();
        return result;
    }
    if (in.UnitStrips)
    {
        PaintStrips(p, r, in, result);
        p.restore();
        return result;
    }

    const Axis axis{r, in.View};
    const Box& plot = axis.Plot;
    // A non-positive YTop falls back to 0.1 so the value scale never collapses.
    const double top = in.YTop > 0 ? in.YTop : 0.1;
    // An out-of-range selection falls back to the first pair for the bands' unit.
    const int reference = in.Selected >= 0 && in.Selected < int(in.Pairs.size()) ? in.Selected : 0;
    DrawBands(p, in.A->Channel(in.Pairs[size_t(reference)].Pair.A).UnitCode, plot, top, 0);
    DrawTimeGrid(p, plot, 1, in.View.From, in.View.To, in.Locale);
    DrawValueGrid(p, plot);
    result.Plots.push_back(plot.ToQRect());
    result.ValueLabels = DrawValueLabels(p, plot, top, 0, in.Locale);

    // The inner save and restore limit the clip to the plot for the curves only and bring back the
    // outer clip for the labels and legend.
    p.save();
    p.setClipRect(plot.ToQRect(), Qt::IntersectClip);
    DrawPairs(p, axis, in, AllPairs(in), top);
    p.restore();

    // This second pass of the time grid is drawn after the curves, so it lies on top of them.
    DrawTimeGrid(p, plot, 2, in.View.From, in.View.To, in.Locale, TimeAxisStyle{false, true});
    result.Legends.push_back(DrawLegend(p, in, plot, RightLabelsWidth(result.ValueLabels, plot)));
    p.restore();
    return result;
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
    // The files each recording was read from go to the export, which must not write over any of
    // them.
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
