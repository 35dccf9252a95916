// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/StatsPanel.h"

#include "analysis/GuidanceBands.h"
#include "core/EdgeTest.h"
#include "core/Formats.h"
#include "core/RoundEven.h"
#include "core/TAufzeichnung.h"
#include "core/TKanal.h"
#include "text/Texte.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QString>
#include <algorithm>
#include <cmath>
#include <string>

namespace vurodor
{

namespace
{

// Colours are stored with red in the lowest byte and blue in the third, as ColorFromRef reads
// them; kBarBlue's 0xFF therefore sits in the third byte.
constexpr uint32_t kHistogramBackground = 0x00FFFFAA;
constexpr uint32_t kBarBlue = 0x00FF0000;
constexpr uint32_t kBarGreen = 0x0000FF00;
constexpr uint32_t kBarYellow = 0x0000FFFF;
constexpr uint32_t kBarRed = 0x000000FF;
constexpr uint32_t kBarMagenta = 0x00FF00FF;

constexpr int kTextMinimum = 3;
constexpr int kTextMaximum = 4;
constexpr int kTextMean = 5;
constexpr int kTextStdDev = 6;
constexpr int kTextPercentile = 7;
constexpr int kTextEdgesPerHour = 8;
constexpr int kTextMeanPeak = 308;

// The label indent also leaves room for the 26-pixel colour swatch along the panel's left edge.
constexpr int kLabelIndent = 30;
constexpr int kSwatchWidth = 26;
constexpr int kMargin = 4;

// The panel's geometry in the canvas convention it was laid out in: Right and Bottom lie one
// past the last pixel, so widths are plain differences.
struct Box
{
    int left;
    int top;
    int right;
    int bottom;
};

// Right and bottom are exclusive, so the differences are the width and height directly.
QRect ToQRect(const Box& b) { return QRect(b.left, b.top, b.right - b.left, b.bottom - b.top); }

void DrawCross(QPainter& painter, const Box& r)
{
    painter.fillRect(ToQRect(r), Qt::white);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawLine(r.left, r.top, r.right, r.bottom);
    painter.drawLine(r.right, r.top, r.left, r.bottom);
}

class PanelWriter
{
public:
    PanelWriter(QPainter& painter, const Box& r)
        : painter_(painter), r_(r), metrics_(painter.fontMetrics()), h_(metrics_.height())
    {
    }

    int LineHeight() const { return h_; }

    // In a narrow panel or a large font the label gives way to the value: it ends, shortened
    // with an ellipsis, a blank's width before the value begins, so neither is written over.
    void Row(int row, const std::string& label, const std::string& value)
    {
        // y is the text baseline: the top of the row plus the font's ascent.
        const int y = r_.top + row * h_ + metrics_.ascent();
        const QString v = QString::fromUtf8(value);
        // Values are right-aligned kMargin pixels inside the right edge.
        const int valueX = r_.right - metrics_.horizontalAdvance(v) - kMargin;
        const int labelX = r_.left + kLabelIndent;
        QString l = QString::fromUtf8(label + ":");
        // room is the space left for the label once a blank's width is kept free in front of the
        // value.
        const int room = valueX - metrics_.horizontalAdvance(QLatin1Char(' ')) - labelX;
        // With no value the label is written in full, however long it is.
        if (!v.isEmpty() && metrics_.horizontalAdvance(l) > room)
            l = metrics_.elidedText(l, Qt::ElideRight, std::max(0, room));
        painter_.drawText(labelX, y, l);
        painter_.drawText(valueX, y, v);
    }

private:
    QPainter& painter_;
    Box r_;
    QFontMetrics metrics_;
    int h_;
};

// A vertical line across the histogram box at value x, labelled at the top, when x lies within
// the box.
void Marker(QPainter& painter, const Box& h, double min, double max, double x, const QString& text)
{
    const double range = max - min;
    // Values more than one full range away from min are rejected before the pixel conversion; the
    // negated test also rejects NaN.
    if (!(std::fabs(x - min) <= range))
        return;
    // Example: min 0, max 10, h.left 100 and h.right 300 put x = 2.5 at column 150.
    const double p = std::nearbyint((x - min) / range * (h.right - h.left) + h.left);
    // Values below min, or above max, within one range still land outside the box; this test
    // rejects them.
    if (!(p >= h.left && p <= h.right))
        return;
    const int column = static_cast<int>(p);
    painter.drawLine(column, h.top, column, h.bottom - 1);
    const QFontMetrics metrics = painter.fontMetrics();
    // The label is centred on the line, at the top of the box.
    painter.drawText(column - metrics.horizontalAdvance(text) / 2, h.top + metrics.ascent(), text);
}

void DrawMarkers(QPainter& painter, const Box& h, const TKanal& k)
{
    // A transparent background keeps the marker labels from blanking the area behind them.
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(QPen(Qt::black, 0, Qt::SolidLine));
    Marker(painter, h, k.MinValue, k.MaxValue, 0, QStringLiteral("0"));
    // The mean gets a solid line labelled with a diameter sign; the two lines one standard
    // deviation either side are dashed and labelled sigma.
    Marker(painter, h, k.MinValue, k.MaxValue, k.MeanValue, QString(QChar(0x2300)));
    painter.setPen(QPen(Qt::black, 0, Qt::DashLine));
    const QString sigma(QChar(0x03C3));
    Marker(painter, h, k.MinValue, k.MaxValue, k.MeanValue - k.StdDev, sigma);
    Marker(painter, h, k.MinValue, k.MaxValue, k.MeanValue + k.StdDev, sigma);
}

void DrawBars(QPainter& painter, const Box& h, const TKanal& k)
{
    const int n = static_cast<int>(k.Histogram.size());
    // Fewer than two classes draw nothing.
    if (n < 2)
        return;
    // The tallest class fills the height; the floor of 1 avoids dividing by zero when every count
    // is zero.
    const double m = std::max(1, *std::max_element(k.Histogram.begin(), k.Histogram.end()));
    const int64_t columns = int64_t(h.right) - h.left + 1;
    const double height = h.bottom - h.top;
    for (int x = h.left; x <= h.right; ++x)
    {
        // Each pixel column is mapped to a class, rounding half to even, and the result is clamped
        // to the last class. Example: 10 classes over columns 0..200 (201 columns): x = 200 gives
        // 2000 / 201, about 9.95, which rounds to 10 and is clamped to 9.
        const int64_t b64 = DivideRoundingToEven(int64_t(n) * (x - h.left), columns);
        const int b = static_cast<int>(std::min<int64_t>(b64, n - 1));
        // The colour follows the guidance band of the value at this column, not of the whole
        // class.
        const double at = double(x - h.left) / double(columns);
        const double v = k.MinValue + at * (k.MaxValue - k.MinValue);
        const int32_t count = k.Histogram[static_cast<size_t>(b)];
        int g = static_cast<int>(std::nearbyint(height * count / m));
        // Any class with a non-zero count shows at least one pixel.
        if (g == 0 && count > 0)
            g = 1;
        if (g <= 0)
            continue;
        painter.fillRect(x, h.bottom - g + 1, 1, g, ColorFromRef(GuidanceBarColor(k.UnitCode, v)));
    }
}

void DrawPanel(QPainter& painter, const Box& r, TKanal& k, bool channelVisible, char sep)
{
    // The statistics are computed here when they are stale, which is why the channel is taken
    // non-const.
    if (!k.StatsValid)
        k.EnsureStats();

    painter.fillRect(ToQRect(r), Qt::white);
    painter.setPen(Qt::black);
    PanelWriter rows(painter, r);
    // The criterion's row stays empty for a criterion without a name; the rows keep their places.
    const std::vector<StatsRow> stats = ChannelStatsRows(k, sep);
    int row = 0;
    for (const StatsRow& s : stats)
    {
        // A technical row without a label still takes its slot, so the rows below keep their
        // places.
        if (s.Technical && s.Label.empty())
        {
            ++row;
            continue;
        }
        rows.Row(row++, s.Label, s.Value);
    }
    // The histogram box starts below the last row slot used.
    const int used = row;

    // The swatch in the channel's colour runs down the panel's left edge to the bottom margin,
    // under the label indent.
    painter.fillRect(ToQRect({r.left, r.top, r.left + kSwatchWidth, r.bottom - kMargin}),
                     ColorFromRef(k.Color));

    const Box h = {r.left + kLabelIndent, r.top + used * rows.LineHeight() + kMargin,
                   r.right - kMargin, r.bottom - kMargin};
    // The yellow background reaches one pixel beyond the histogram box on every side.
    painter.fillRect(ToQRect({h.left - 1, h.top - 1, h.right + 1, h.bottom + 1}),
                     ColorFromRef(kHistogramBackground));

    // Markers are drawn only for a visible channel whose value range is at least 0.01.
    if (channelVisible && k.MaxValue - k.MinValue >= 0.01)
        DrawMarkers(painter, h, k);
    // The bars are drawn after the markers and cover them where they overlap.
    DrawBars(painter, h, k);
}

} // namespace

std::vector<StatsRow> ChannelStatsRows(const TKanal& k, char sep)
{
    const std::string& unit = k.UnitText;
    std::vector<StatsRow> rows;
    rows.push_back({Txt(kTextMinimum), FormatStatValue(k.MinValue, unit, sep), Figure::Min});
    rows.push_back({Txt(kTextMaximum), FormatStatValue(k.MaxValue, unit, sep), Figure::Max});
    rows.push_back({Txt(kTextMean), FormatStatValue(k.MeanValue, unit, sep), Figure::Mean});
    rows.push_back({Txt(kTextStdDev), FormatStatValue(k.StdDev, unit, sep), Figure::StdDev});
    std::string percentile = FormatStatValue(k.Percentile95, unit, sep);
    // Near the bottom of the histogram the class width is what limits the percentile.
    if (k.Percentile95 < 10 * k.BinWidth)
        percentile += " (+-" + FormatFixed(k.BinWidth, 1, sep) + ")";
    rows.push_back({Txt(kTextPercentile), percentile, Figure::Percentile95});
    rows.push_back({Txt(kTextEdgesPerHour), FormatFixed(k.EdgesPerHour, 1, sep) + " /h",
                    Figure::EdgesPerHour});
    const std::string criterion = EdgeCriterionName(k.Params.EdgeCriterion);
    // A criterion without a name gets an empty value too; DrawPanel then leaves that row blank and
    // keeps its place.
    rows.push_back({criterion, criterion.empty() ? std::string() : EdgeThresholdText(k, sep),
                    std::nullopt, true});
    // The mean peak row appears only for a positive mean peak, after all the other rows.
    if (k.MeanPeak > 0)
        rows.push_back(
            {Txt(kTextMeanPeak), FormatStatValue(k.MeanPeak, unit, sep), Figure::StdDev});
    return rows;
}

void DrawHistogramBars(QPainter& painter, const QRect& box, const TKanal& k)
{
    // QRect's right() and bottom() are the last pixels, and DrawBars counts its columns from left
    // to right inclusive.
    DrawBars(painter, {box.left(), box.top(), box.right(), box.bottom()}, k);
}

char DecimalSeparatorOf(const QLocale& locale)
{
    const QString point = locale.decimalPoint();
    // Only a single ASCII character fits the char separator; any other decimal point falls back to
    // '.'.
    if (point.size() == 1 && point.at(0).unicode() < 0x80)
        return static_cast<char>(point.at(0).unicode());
    return '.';
}

std::string EdgeThresholdText(const TKanal& k, char sep)
{
    switch (k.Params.EdgeCriterion)
    {
    case AbsIncrement:
    case AbsThreshold:
        // Absolute criteria show the threshold in the channel's unit, relative increments as a
        // plain number to one decimal, and slopes per second.
        return FormatStatValue(k.Params.EdgeThreshold, k.UnitText, sep);
    case RelIncrement:
        return FormatFixed(k.Params.EdgeThreshold, 1, sep);
    case Slope:
        return FormatStatValue(k.Params.EdgeThreshold, k.UnitText, sep, "/s");
    // Any other criterion has no threshold text.
    default:
        return {};
    }
}

QColor ColorFromRef(uint32_t color)
{
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

uint32_t GuidanceBarColor(char unitCode, double value)
{
    static constexpr uint32_t kBandColors[kGuidanceBandCount] = {kBarGreen, kBarYellow, kBarRed,
                                                                 kBarMagenta};
    const int band = GuidanceBandOf(unitCode, value);
    // A negative band means the value lies in no guidance band, and the bar is drawn blue.
    return band < 0 ? kBarBlue : kBandColors[band];
}

void DrawChannelStats(QPainter& painter, const QRect& rect, TAufzeichnung& rec, int channelIndex,
                      bool channelVisible, const QLocale& locale)
{
    // Adding the width to left gives the exclusive right edge that Box expects.
    const Box r = {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
    // Whatever the panel changes (clip, pens, fonts, background mode) stays inside it, also
    // when a computation fails.
    struct Restore
    {
        QPainter& p;
        ~Restore() { p.restore(); }
    };
    painter.save();
    // The guard is created right after save, so each save is matched by exactly one restore.
    const Restore restore{painter};
    painter.setClipRect(rect, Qt::IntersectClip);
    // An index out of range, or a recording with no time stamps, shows a crossed-out white box
    // instead of statistics.
    if (channelIndex < 0 || channelIndex >= rec.ChannelCount() || rec.Times.empty())
        DrawCross(painter, r);
    else
        DrawPanel(painter, r, rec.Channel(channelIndex), channelVisible,
                  DecimalSeparatorOf(locale));
}

} // namespace vurodor
