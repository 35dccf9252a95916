// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/graph/UnitStrips.h"

#include "render/graph/PaintGraph.h"
#include "render/graph/ValueScale.h"

#include <QPainter>
#include <algorithm>

namespace vurodor
{

namespace
{

// A row with a pen indents its text by this length plus a 6-pixel gap. DrawLegendRows uses that
// same indent both to size the box and to place the text, so the two must stay in step.
constexpr int kLegendLine = 24; // the line drawn before a curve's name

// The value grid of a strip: solid lines at the tenths, dotted ones at the fiftieths where they
// stay apart enough to read as a grid rather than a grey wash.
void DrawStripGrid(QPainter& p, const Box& plot)
{
    const int h = plot.Height();
    // The dotted fiftieths are drawn only when they come at least 4 pixels apart. With h = 200
    // each fiftieth is exactly 4 pixels.
    if (h >= 50 * 4)
    {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine, Qt::FlatCap));
        for (int k = 1; k <= 49; ++k)
        {
            // k * h is formed before the division, so each line is rounded on its own. With h =
            // 230, k = 1 gives Bottom - 4 and k = 25 gives Bottom - 115, the exact middle.
            const int y = plot.Bottom - (k * h) / 50;
            p.drawLine(plot.Left, y, plot.Right - 1, y);
        }
    }
    // The tenth lines are fully black only when the dotted fiftieths are drawn too, since h >= 200
    // is the same bound as above. In a lower strip they are drawn at alpha 110, so they stay
    // light.
    p.setPen(QPen(QColor(0, 0, 0, h >= 200 ? 255 : 110), 1, Qt::SolidLine));
    // Only the inner tenths 1 to 9 are drawn; the plot's edges are left to the frame that
    // PaintStrip draws last.
    for (int k = 1; k <= 9; ++k)
    {
        const int y = plot.Bottom - (k * h) / 10;
        p.drawLine(plot.Left, y, plot.Right - 1, y);
    }
}

// The caption sits in a white box at the plot's upper left, 8 pixels wider and 4 taller than its
// bold text. An empty text draws nothing and returns a null rect, which DrawLabels then has
// nothing to keep clear of.
QRect DrawCaption(QPainter& p, const Box& plot, const QString& text)
{
    if (text.isEmpty())
        return {};
    const QFont plain = p.font();
    QFont bold = plain;
    bold.setBold(true);
    p.setFont(bold);
    const int t = TextHeight(p);
    const Box box{plot.Left, plot.Top, plot.Left + TextWidth(p, text) + 8, plot.Top + t + 4};
    OutlinedBox(p, box, Qt::white, Qt::black);
    p.setPen(Qt::black);
    TextOut(p, box.Left + 4, box.Top + 2, text);
    p.setFont(plain);
    // The box goes back to PaintStrip as the strip's caption rect, and DrawLabels skips any value
    // label that meets it.
    return box.ToQRect();
}

// Draws the label of every step-th tenth, from step up to 9, once at each side edge: step 2 gives
// tenths 2, 4, 6 and 8, step 5 only the middle one. The returned rects are the white boxes
// actually drawn.
std::vector<QRect> DrawLabels(QPainter& p, const Box& plot, double top, const QLocale& locale,
                              const QRect& caption)
{
    const int h = plot.Height();
    const int th = TextHeight(p);
    const int step = ValueLabelStep(h, th);
    std::vector<QRect> drawn;
    p.setPen(Qt::black);
    for (int k = step; k <= 9; k += step)
    {
        // Bottom is 0 here. Trimming drops the padding of ValueLabel's five-character form, so the
        // width measured below is that of the digits alone.
        const QString label = ValueLabel(k, top, 0, locale).trimmed();
        // The text is centred on the grid line of tenth k. With h = 100 and th = 14, tenth 3 lies
        // at Bottom - 30 and its text starts 7 pixels above it. A label that would stick out above
        // the top or below the bottom is dropped.
        const int y = plot.Bottom - (k * h) / 10 - th / 2;
        if (y < plot.Top || y + th > plot.Bottom)
            continue;
        const int tw = TextWidth(p, label);
        // On the left the text starts 2 pixels inside the plot; on the right it ends 2 pixels
        // before plot.Right.
        for (const int x : {plot.Left + 2, plot.Right - tw - 2})
        {
            // The white box reaches one pixel left and one pixel right of the text, so the grid
            // lines do not touch the digits.
            const QRect r(x - 1, y, tw + 2, th);
            if (!caption.isNull() && r.intersects(caption))
                continue;
            p.fillRect(r, Qt::white);
            TextOut(p, x, y, label);
            drawn.push_back(r);
        }
    }
    return drawn;
}

} // namespace

// Each row is measured in its own bold or italic font, because those change its width. The widest
// row, including any line indent, sets the box width for all rows.
QRect DrawLegendRows(QPainter& p, const Box& plot, const std::vector<StripLegendRow>& rows,
                     int keepFree)
{
    if (rows.empty())
        return {};
    const QFont plain = p.font();
    const int t = TextHeight(p);
    auto fontOf = [&plain](const StripLegendRow& row)
    {
        QFont f = plain;
        f.setBold(row.Bold);
        f.setItalic(row.Italic);
        return f;
    };
    int wmax = 0;
    for (const StripLegendRow& row : rows)
    {
        const int indent = row.Pen.style() == Qt::NoPen ? 0 : kLegendLine + 6;
        wmax = std::max(wmax, indent + QFontMetrics(fontOf(row)).horizontalAdvance(row.Text));
    }
    const int right = plot.Right - keepFree;
    const int n = int(rows.size());
    // The box ends 4 pixels left of right and leaves 4 pixels of white around the rows on every
    // side. Its width is wmax + 8, its height n * t + 8, and the first row starts 4 pixels below
    // its top.
    const Box box{right - wmax - 12, plot.Top + 4, right - 4, plot.Top + 12 + n * t};
    OutlinedBox(p, box, Qt::white, Qt::black);
    for (int k = 0; k < n; ++k)
    {
        const StripLegendRow& row = rows[size_t(k)];
        const int y = box.Top + 4 + k * t;
        int x = box.Left + 4;
        if (row.Pen.style() != Qt::NoPen)
        {
            p.setPen(row.Pen);
            // The sample line runs through the middle of its row's text height.
            p.drawLine(x, y + t / 2, x + kLegendLine, y + t / 2);
            x += kLegendLine + 6;
        }
        p.setFont(fontOf(row));
        p.setPen(row.TextColour);
        TextOut(p, x, y, row.Text);
    }
    // The rows leave their own font and pen set, so both are put back for whatever the caller
    // paints next.
    p.setFont(plain);
    p.setPen(Qt::black);
    return box.ToQRect();
}

// A linear search over the groups found so far keeps each group in the order of its first item.
// Note that unitOf is called with the position i, not with items[i]. With unit texts "V", "A", "V"
// the result is V: {items[0], items[2]} followed by A: {items[1]}.
std::vector<UnitGroup> GroupByUnit(const std::vector<int>& items,
                                   const std::function<std::string(int)>& unitOf)
{
    std::vector<UnitGroup> groups;
    for (size_t i = 0; i < items.size(); ++i)
    {
        const std::string unit = unitOf(int(i));
        auto g = std::find_if(groups.begin(), groups.end(),
                              [&unit](const UnitGroup& u) { return u.UnitText == unit; });
        if (g == groups.end())
            g = groups.insert(groups.end(), UnitGroup{unit, {}});
        g->Members.push_back(items[i]);
    }
    return groups;
}

std::vector<Box> StackStrips(const Box& area, int n, int gap)
{
    std::vector<Box> boxes;
    if (n <= 0)
        return boxes;
    // With the area 101 pixels high, n = 3 and gap 5, h = (101 - 10) / 3 = 30. The strips then
    // start 0, 35 and 70 pixels below area.Top. h never drops below 1.
    const int h = std::max(1, (area.Height() - (n - 1) * gap) / n);
    for (int i = 0; i < n; ++i)
    {
        const int top = area.Top + i * (h + gap);
        // The last strip runs to area.Bottom, so it also takes the pixels that the integer
        // division leaves.
        boxes.push_back({area.Left, top, area.Right, i + 1 == n ? area.Bottom : top + h});
    }
    return boxes;
}

// DrawTimeGrid's LabelsBelow draws the text 2 pixels under the plot's bottom; this height gives
// that text 2 more pixels below it.
int TimeAxisBand(const QPainter& p) { return TextHeight(p) + 4; }

// Takes the smallest step that leaves at least textHeight + 2 pixels between neighbouring labels.
// With h = 150 and textHeight 14, step 1 gives 15 < 16 and step 2 gives 30, so every second tenth
// is labelled.
int ValueLabelStep(int h, int textHeight)
{
    for (const int step : {1, 2})
        if (h * step / 10 >= textHeight + 2)
            return step;
    return 5;
}

// The layers are painted in order, each over the last: bands, time grid lines, value grid, curves,
// caption, value labels and legend. The clip keeps all of them inside this strip's plot. The frame
// is drawn after the clip is lifted.
StripResult PaintStrip(QPainter& p, const Box& plot, const StripSpec& spec, const QLocale& locale)
{
    StripResult r;
    r.Plot = plot;
    if (plot.IsEmpty())
        return r;
    p.save();
    p.setClipRect(plot.ToQRect(), Qt::IntersectClip);
    // A top that is zero or negative becomes 0.1, so the scale keeps a span to divide into tenths.
    const double top = spec.Top > 0 ? spec.Top : 0.1;
    // The strip style names the dates, keeps every time label within the plot, and sets the labels
    // in a band below it.
    const TimeAxisStyle style{true, true, true};
    DrawBands(p, spec.BandUnit, plot, top, 0);
    // Only pass 1 (the grey lines) is drawn here, so the time labels are not repeated in every
    // strip.
    DrawTimeGrid(p, plot, 1, spec.TimeFrom, spec.TimeTo, locale, style);
    DrawStripGrid(p, plot);
    if (spec.Curves)
    {
        // The curve callback runs between its own save and restore, so pen, brush or clip changes
        // it makes do not reach the caption or the labels.
        p.save();
        spec.Curves(p, plot, top);
        p.restore();
    }
    QString caption = spec.Caption;
    // The ", " separator is added only when both a caption and a unit text are present; either one
    // alone stands as it is.
    if (!spec.UnitText.isEmpty())
        caption += (caption.isEmpty() ? QString() : QStringLiteral(", ")) + spec.UnitText;
    r.Caption = DrawCaption(p, plot, caption);
    r.ValueLabels = DrawLabels(p, plot, top, locale, r.Caption);
    // Only labels that start right of the plot's middle, that is the right-edge column, push the
    // legend left. A label starting 40 pixels before plot.Right gives keepFree 40, so the legend
    // box ends 44 pixels before the edge.
    int keepFree = 0;
    for (const QRect& label : r.ValueLabels)
        if (label.left() > plot.Left + plot.Width() / 2)
            keepFree = std::max(keepFree, plot.Right - label.left());
    r.Legend = DrawLegendRows(p, plot, spec.Legend, keepFree);
    p.restore();
    // A frame that tells the strips apart.
    p.save();
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.setBrush(Qt::NoBrush);
    // Width() - 1 and Height() - 1 put the 1-pixel frame on the plot's last column and row instead
    // of one pixel beyond them.
    p.drawRect(QRect(plot.Left, plot.Top, plot.Width() - 1, plot.Height() - 1));
    p.restore();
    return r;
}

} // namespace vurodor
