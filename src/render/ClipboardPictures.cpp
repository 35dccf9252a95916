// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/ClipboardPictures.h"

#include "core/Statistics.h"
#include "render/StatsPanel.h"
#include "render/graph/PaintGraph.h"
#include "render/graph/PaintTools.h"

#include <QPainter>

namespace vurodor
{

namespace
{

constexpr int kAllWidth = 1500;
constexpr int kAllHeight = 1000;
constexpr int kAllFontPoints = 15; // a point size, as for every other text of the program
constexpr int kHistogramRow = 192;

// Name and statistics panel of each channel in rows of rowHeight, width wide.
void DrawPanels(QPainter& p, TAufzeichnung& rec, const std::vector<int>& shown, int rowHeight,
                int width, int nameX, const QLocale& locale)
{
    // The name takes one text line, and the statistics panel fills the rest of the row below it.
    const int t = TextHeight(p);
    for (size_t k = 0; k < shown.size(); ++k)
    {
        const int i = shown[k];
        // Rows follow the order of shown rather than channel numbers, so hidden channels leave no
        // gaps.
        const int top = rowHeight * int(k);
        p.setPen(Qt::black);
        TextOut(p, nameX, top, QString::fromUtf8(rec.Channel(i).DisplayName()));
        DrawChannelStats(p, QRect(0, top + t, width, rowHeight - t), rec, i, true, locale);
    }
}

} // namespace

int CopyAllLeftColumn(int treePanelWidth, int graphPanelWidth)
{
    const int sum = treePanelWidth + graphPanelWidth;
    // A total width of zero or less yields no column and avoids a division by zero.
    if (sum <= 0)
        return 0;
    // Example: a tree panel of 300 and a graph panel of 900 give 1500 * 300 / 1200 = 375.
    return RoundToInt(double(kAllWidth) * treePanelWidth / sum);
}

QImage CopyAllPicture(const GraphInput& in, int treePanelWidth, int graphPanelWidth)
{
    if (in.Recording == nullptr)
        return {};
    TAufzeichnung& rec = *in.Recording;
    const std::vector<int> shown = VisibleChannels(rec, in.ChannelVisible);
    if (shown.empty())
        return {};

    QImage image(kAllWidth, kAllHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    QFont font = p.font();
    font.setPointSize(kAllFontPoints);
    p.setFont(font);
    const int c = CopyAllLeftColumn(treePanelWidth, graphPanelWidth);
    // The rows share the full height evenly, and names are indented 8 pixels. Example: 3 visible
    // channels give rows 333 pixels high.
    DrawPanels(p, rec, shown, kAllHeight / int(shown.size()), c, 8, in.Locale);

    // The graph is painted from a copy of the input with OnScreen off, leaving the caller's input
    // unchanged.
    GraphInput copy = in;
    copy.OnScreen = false;
    PaintGraph(p, QRect(c, 0, kAllWidth - 1 - c, kAllHeight - 1), copy);
    return image;
}

QImage HistogramPicture(const GraphInput& in, int treePanelWidth, int graphWidth, const QFont& font)
{
    if (in.Recording == nullptr)
        return {};
    TAufzeichnung& rec = *in.Recording;
    const std::vector<int> shown = VisibleChannels(rec, in.ChannelVisible);
    if (shown.empty() || treePanelWidth <= 0)
        return {};
    // The height grows with the visible channels: 3 channels give 576 pixels.
    QImage image(treePanelWidth, kHistogramRow * int(shown.size()), QImage::Format_RGB32);
    image.fill(Qt::white);
    // The statistics are rebuilt before painting because the panels drawn below read them.
    makestats(rec, in.ChannelVisible, true, graphWidth);
    QPainter p(&image);
    p.setFont(font);
    DrawPanels(p, rec, shown, kHistogramRow, treePanelWidth, 0, in.Locale);
    return image;
}

QString HistogramDataText(const TAufzeichnung& rec, const std::array<bool, kMaxChannels>& visible,
                          const QLocale& locale)
{
    QLocale l = locale;
    // Without group separators each bound stays one unbroken number in its column.
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    auto bound = [&](double v) { return l.toString(v, 'f', 2).rightJustified(10); };
    auto count = [](int64_t n) { return QString::number(n).rightJustified(10); };

    QString text;
    for (const int i : VisibleChannels(rec, visible))
    {
        const TKanal& k = rec.Channel(i);
        text += QString::fromUtf8(k.DisplayName()) + '\n';
        // A channel without a histogram contributes only its name line.
        if (k.Histogram.empty())
            continue;
        const double w = (k.MaxValue - k.MinValue) / double(k.Histogram.size());
        double lo = k.MinValue;
        double hi = lo + w;
        // The running total is kept in 64 bits, so the sum of the 32-bit counts cannot overflow
        // it.
        int64_t cumulative = 0;
        for (const int32_t n : k.Histogram)
        {
            cumulative += n;
            text += bound(lo) + ' ' + bound(hi) + ' ' + count(n) + ' ' + count(cumulative) + '\n';
            lo = hi;
            hi += w;
        }
    }
    return text;
}

} // namespace vurodor
