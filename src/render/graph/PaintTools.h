// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/RoundEven.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <QString>
#include <cmath>
#include <cstdint>

namespace vurodor
{

// RoundEven as an int, with NaN and out-of-range values pinned instead of undefined.
inline int RoundToInt(double v)
{
    const double r = RoundEven(v);
    if (!(r > -2147483648.0))
        return r != r ? 0 : INT32_MIN;
    if (r >= 2147483647.0)
        return INT32_MAX;
    return static_cast<int>(r);
}

// A rectangle by its edges, right and bottom exclusive: the way the drawing arithmetic of the
// graph counts. QRect's right() and bottom() are inclusive, which would shift every formula.
struct Box
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    static Box Of(const QRect& r)
    {
        return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    }
    QRect ToQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool operator==(const Box&) const = default;
};

// A colour of the model, 0x00BBGGRR.
inline QColor FromBgr(uint32_t c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

inline void FillBox(QPainter& p, const Box& b, const QColor& c)
{
    if (!b.IsEmpty())
        p.fillRect(b.ToQRect(), c);
}

// A filled rectangle whose one-pixel outline lies on its outermost pixels.
inline void OutlinedBox(QPainter& p, const Box& b, const QColor& fill, const QColor& outline)
{
    if (b.IsEmpty())
        return;
    p.fillRect(b.ToQRect(), fill);
    p.save();
    p.setPen(QPen(outline, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(b.Left, b.Top, b.Width() - 1, b.Height() - 1));
    p.restore();
}

// Text placed by its top-left corner, the way the layout arithmetic measures it.
inline void TextOut(QPainter& p, int x, int y, const QString& s)
{
    p.drawText(x, y + QFontMetrics(p.font()).ascent(), s);
}

inline int TextWidth(const QPainter& p, const QString& s)
{
    return QFontMetrics(p.font()).horizontalAdvance(s);
}

// The line height of the current font (measured on "Tg").
inline int TextHeight(const QPainter& p) { return QFontMetrics(p.font()).height(); }

} // namespace vurodor
