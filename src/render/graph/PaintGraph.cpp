// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/graph/PaintGraph.h"

#include "core/CommaText.h"
#include "core/Units.h"
#include "render/AudioBar.h"
#include "render/graph/CommentLabel.h"
#include "render/graph/DrawCurve.h"
#include "render/graph/TimeGrid.h"
#include "render/graph/UnitStrips.h"
#include "render/graph/ValueScale.h"
#include "text/Texte.h"

#include <algorithm>

namespace vurodor
{

namespace
{

// Each channel gets a row this many pixels high above the plot when the edge display is on, so the
// plot's top drops by 7 pixels per channel.
constexpr int kEdgeRowHeight = 7;
// The text number that Txt looks up for the legend entry that marks peak values.
constexpr int kTextPeakValue = 187;

// One fill colour for each of the four guidance bands, from the lowest band up, given as
// 0x00BBGGRR like every model colour.
const QColor kBandColors[4] = {FromBgr(0x00DDFFDD), FromBgr(0x00AAFFFF), FromBgr(0x00DDDDFF),
                               FromBgr(0x00FFDDFF)};

// A bounds check before the array read, so a selection of -1 or an index past the array counts as
// not shown.
bool IsVisible(const GraphInput& in, int i)
{
    return i >= 0 && i < kMaxChannels && in.ChannelVisible[size_t(i)];
}

// The channel whose unit gives the bands: the selected one if it is shown, else the first shown.
char ReferenceUnit(const GraphInput& in, const TAufzeichnung& rec)
{
    // With a white background there are no bands, so no channel's unit is looked up.
    if (in.WhiteBackground)
        return ' ';
    // The selection must also be a channel of this recording, not only marked visible, before its
    // unit is read.
    if (in.SelectedChannel >= 0 && in.SelectedChannel < rec.ChannelCount() &&
        IsVisible(in, in.SelectedChannel))
        return rec.Channel(in.SelectedChannel).UnitCode;
    for (int i = 0; i < rec.ChannelCount(); ++i)
        if (IsVisible(in, i))
            return rec.Channel(i).UnitCode;
    return ' ';
}

// The title's lines centred under the plot; returns the plot's new bottom.
int DrawTitle(QPainter& p, const TAufzeichnung& rec, const Box& plot, int rBottom)
{
    // A title with no text gives no lines, and the plot then keeps its full height.
    const std::vector<std::string> lines = SplitCommaText(rec.Title);
    const int t = TextHeight(p);
    // The lines take space from the bottom of the plot. For example, two lines at a text height of
    // 15 and a plot bottom of 400 give a new bottom of 370.
    const int bottom = plot.Bottom - int(lines.size()) * t;
    // Clears the strip from the new bottom down to the rectangle's own bottom, so the title lines
    // sit on white.
    FillBox(p, {plot.Left, bottom, plot.Right, rBottom}, Qt::white);
    p.setPen(Qt::black);
    for (size_t k = 0; k < lines.size(); ++k)
    {
        const QString s = QString::fromUtf8(lines[k]);
        TextOut(p, (plot.Left + plot.Right - TextWidth(p, s)) / 2, bottom + int(k) * t, s);
    }
    return bottom;
}

// Draws every visible channel in index order, so higher channels are drawn over lower ones. The
// selected channel is drawn last only if it has the highest index.
void DrawCurves(QPainter& p, const TAufzeichnung& rec, const GraphInput& in, const Box& plot,
                double top, double bottom)
{
    for (int i = 0; i < rec.ChannelCount(); ++i)
    {
        if (!IsVisible(in, i))
            continue;
        const TKanal& k = rec.Channel(i);
        // On screen, the selected channel stands out at 2 pixels and the others are 1 pixel.
        // Picture copies draw every curve at 2 pixels.
        const int width = (in.OnScreen && i != in.SelectedChannel) ? 1 : 2;
        const QColor colour = FromBgr(k.Color);
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        // With peak values, the fill is hatched in the channel's colour rather than solid, and the
        // legend then gains the peak-value row.
        p.setBrush(rec.PeakValues ? QBrush(colour, Qt::BDiagPattern) : QBrush(colour));
        DrawCurve(p, k, plot, rec.PeakValues, top, bottom, rec.ViewFrom, rec.ViewTo);
    }
    // Clears the brush, so the legend and label outlines drawn later are not filled with the last
    // curve's brush.
    p.setBrush(Qt::NoBrush);
}

QString PeakLegendText() { return "(" + QString::fromUtf8(Txt(kTextPeakValue)) + ")"; }

// The legend in the plot's upper right corner, right of it keep free pixels; returns its box.
Box DrawLegend(QPainter& p, const TAufzeichnung& rec, const GraphInput& in, const Box& plot,
               int keepFree)
{
    const QFont plain = p.font();
    QFont bold = plain;
    bold.setBold(true);
    QFont italic = plain;
    italic.setItalic(true);
    const int t = TextHeight(p);

    // The first pass measures: n counts the rows and wmax is the widest name. The selected name is
    // measured in bold because it is drawn in bold.
    int n = 0;
    int wmax = 0;
    for (int i = 0; i < rec.ChannelCount(); ++i)
    {
        if (!IsVisible(in, i))
            continue;
        ++n;
        const QString name = QString::fromUtf8(rec.Channel(i).DisplayName());
        const QFont& f = i == in.SelectedChannel ? bold : plain;
        wmax = std::max(wmax, QFontMetrics(f).horizontalAdvance(name));
    }
    if (rec.PeakValues)
    {
        ++n;
        wmax = std::max(wmax, QFontMetrics(plain).horizontalAdvance(PeakLegendText()));
    }

    // keepFree moves the legend left, clear of the right-hand value labels on a page. It is 0 on
    // screen.
    const int right = plot.Right - keepFree;
    // The text gets 4 pixels of margin on every side. For example, wmax 80 and two rows at a text
    // height of 15 give a box 88 wide and 38 high.
    const Box box{right - wmax - 12, plot.Top + 4, right - 4, plot.Top + 12 + n * t};
    OutlinedBox(p, box, Qt::white, Qt::black);
    int k = 0;
    for (int i = 0; i < rec.ChannelCount(); ++i)
    {
        if (!IsVisible(in, i))
            continue;
        const TKanal& c = rec.Channel(i);
        p.setFont(i == in.SelectedChannel ? bold : plain);
        p.setPen(FromBgr(c.Color));
        TextOut(p, box.Left + 4, box.Top + 4 + k * t, QString::fromUtf8(c.DisplayName()));
        ++k;
    }
    if (rec.PeakValues)
    {
        p.setFont(italic);
        p.setPen(Qt::black);
        TextOut(p, box.Left + 4, box.Top + 4 + k * t, PeakLegendText());
    }
    p.setFont(plain);
    p.setPen(Qt::black);
    return box;
}

// The width the right-hand value labels take from the plot's right edge.
int RightLabelsWidth(const std::vector<QRect>& valueLabels, const Box& plot)
{
    // Only boxes that start right of the plot's left edge come from the right-hand column of
    // DrawValueLabels. For those, the distance from the plot's right edge equals the label width,
    // so the result is the widest label.
    int w = 0;
    for (const QRect& r : valueLabels)
        if (r.left() > plot.Left)
            w = std::max(w, plot.Right - r.left());
    return w;
}

// One comment label as laid out before it is drawn.
struct PlacedLabel
{
    // Points into rec.Comments, so it is used only while the comments vector is not resized, which
    // holds during this drawing.
    TKommentar* Comment = nullptr;
    QStringList Lines;
    int X = 0;    // the sample's column, where the pointer points
    int Left = 0; // the text's left edge
    int Width = 0;
};

constexpr int kLabelTop = 10;    // the first row's text top below the plot's top
constexpr int kLabelPad = 4;     // between text and outline
constexpr int kLabelPointer = 4; // the pointer's height below the box
constexpr int kLabelGap = 2;     // between labels set in rows

std::vector<QRect> DrawComments(QPainter& p, TAufzeichnung& rec, const Box& plot, bool onScreen,
                                const std::vector<Box>* taken)
{
    // The sample's column maps linearly from the view. With ViewFrom 100, ViewTo 300 and a plot
    // 400 wide, sample 150 lands 100 pixels right of the left edge.
    const int w = plot.Width();
    const int t = TextHeight(p);
    const double span = double(rec.ViewTo - rec.ViewFrom);
    std::vector<PlacedLabel> labels;
    for (TKommentar& c : rec.Comments)
    {
        // Empty texts are skipped before CommentLabelOf is asked for lines.
        if (c.Text.empty())
            continue;
        const CommentLabel label = CommentLabelOf(c.Text);
        if (!label.Shown)
            continue;
        PlacedLabel l;
        l.Comment = &c;
        l.X = plot.Left + RoundToInt((c.SampleIndex - rec.ViewFrom) / span * w);
        for (const std::string& s : label.Lines)
        {
            l.Lines << QString::fromUtf8(s);
            l.Width = std::max(l.Width, TextWidth(p, l.Lines.back()));
        }
        // Centres the text on the sample's column. A sample outside the view keeps this position
        // even when it lies off the plot, where the clip cuts it.
        l.Left = l.X - l.Width / 2;
        // The label of a sample in view is moved sideways into the plot rather than cut off at
        // its edge; its pointer stays at the sample.
        if (c.SampleIndex >= rec.ViewFrom && c.SampleIndex <= rec.ViewTo)
            l.Left =
                FitLabelLeft(l.Left - kLabelPad, l.Width + 2 * kLabelPad, plot.Left, plot.Right) +
                kLabelPad;
        labels.push_back(std::move(l));
    }

    // On the screen every label sits in the first row, as the viewer always drew them; on a page
    // they are set in rows.
    std::vector<int> tops(labels.size(), plot.Top + kLabelTop - kLabelPad);
    // taken is given only for a page layout. The spans then include padding and the pointer, so
    // the stacking keeps whole labels apart.
    if (taken)
    {
        std::vector<LabelSpan> spans;
        for (const PlacedLabel& l : labels)
            spans.push_back({l.Left - kLabelPad, l.Left + l.Width + kLabelPad,
                             int(l.Lines.size()) * t + 2 * kLabelPad + kLabelPointer});
        // The loop below reads one top for each label, so the returned list must be as long as
        // spans.
        tops = StackLabelTops(spans, plot.Top + kLabelTop - kLabelPad, kLabelGap, *taken);
    }

    std::vector<QRect> drawn;
    for (size_t i = 0; i < labels.size(); ++i)
    {
        const PlacedLabel& l = labels[i];
        // With the default top, the outline starts 6 pixels below the plot's top and the text
        // starts 10 pixels below it.
        const int top = tops[i] + kLabelPad;
        const int centre = l.Left + l.Width / 2;
        // The box reaches 4 pixels beyond the text on each side. Its height is the number of lines
        // times the text height plus 8.
        const Box box{l.Left - kLabelPad, top - kLabelPad, l.Left + l.Width + kLabelPad,
                      top + int(l.Lines.size()) * t + kLabelPad};
        // Rows that run out of the plot are left out on a page: a cut label tells nothing, and
        // its text would stay in the PDF, hidden but found by a search. The report's table of
        // comments lists every one.
        if (taken && box.Bottom + kLabelPointer > plot.Bottom)
            continue;
        OutlinedBox(p, box, Qt::white, Qt::black);
        p.setPen(Qt::black);
        // Each line is centred on the box's centre rather than on the pointer, which may have been
        // moved sideways.
        for (int k = 0; k < l.Lines.size(); ++k)
            TextOut(p, centre - TextWidth(p, l.Lines[k]) / 2, top + k * t, l.Lines[k]);
        // The two strokes form a V from the box's bottom edge down to the sample's column, 4
        // pixels deep.
        const int x = l.X;
        p.drawLine(x - kLabelPointer, box.Bottom, x, box.Bottom + kLabelPointer);
        p.drawLine(x, box.Bottom + kLabelPointer, x + kLabelPointer, box.Bottom);
        // The returned rectangle includes the pointer, so the page-layout tests see all the space
        // the label takes.
        drawn.push_back(QRect(box.Left, box.Top, box.Width(), box.Height() + kLabelPointer));
        // The hit rectangle is the box without the pointer. It is written only on screen, so
        // picture copies never move the mouse targets.
        if (onScreen)
        {
            TKommentar& c = *l.Comment;
            c.HitLeft = box.Left;
            c.HitTop = box.Top;
            c.HitRight = box.Right;
            c.HitBottom = box.Bottom;
        }
    }
    return drawn;
}

void DrawAudioComments(QPainter& p, TAufzeichnung& rec, const Box& plot, bool onScreen)
{
    // PaintGraph has already checked that ViewFrom and ViewTo index Times, which makes these reads
    // in bounds.
    const double tf = rec.Times[size_t(rec.ViewFrom)];
    const double tl = rec.Times[size_t(rec.ViewTo)];
    const int w = plot.Width();
    // A view whose stamps are all equal has no time axis; its bars start at the left edge.
    auto column = [&](double time)
    { return tl > tf ? plot.Left + RoundToInt((time - tf) / (tl - tf) * w) : plot.Left; };
    for (auto& a : rec.AudioComments)
    {
        // A bar is drawn when its time span overlaps the view at all, including a single shared
        // instant.
        if (tf <= a->EndTime && tl >= a->StartTime)
        {
            const double ts = std::max(a->StartTime, tf);
            const double te = std::min(a->EndTime, tl);
            // The bar is cut to the view before mapping. For example, with a view from 10 to 20 s,
            // a plot 500 wide and a comment from 15 to 40 s, the bar runs from column 250 to 500.
            const int x1 = column(ts);
            const int x2 = column(te);
            // Every bar lies in a 20-pixel row that starts 50 pixels below the plot's top.
            PaintAudioBar(p, QRect(x1, plot.Top + 50, x2 - x1, 20), *a, ts, te, onScreen);
        }
        else if (onScreen)
        {
            // On screen, a bar outside the view gets -1 hit edges, so a click cannot find it at a
            // place where it was drawn before.
            a->HitLeft = a->HitTop = a->HitRight = a->HitBottom = -1;
        }
    }
}

// The visible channel whose unit gives the bands and the manual top: the selected one if shown,
// else the first shown; -1 for none.
int ReferenceChannel(const GraphInput& in, const TAufzeichnung& rec)
{
    if (in.SelectedChannel >= 0 && in.SelectedChannel < rec.ChannelCount() &&
        IsVisible(in, in.SelectedChannel))
        return in.SelectedChannel;
    for (int i = 0; i < rec.ChannelCount(); ++i)
        if (IsVisible(in, i))
            return i;
    return -1;
}

// The visible channels in strips, one per unit text, over the plot area; the time labels in a
// band under the last strip. Returns the strips' plots and fills the result's scale from the
// reference channel's strip.
std::vector<StripResult> PaintStrips(QPainter& p, const Box& area, TAufzeichnung& rec,
                                     const GraphInput& in, GraphResult& result)
{
    const std::vector<int> shown = VisibleChannels(rec, in.ChannelVisible);
    // The lambda is given a position in shown, not a channel index, and turns it into the
    // channel's unit text.
    std::vector<UnitGroup> groups =
        GroupByUnit(shown, [&](int i) { return rec.Channel(shown[size_t(i)]).UnitText; });
    // With no visible channel, one empty group still yields a single blank strip. Because of this,
    // boxes.back() here and strips.front() in PaintGraph always exist.
    if (groups.empty())
        groups.push_back({});
    const int band = TimeAxisBand(p);
    const Box stacked{area.Left, area.Top, area.Right, area.Bottom - band};
    // Takes the time-label band off the bottom before the strips share the remaining height.
    const std::vector<Box> boxes = StackStrips(stacked, int(groups.size()), 6);
    FillBox(p, area, Qt::white);

    const int reference = ReferenceChannel(in, rec);
    const double tf = rec.Times[size_t(rec.ViewFrom)];
    const double tl = rec.Times[size_t(rec.ViewTo)];
    std::vector<StripResult> strips;
    for (size_t g = 0; g < groups.size(); ++g)
    {
        const UnitGroup& group = groups[g];
        // A group contains the reference channel when that channel is among its members. Only this
        // strip takes the manual top and supplies the result's scale.
        const bool isReference =
            std::find(group.Members.begin(), group.Members.end(), reference) != group.Members.end();
        StripSpec spec;
        spec.UnitText = QString::fromUtf8(group.UnitText);
        spec.TimeFrom = tf;
        spec.TimeTo = tl;
        // The bands come from the reference channel in its own strip, otherwise from the group's
        // first member. An empty group has no channel and gets ' '.
        int bandChannel = group.Members.empty() ? -1 : group.Members.front();
        if (isReference)
            bandChannel = reference;
        spec.BandUnit = in.WhiteBackground || bandChannel < 0 ? ' '
                                                              : rec.Channel(bandChannel).UnitCode;
        std::array<bool, kMaxChannels> members{};
        for (const int i : group.Members)
            members[size_t(i)] = true;
        // Every strip other than the reference one passes -1 and scales automatically from its own
        // members.
        spec.Top = GraphScaleTop(rec, members, isReference ? in.ManualTop : -1);
        // The curves are drawn through a copy of the input whose visibility is only this group, so
        // DrawCurves keeps its widths and brushes unchanged. members is copied into the lambda,
        // while rec and in are referenced.
        spec.Curves = [&rec, &in, members](QPainter& q, const Box& plot, double top)
        {
            GraphInput only = in;
            only.ChannelVisible = members;
            DrawCurves(q, rec, only, plot, top, 0);
        };
        for (const int i : group.Members)
        {
            const TKanal& k = rec.Channel(i);
            StripLegendRow row;
            row.Text = QString::fromUtf8(k.DisplayName());
            row.TextColour = FromBgr(k.Color);
            row.Bold = i == in.SelectedChannel;
            spec.Legend.push_back(row);
        }
        // The peak-value row appears once, in the first strip's legend.
        if (g == 0 && rec.PeakValues)
            spec.Legend.push_back({PeakLegendText(), QPen(Qt::NoPen), Qt::black, false, true});
        const StripResult& drawn = strips.emplace_back(PaintStrip(p, boxes[g], spec, in.Locale));
        // The value labels of every strip are collected, so a page layout and its tests see them
        // all.
        result.ValueLabels.insert(result.ValueLabels.end(), drawn.ValueLabels.begin(),
                                  drawn.ValueLabels.end());
        if (g == 0)
            result.Legend = drawn.Legend;
        result.Strips.push_back(boxes[g].ToQRect());
        result.StripUnits.push_back(group.UnitText);
        // With no reference channel, the first strip supplies the plot and the scale.
        if (isReference || (reference < 0 && g == 0))
        {
            result.YTop = spec.Top;
            result.Plot = boxes[g].ToQRect();
        }
    }
    // A single time axis is drawn, under the last strip.
    DrawTimeGrid(p, boxes.back(), 2, tf, tl, in.Locale, TimeAxisStyle{true, true, true});
    return strips;
}

} // namespace

void DrawValueGrid(QPainter& p, const Box& plot)
{
    const int h = plot.Height();
    p.setPen(QPen(Qt::black, 1, Qt::DotLine, Qt::FlatCap));
    // Lines run at k/50 of the height for k from 1 to 49, rounded down. For example, a height of
    // 500 gives a dotted line every 10 pixels. The plot's own edges are not drawn.
    for (int k = 1; k <= 49; ++k)
    {
        const int y = plot.Bottom - (k * h) / 50;
        // Right - 1 is the last pixel inside, because Right is exclusive.
        p.drawLine(plot.Left, y, plot.Right - 1, y);
    }
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    // The solid tenths are drawn after the dotted lines, so they cover the dotted ones where the
    // two coincide, which is every fifth.
    for (int k = 1; k <= 9; ++k)
    {
        const int y = plot.Bottom - (k * h) / 10;
        p.drawLine(plot.Left, y, plot.Right - 1, y);
    }
}

std::vector<QRect> DrawValueLabels(QPainter& p, const Box& plot, double top, double bottom,
                                   const QLocale& locale)
{
    const int h = plot.Height();
    // Half the font height lifts each label so it is centred on its tenth line.
    const int half = QFontMetrics(p.font()).height() / 2;
    const int th = TextHeight(p);
    std::vector<QRect> drawn;
    p.setPen(Qt::black);
    for (int k = 1; k <= 9; ++k)
    {
        const QString label = ValueLabel(k, top, bottom, locale);
        const int y = plot.Bottom - (k * h) / 10 - half;
        const int tw = TextWidth(p, label);
        // Each label is drawn at both edges, left then right. The result therefore holds 18 boxes,
        // in pairs.
        for (const int x : {plot.Left, plot.Right - tw})
        {
            const Box b{x, y, x + tw, y + th};
            // The white box hides the grid behind the text. The curves are drawn later and may
            // still cross it.
            FillBox(p, b, Qt::white);
            TextOut(p, x, y, label);
            drawn.push_back(b.ToQRect());
        }
    }
    return drawn;
}

int EdgeMarkX(int left, int j, int lastIndex, int w)
{
    // A single column has no width to spread over; it sits at the left edge.
    if (lastIndex <= 0)
        return left;
    // Flags are spread over the width by index. For example, left 0, w 100, lastIndex 4 and j 3
    // give column 50, while j 1 gives column 0.
    return left + RoundToInt(double(j - 1) / lastIndex * w);
}

void DrawEmptyCross(QPainter& p, const Box& r)
{
    FillBox(p, r, Qt::white);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(r.Left, r.Top, r.Right, r.Bottom);
    p.drawLine(r.Right, r.Top, r.Left, r.Bottom);
}

void DrawBands(QPainter& p, char unitCode, const Box& plot, double top, double bottom)
{
    // A unit whose first level is 0 has no bands, and the plot is only made white.
    if (GuidanceLevel(unitCode, 0) == 0)
    {
        FillBox(p, plot, Qt::white);
        return;
    }
    const int h = plot.Height();
    int lower = plot.Bottom;
    // Four bands run from the bottom up. The first three end at levels 0, 1 and 2, and the last
    // reaches the plot's top.
    for (int k = 0; k < 4; ++k)
    {
        int upper = plot.Top;
        if (k < 3)
        {
            // For example, a scale from 0 to 100, a height of 200 and a level of 40 put the band's
            // top 80 pixels above the bottom.
            upper = plot.Bottom -
                    RoundToInt((GuidanceLevel(unitCode, k) - bottom) / (top - bottom) * h);
            upper = std::max(upper, plot.Top);
        }
        // After a level reaches the top, lower equals the top and the remaining bands are skipped.
        // A level below the scale gives an empty box, which FillBox draws nothing for.
        if (lower > plot.Top)
            FillBox(p, {plot.Left, upper, plot.Right, lower}, kBandColors[k]);
        lower = upper;
    }
}

void DrawShadedSpans(QPainter& p, const TAufzeichnung& rec,
                     const std::vector<std::pair<int32_t, int32_t>>& spans, const Box& plot)
{
    static const QColor kShade(40, 70, 170, 48);
    static const QColor kBar(40, 70, 170);
    constexpr int kBarHeight = 4;
    const double span = double(rec.ViewTo - rec.ViewFrom);
    const int w = plot.Width();
    // Indices are clamped into the view, so a span reaching beyond either end is cut at the plot's
    // edge.
    const auto xOf = [&](int32_t i)
    { return plot.Left + RoundToInt((std::clamp(i, rec.ViewFrom, rec.ViewTo) - rec.ViewFrom) / span * w); };
    for (const auto& [first, last] : spans)
    {
        // Spans wholly outside the view, and reversed spans, are drawn with nothing.
        if (last < rec.ViewFrom || first > rec.ViewTo || last < first)
            continue;
        const int left = xOf(first);
        // The right edge uses the sample after the last one, and is at least one pixel past the
        // left edge. For example, a view of 0 to 1000 on 500 pixels turns span (100, 100) into
        // columns 50 to 51, because 50.5 rounds to even.
        const int right = std::max(left + 1, xOf(last + 1));
        p.fillRect(QRect(left, plot.Top, right - left, plot.Height()), kShade);
        p.fillRect(QRect(left, plot.Bottom - kBarHeight, right - left, kBarHeight), kBar);
    }
}

void DrawEdgeStrip(QPainter& p, const TAufzeichnung& rec, int selected, const Box& r, int plotTop)
{
    const int n = rec.ChannelCount();
    // The row height divides the strip evenly among the channels, which gives 7 when PaintGraph
    // set plotTop. PaintGraph never calls this with zero channels.
    const int s = RoundToInt(double(plotTop - r.Top) / n);
    const int w = r.Width();
    FillBox(p, {r.Left, r.Top, r.Right, plotTop}, Qt::white);
    for (int i = 0; i < n; ++i)
    {
        const TKanal& k = rec.Channel(i);
        p.setPen(QPen(FromBgr(k.Color), 1));
        const int last = int(k.EdgeColumns.size()) - 1;
        const int y1 = r.Top + i * s;
        const int y2 = r.Top + (i + 1) * s - 1; // each row keeps to its own 7 pixels
        for (int j = 0; j <= last; ++j)
        {
            if (k.EdgeColumns[size_t(j)] == 0)
                continue;
            const int x = EdgeMarkX(r.Left, j, last, w);
            // The selected channel's marks are 5 pixels wide, from two pixels left to two pixels
            // right of the column.
            if (i == selected)
                for (int d = -2; d <= 2; ++d)
                    p.drawLine(x + d, y1, x + d, y2);
            else
                p.drawLine(x, y1, x, y2);
        }
    }
}

GraphResult PaintGraph(QPainter& p, const QRect& rect, const GraphInput& in)
{
    GraphResult result;
    const Box r = Box::Of(rect);
    // Every return below first restores the painter, so the caller's clip, font and pens come back
    // unchanged.
    p.save();
    p.setClipRect(rect, Qt::IntersectClip);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBackgroundMode(Qt::TransparentMode);

    TAufzeichnung* rec = in.Recording;
    // A view outside the time axis cannot come from the reader or the navigation; it is shown as
    // empty rather than read out of bounds.
    if (rec == nullptr || rec->ViewFrom >= rec->ViewTo || rec->ChannelCount() == 0 ||
        rec->ViewFrom < 0 || rec->ViewTo >= rec->SampleCount())
    {
        DrawEmptyCross(p, r);
        p.restore();
        return result;
    }

    Box plot = r;
    if (in.EdgeDisplay)
    {
        // Each channel gets its own edge row, so the strip's height grows with the channel count,
        // not with the visible channels.
        plot.Top = r.Top + kEdgeRowHeight * rec->ChannelCount();
        DrawEdgeStrip(p, *rec, in.SelectedChannel, r, plot.Top);
    }
    // The title is placed after the edge strip is taken off, and shortens the plot from below.
    plot.Bottom = DrawTitle(p, *rec, plot, r.Bottom);

    if (in.UnitStrips)
    {
        // In strip mode YTop and Plot come from PaintStrips. YBottom stays 0, the value every
        // strip's curves are drawn against.
        result.YBottom = 0;
        result.Drawn = true;
        const std::vector<StripResult> strips = PaintStrips(p, plot, *rec, in, result);
        // Comments and audio comments hang from the top of the first strip, on a page clear of
        // its caption and legend.
        const StripResult& first = strips.front();
        // On a page, the first strip's caption and legend are kept clear of the comment labels.
        // Null rectangles are left out.
        std::vector<Box> taken;
        for (const QRect& r : {first.Caption, first.Legend})
            if (!r.isNull())
                taken.push_back(Box::Of(r));
        result.CommentLabels =
            DrawComments(p, *rec, first.Plot, in.OnScreen, in.PageLayout ? &taken : nullptr);
        DrawAudioComments(p, *rec, first.Plot, in.OnScreen);
        p.restore();
        return result;
    }

    // The scale is computed once here and read by the bands, the labels and the curves, so all
    // three agree.
    result.YTop = GraphScaleTop(*rec, in.ChannelVisible, in.ManualTop);
    result.YBottom = 0;
    result.Drawn = true;
    const double top = result.YTop;
    const double bottom = result.YBottom;

    const double tf = rec->Times[size_t(rec->ViewFrom)];
    const double tl = rec->Times[size_t(rec->ViewTo)];
    // Layers are drawn from the back forward: bands, shading, the first time grid pass and the
    // value grid go under the labels and curves. The legend and comments come last, so they cover
    // the curves.
    DrawBands(p, ReferenceUnit(in, *rec), plot, top, bottom);
    DrawShadedSpans(p, *rec, in.Shaded, plot);
    DrawTimeGrid(p, plot, 1, tf, tl, in.Locale);
    DrawValueGrid(p, plot);
    // The plot is recorded before the legend and comments take space inside it.
    result.Plot = plot.ToQRect();
    result.ValueLabels = DrawValueLabels(p, plot, top, bottom, in.Locale);
    DrawCurves(p, *rec, in, plot, top, bottom);
    DrawTimeGrid(p, plot, 2, tf, tl, in.Locale);
    // The value labels are drawn before this line, so their width is known when the legend is
    // placed.
    const int keepFree = in.PageLayout ? RightLabelsWidth(result.ValueLabels, plot) : 0;
    const Box legend = DrawLegend(p, *rec, in, plot, keepFree);
    result.Legend = legend.ToQRect();
    // On a page, the comment rows keep clear of the legend.
    const std::vector<Box> taken{legend};
    result.CommentLabels =
        DrawComments(p, *rec, plot, in.OnScreen, in.PageLayout ? &taken : nullptr);
    DrawAudioComments(p, *rec, plot, in.OnScreen);
    p.restore();
    return result;
}

QImage NewGraphBitmap(const QSize& size, qreal devicePixelRatio)
{
    // A ratio of zero or below is treated as 1, so the image always has a valid size.
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
    // The device pixels are the logical size times the ratio. For example, 400 by 300 at ratio 2
    // gives 800 by 600.
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

QImage RenderGraphImage(const QSize& size, const GraphInput& in, const QFont& font,
                        GraphResult* result, qreal devicePixelRatio)
{
    QImage image = NewGraphBitmap(size, devicePixelRatio);
    QPainter p(&image);
    p.setFont(font);
    const GraphResult r = PaintGraph(p, QRect(QPoint(0, 0), size), in);
    // The result is copied out only when the caller asks for it.
    if (result)
        *result = r;
    return image;
}

} // namespace vurodor
