// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/AudioBar.h"

#include "render/graph/PaintTools.h"

#include <QFileInfo>
#include <QPolygon>
#include <algorithm>

namespace vurodor
{

namespace
{

// A raised frame of width 1 on the outermost pixels of b; returns the inside.
Box Frame3D(QPainter& p, const Box& b, const QColor& light, const QColor& dark)
{
    // An empty box gets no frame and comes back unchanged.
    if (b.IsEmpty())
        return b;
    p.setPen(QPen(light, 1));
    // Light top and left edges and dark right and bottom edges give the raised look. Right and
    // Bottom lie one past the last pixel, hence the -1; the inside shrinks by one pixel on every
    // side.
    p.drawLine(b.Left, b.Top, b.Right - 1, b.Top);
    p.drawLine(b.Left, b.Top, b.Left, b.Bottom - 1);
    p.setPen(QPen(dark, 1));
    p.drawLine(b.Right - 1, b.Top, b.Right - 1, b.Bottom - 1);
    p.drawLine(b.Left, b.Bottom - 1, b.Right - 1, b.Bottom - 1);
    return {b.Left + 1, b.Top + 1, b.Right - 1, b.Bottom - 1};
}

void DrawEnvelope(QPainter& p, const Box& r, const TWaveFile& w, double tFrom, double tTo,
                  const QColor& colour)
{
    // n is the index of the last envelope entry, -1 for an empty envelope.
    const int n = int(w.Envelope.size()) - 1;
    if (n < 0)
        return;
    const double duration = w.EndTime - w.StartTime;
    if (!(duration > 0))
        return;
    // tFrom and tTo are mapped in proportion to the file's duration onto envelope indices and
    // clamped to 0..n. Example: 101 entries (n = 100), a file from 0 to 10 s and a window from 2
    // to 5 s give from = 20 and to = 50.
    const int from = std::max(0, RoundToInt(n * (tFrom - w.StartTime) / duration));
    const int to = std::min(n, RoundToInt(n * (tTo - w.StartTime) / duration));
    // A window that lies outside the file, or that is narrower than one entry, draws nothing.
    if (!(from < to))
        return;
    const double span = to - from;
    const int width = r.Width();
    const int height = r.Height();
    // Each entry gets a column from its own scaled start to the next entry's start, capped at the
    // right edge. Example: span 30 and width 300 put entry 25 at Left+50..Left+60. An envelope
    // value of 1 reaches the top and 0 gives an empty box.
    for (int i = from; i <= to; ++i)
    {
        const int y = r.Bottom - RoundToInt(height * w.Envelope[size_t(i)]);
        const int x1 = r.Left + RoundToInt((i - from) / span * width);
        const int x2 = std::min(r.Right, r.Left + RoundToInt((i - from + 1) / span * width));
        FillBox(p, {x1, y, x2, r.Bottom}, colour);
    }
}

} // namespace

void PaintAudioBar(QPainter& p, const QRect& rect, TWaveFile& w, double tFrom, double tTo,
                   bool onScreen, const AudioBarColors& colors)
{
    p.save();
    Box r = Box::Of(rect);
    // The bar is widened before the hit rectangle is stored, so the mouse tests the widened bar.
    if (r.Width() < 20)
        r.Right = r.Left + 20;
    if (onScreen)
    {
        w.HitLeft = r.Left;
        w.HitTop = r.Top;
        w.HitRight = r.Right;
        w.HitBottom = r.Bottom;
    }
    FillBox(p, r, colors.ButtonFace);

    if (w.Riff && w.Riff->WaveSamples.size() > 3)
        DrawEnvelope(p, r, w, tFrom, tTo, colors.WindowText);

    const QString name = QFileInfo(QString::fromUtf8(w.WaveFileName)).fileName();
    // The inner save and restore keep the clip and the transparent background to the name text
    // alone.
    p.save();
    p.setBackgroundMode(Qt::TransparentMode);
    p.setClipRect(r.ToQRect(), Qt::IntersectClip);
    p.setPen(Qt::white);
    // The name is drawn twice: in white one pixel up and left, then in blue on top.
    TextOut(p, r.Left + 1, r.Top + 1, name);
    p.setPen(QColor(0, 0, 255));
    TextOut(p, r.Left + 2, r.Top + 2, name);
    p.restore();

    const QColor light = Qt::white;
    const QColor dark(0xA0, 0xA0, 0xA0);
    // From here on r is the inside of the frame, and the button's size is taken from it.
    r = Frame3D(p, r, light, dark);

    if (onScreen)
    {
        // s equals the outer height of the bar. The button spans from r.Left - s to r.Left, so it
        // lies left of the rectangle that was passed in.
        const int s = r.Height() + 2;
        const Box b{r.Left - s, r.Top - 1, r.Left, r.Bottom + 1};
        FillBox(p, b, colors.ButtonFace);
        // The triangle is inset a quarter of s horizontally and a fifth vertically, with its tip
        // at mid-height.
        const QPolygon triangle({QPoint(b.Left + s / 4, b.Top + s / 5),
                                 QPoint(b.Right - s / 4, b.Top + s / 2),
                                 QPoint(b.Left + s / 4, b.Bottom - s / 5)});
        const QColor shades[3] = {Qt::white, Qt::black, QColor(0, 255, 0)};
        const QPoint shifts[3] = {QPoint(-1, -1), QPoint(1, 1), QPoint(0, 0)};
        // White shifted up-left, black shifted down-right, then green unshifted on top, give an
        // embossed play triangle.
        for (int i = 0; i < 3; ++i)
        {
            p.setPen(QPen(shades[i], 1));
            p.setBrush(shades[i]);
            p.drawPolygon(triangle.translated(shifts[i]));
        }
        p.setBrush(Qt::NoBrush);
        Frame3D(p, b, light, dark);
        // The hit rectangle now reaches from the button's left edge to the frame's inner right
        // edge.
        w.HitLeft = b.Left;
        w.HitRight = r.Right;
    }
    p.restore();
}

} // namespace vurodor
