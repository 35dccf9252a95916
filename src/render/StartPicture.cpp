// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/StartPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace vurodor
{

namespace
{

// Zone bounds are inclusive, so width and height gain one pixel: ViewerZone gives 223 x 221.
QRectF ZoneRect(const PictureZone& z)
{
    return QRectF(z.Left, z.Top, z.Right - z.Left + 1, z.Bottom - z.Top + 1);
}

void Background(QPainter& p)
{
    // The gradient runs vertically over the full picture height.
    QLinearGradient sky(0, 0, 0, kStartPictureHeight);
    sky.setColorAt(0, QColor(0x10, 0x2a, 0x4c));
    sky.setColorAt(1, QColor(0x06, 0x12, 0x24));
    p.fillRect(QRect(0, 0, kStartPictureWidth, kStartPictureHeight), sky);

    // A faint measuring grid over the left part.
    p.setPen(QPen(QColor(255, 255, 255, 18), 1));
    // Grid lines lie every 40 pixels: vertical ones from x 40 to 760, horizontal ones from y 40 to
    // 700.
    for (int x = 40; x < 780; x += 40)
        p.drawLine(x, 40, x, 700);
    for (int y = 40; y <= 700; y += 40)
        p.drawLine(40, y, 760, y);

    // Guidance-level bands, as the viewer draws them behind its curves.
    const QColor bands[] = {QColor(0xDD, 0xFF, 0xDD, 46), QColor(0xFF, 0xFF, 0xAA, 40),
                            QColor(0xFF, 0xDD, 0xDD, 40), QColor(0xFF, 0xDD, 0xFF, 34)};
    // Five edges bound four bands, listed from the bottom up: 560..700, 470..560, 400..470 and
    // 330..400.
    const int edges[] = {700, 560, 470, 400, 330};
    // Each band spans x 40..760 and is translucent, so the grid shows through.
    for (int b = 0; b < 4; ++b)
        p.fillRect(QRect(40, edges[b + 1], 720, edges[b] - edges[b + 1]), bands[b]);

    // Three recorded quantities in the colours the viewer gives its first channels.
    const QColor curves[] = {QColor(255, 90, 90), QColor(90, 150, 255), QColor(90, 220, 120)};
    for (int c = 0; c < 3; ++c)
    {
        QPainterPath path;
        for (int x = 40; x <= 760; x += 4)
        {
            // t runs from 0 to 1 across the 720-pixel width, sampled every 4 pixels.
            const double t = (x - 40) / 720.0;
            // Each curve sits on a baseline 60 pixels higher per curve, plus a Gaussian bump whose
            // centre moves right by 0.12 per curve, plus two sines. Subtracting the terms raises
            // the peaks, because y grows downward.
            const double y = 640 - 60 * c -
                             70 * std::exp(-std::pow((t - 0.35 - 0.12 * c) / 0.07, 2)) -
                             28 * std::sin(t * (9 + 3 * c) + c) - 14 * std::sin(t * 41 + 2 * c);
            // The first sample starts the path; every later one extends it.
            if (x == 40)
                path.moveTo(x, y);
            else
                path.lineTo(x, y);
        }
        p.setPen(QPen(curves[c], 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
}

void Title(QPainter& p)
{
    // The font is chosen by family name; Qt substitutes another family when this one is not
    // installed.
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(112);
    title.setBold(true);
    p.setFont(title);
    // The dark shadow is drawn first, 4 pixels down and right, and the light title goes over it.
    p.setPen(QColor(0, 0, 0, 120));
    p.drawText(QPointF(64, 184), QStringLiteral("VURodor"));
    p.setPen(QColor(0xF4, 0xF8, 0xFF));
    p.drawText(QPointF(60, 180), QStringLiteral("VURodor"));

    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(30);
    p.setFont(sub);
    p.setPen(QColor(0x9c, 0xc4, 0xf0));
    p.drawText(QPointF(64, 232), QStringLiteral("ZUV  ·  LF field meter"));
}

// The drop shadow falls 8 right and 10 down; PaintProgramIcon sizes the icon from these offsets.
void ButtonFace(QPainter& p, const QRectF& r, const QColor& light, const QColor& dark)
{
    // Drop shadow, body with a vertical gradient, and a highlight along the upper edge.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawRoundedRect(r.translated(8, 10), 30, 30);
    QLinearGradient body(r.topLeft(), r.bottomLeft());
    body.setColorAt(0, light);
    body.setColorAt(1, dark);
    p.setBrush(body);
    p.drawRoundedRect(r, 30, 30);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 90), 3));
    // The highlight ring is inset by 4 with a corner radius of 26, so it follows the outer
    // corners.
    p.drawRoundedRect(r.adjusted(4, 4, -4, -4), 26, 26);
}

void ViewerButton(QPainter& p)
{
    const QRectF r = ZoneRect(ViewerZone);
    ButtonFace(p, r, QColor(0x3d, 0x8b, 0xf2), QColor(0x13, 0x4a, 0xa8));
    // A zig-zag curve: a recording over time.
    const double x0 = r.left() + 34;
    // The curve keeps a 34-pixel inset on each side of the button.
    const double w = r.width() - 68;
    // Heights as fractions of the button height measured from its top; the 11 points sit at even
    // steps across w.
    const double ys[] = {0.70, 0.55, 0.62, 0.28, 0.44, 0.36, 0.78, 0.50, 0.58, 0.22, 0.40};
    QPainterPath path;
    for (int i = 0; i < 11; ++i)
    {
        const QPointF pt(x0 + w * i / 10.0, r.top() + r.height() * ys[i]);
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    p.setPen(QPen(QColor(0, 0, 0, 80), 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The shadow copy, 3 right and 4 down, is drawn before the white curve so it stays underneath.
    p.drawPath(path.translated(3, 4));
    p.setPen(QPen(Qt::white, 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    // Base line of the axis.
    p.setPen(QPen(QColor(255, 255, 255, 150), 4, Qt::SolidLine, Qt::RoundCap));
    // The axis line sits 30 pixels above the button's bottom edge.
    p.drawLine(QPointF(x0, r.bottom() - 30), QPointF(x0 + w, r.bottom() - 30));
}

QPainterPath WrenchPath()
{
    // A wrench lying along the x axis around the origin, head on the left.
    QPainterPath head;
    head.addEllipse(QPointF(-62, 0), 42, 42);
    QPainterPath jaw;
    jaw.addRect(QRectF(-120, -15, 62, 30));
    QPainterPath handle;
    handle.addRoundedRect(QRectF(-40, -16, 136, 32), 16, 16);
    // The jaw slot is cut from the head's disc to open the end, and then the handle is joined on.
    QPainterPath wrench = head.subtracted(jaw).united(handle);
    QPainterPath eye;
    eye.addEllipse(QPointF(78, 0), 7, 7);
    // The hole sits at x 78, inside the handle, which ends at x 96.
    return wrench.subtracted(eye);
}

void ConfigButton(QPainter& p)
{
    const QRectF r = ZoneRect(ConfigZone);
    ButtonFace(p, r, QColor(0xc8, 0xcc, 0xd2), QColor(0x7c, 0x82, 0x8c));
    p.save();
    // Translating first makes the rotation turn the wrench, built around the origin, about the
    // button's centre. With y growing downward, -45 degrees lifts the handle up to the right.
    p.translate(r.center());
    p.rotate(-45);
    const QPainterPath wrench = WrenchPath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    // The shadow offset is applied in the rotated frame, so it follows the wrench's own axes.
    p.drawPath(wrench.translated(4, 4));
    // The gradient is set in wrench coordinates and spans about the head's height (radius 42).
    QLinearGradient steel(QPointF(0, -40), QPointF(0, 40));
    steel.setColorAt(0, QColor(0x5a, 0x60, 0x6a));
    steel.setColorAt(1, QColor(0x2c, 0x30, 0x38));
    p.setBrush(steel);
    p.setPen(QPen(QColor(0x1c, 0x1f, 0x25), 2));
    p.drawPath(wrench);
    p.restore();
}

} // namespace

void PaintStartPicture(QPainter& p)
{
    p.save();
    // The save and restore keep the render hints, pens and fonts set below from reaching the
    // caller's painter.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // The background is painted first, so the title and the buttons lie over the grid and the
    // curves.
    Background(p);
    Title(p);
    ViewerButton(p);
    ConfigButton(p);
    p.restore();
}

void PaintProgramIcon(QPainter& p, int size)
{
    // The button and its shadow, which falls 8 and 10 pixels right and down, with a small margin.
    const QRectF r = ZoneRect(ViewerZone);
    constexpr double kMargin = 4;
    // Example: the 223 x 221 zone gives max(231, 231) + 8 = 239 picture pixels, scaled down to
    // size.
    const double extent = std::max(r.width() + 8, r.height() + 10) + 2 * kMargin;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // Scaling comes before translating, so the translation is given in picture pixels and the
    // margin shrinks with the icon.
    p.scale(size / extent, size / extent);
    p.translate(kMargin - r.left(), kMargin - r.top());
    // Only the painted button and its shadow appear; the ground is whatever the caller's device
    // holds.
    ViewerButton(p);
    p.restore();
}

QImage MakeStartPicture()
{
    QImage image(kStartPictureWidth, kStartPictureHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    PaintStartPicture(p);
    return image;
}

} // namespace vurodor
