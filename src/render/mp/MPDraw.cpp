// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/mp/MPDraw.h"

#include "render/graph/PaintTools.h"
#include "render/mp/MPColourScale.h"
#include "render/mp/MPFill.h"
#include "render/mp/MPPictureImage.h"

#include <QFontInfo>
#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace vurodor
{

namespace
{

// nearbyint rounds under the current rounding mode, by default halves to even, so 2.5 becomes 2
// and 3.5 becomes 4.
int Round(double v) { return static_cast<int>(std::nearbyint(v)); }

// Uses the system locale's decimal point when it is a single ASCII character, otherwise '.'. Every
// number in the picture is formatted with it.
char DecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    return point.size() == 1 && point[0].unicode() < 128 ? static_cast<char>(point[0].unicode())
                                                         : '.';
}

// Paints one picture; lives for one rendering.
class PictureRenderer
{
public:
    // The colour scale is built once per rendering from the set's three levels. The set, image and
    // painter are held by reference, so they must outlive the renderer; RenderMPPicture keeps all
    // three in scope.
    PictureRenderer(const TMPDataSet& set, QImage& image, QPainter& painter, qreal fontScale)
        : Set(set), Image(image), P(painter), Scale(set.Level1(), set.Level2(), set.Level3()),
          Separator(DecimalSeparator()), FontScale(fontScale)
    {
    }

    void Render();

private:
    double V(int k) const { return Set.Value(k); }
    QString Text(double x) const
    {
        return QString::fromStdString(TMPDataSet::FormatValue(x, Separator));
    }

    void Label(int k, double fx, double fy);
    void NinePoints();
    void FourPoints();
    void SixPoints();
    void ColourScale(int ls, int ts, int rs, int bs);

    const TMPDataSet& Set;
    QImage& Image;
    QPainter& P;
    MPColourScale Scale;
    char Separator;
    qreal FontScale; // device pixels per logical pixel: fonts grow with the picture
    // The picture area in device pixels. Render sets it before any arrangement, and Label and the
    // fills both measure from it.
    int L = 0, T = 0, R = 0, B = 0;
};

// The image is cleared to white first. The label font and the picture area are set before the
// arrangement is chosen, and the colour scale is drawn last in the kept font.
void PictureRenderer::Render()
{
    const int w0 = Image.width();
    const int h0 = Image.height();
    Image.fill(mpcolour::White);
    P.setPen(QColor(mpcolour::White));
    P.setBrush(QColor(mpcolour::White));

    // Point labels are read from a distance: twice the normal size, at least 20 points.
    QFont kept = P.font();
    // A font set in pixels reports no point size, so the size actually resolved is asked from
    // QFontInfo instead.
    double size = kept.pointSizeF();
    if (size <= 0)
        size = QFontInfo(kept).pointSizeF();
    // The kept font grows with the ratio as well, so the colour scale's level labels keep their
    // size next to the picture.
    if (FontScale != 1)
        kept.setPointSizeF(size * FontScale);
    QFont labelFont = kept;
    // For example, a 9-point font at ratio 2 gives max(18, 20) * 2 = 40 points for the point
    // labels.
    labelFont.setPointSizeF(std::max(2 * size, 20.0) * FontScale);
    P.setFont(labelFont);

    // T and B are inset by half a label height, so a label centred on the top or bottom row stays
    // inside the image.
    const int hh = P.fontMetrics().height() / 2;
    // The picture takes the middle half of the width; the right strip is left for the colour
    // scale.
    L = Round(0.25 * w0);
    R = Round(0.75 * w0);
    T = hh;
    B = h0 - hh;

    // Any other point count leaves only the white image, with the colour scale drawn at its right.
    switch (Set.PointCount)
    {
    case 9:
        NinePoints();
        break;
    case 4:
        FourPoints();
        break;
    case 6:
        SixPoints();
        break;
    default:
        break; // no arrangement of its own
    }

    P.setBrush(Qt::NoBrush);
    P.setFont(kept);
    // The colour scale is as wide as "0000" in the kept font and runs from T to B along the
    // image's right edge.
    ColourScale(w0 - P.fontMetrics().horizontalAdvance(QStringLiteral("0000")), T, w0, B);
}

// fx and fy are fractions of L..R and T..B, so (0.5, 0.5) is the centre. The value's text is
// centred there on a white box that hides the fill beneath it.
void PictureRenderer::Label(int k, double fx, double fy)
{
    const int x = Round((R - L) * fx + L);
    const int y = Round((B - T) * fy + T);
    const QString text = Text(V(k));
    const QFontMetrics fm = P.fontMetrics();
    const int tw = fm.horizontalAdvance(text);
    const int th = fm.height();
    const int left = x - tw / 2;
    const int top = y - th / 2;
    const QRect box(left, top, x + tw / 2 - left, y + th / 2 - top); // right and bottom exclusive
    P.fillRect(box, QColor(mpcolour::White));
    P.save();
    P.setPen(Qt::black);
    // The text is drawn at its baseline, ascent pixels below the box's top, so the glyphs fill the
    // box from its top down.
    P.drawText(box.left(), box.top() + fm.ascent(), text);
    P.restore();
}

// The nine points form a 3 x 3 grid read row by row. Each of the four quads gets the values of the
// four points at its corners, in row order.
void PictureRenderer::NinePoints()
{
    const int hw = (R - L) / 2;
    const int hh2 = (B - T) / 2;
    FillQuad(Image, Scale, L, T, hw, hh2, V(0), V(1), V(3), V(4));
    FillQuad(Image, Scale, L + hw, T, hw, hh2, V(1), V(2), V(4), V(5));
    FillQuad(Image, Scale, L, T + hh2, hw, hh2, V(3), V(4), V(6), V(7));
    FillQuad(Image, Scale, L + hw, T + hh2, hw, hh2, V(4), V(5), V(7), V(8));
    // k % 3 is the column and k / 3 the row, each at 0, 0.5 or 1. For example, k = 5 is placed at
    // the right edge, halfway down.
    for (int k = 0; k < 9; ++k)
        Label(k, (k % 3) / 2.0, (k / 3) / 2.0);
}

void PictureRenderer::FourPoints()
{
    const int wd = R - L;
    const int h3 = (B - T) / 3;
    // m1 and m2 are the means of points 0 to 2 and 1 to 3. The four stacked triangles, a third of
    // the height each, use them alongside the measured values.
    const double m1 = (V(0) + V(1) + V(2)) / 3;
    const double m2 = (V(1) + V(2) + V(3)) / 3;
    FillTriangle(Image, Scale, R, T + h3, -wd, -h3, m1, V(1), V(0));
    FillTriangle(Image, Scale, L, T + h3, wd, h3, V(1), m1, m2);
    FillTriangle(Image, Scale, R, T + 2 * h3, -wd, -h3, V(2), m2, m1);
    FillTriangle(Image, Scale, L, T + 2 * h3, wd, h3, m2, V(2), V(3));

    // The desk: its outline in olive, the sitting person in black.
    const QPen pen = P.pen();
    P.setRenderHint(QPainter::Antialiasing, true);
    // The desk's sizes scale with the picture: dx is a twentieth of its width, dy a thirtieth of
    // its height. The olive pen is wd / 20 wide and the black one wd / 50.
    const int dx = wd / 20;
    const int dy = (B - T) / 30;
    P.setPen(QPen(QColor(mpcolour::Olive), wd / 20, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    P.drawLine(R, T + h3, R, B);
    P.drawLine(L, T + 2 * h3, R, T + 2 * h3);
    P.drawLine(L, T + 2 * h3, L, B);
    P.setPen(QPen(Qt::black, wd / 50, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    P.drawLine(R - dx, T + dy, R - dx, T + 2 * h3 - dy);
    P.drawLine(L - dx, T + 2 * h3 - dy, R - dx, T + 2 * h3 - dy);
    P.drawLine(L - dx, T + 2 * h3 - dy, L - 2 * dx, B - dy);
    P.drawLine(R - dx, T + 2 * dy, R - 4 * dx, T + h3 - dy);
    P.drawLine(R - 4 * dx, T + h3 - dy, L + 2 * dx, T + h3 - dy);
    P.setBrush(QColor(mpcolour::White));
    // The head is a white-filled circle of radius dy at the top of the figure's back line.
    P.drawEllipse(QPoint(R - dx, T + dy), dy, dy);
    P.setRenderHint(QPainter::Antialiasing, false);
    P.setPen(pen);

    Label(0, 1, 0);
    Label(1, 0, 1.0 / 3);
    Label(2, 1, 2.0 / 3);
    Label(3, 0, 1);
}

// The points lie at 15 % and 85 % of the width and at 0, 39.3 %, 60.7 % and 100 % of the height.
// They are filled as a triangle at the top, a quad in the middle and a triangle at the bottom.
// Points 0 to 2 are labelled in the right column, 3 to 5 in the left.
void PictureRenderer::SixPoints()
{
    const int x15 = Round(0.15 * (R - L) + L);
    const int x85 = Round(0.85 * (R - L) + L);
    const int y393 = Round(0.393 * (B - T) + T);
    const int y607 = Round(0.607 * (B - T) + T);
    FillTriangle(Image, Scale, x85, y393, x15 - x85, T - y393, V(1), V(3), V(0));
    FillQuad(Image, Scale, x15, y393, x85 - x15, y607 - y393, V(3), V(1), V(4), V(2));
    FillTriangle(Image, Scale, x15, y607, x85 - x15, B - y607, V(4), V(2), V(5));

    // The bed's head end.
    const QPen pen = P.pen();
    P.setRenderHint(QPainter::Antialiasing, true);
    P.setPen(
        QPen(QColor(mpcolour::Olive), (R - L) / 20, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // u is a seventh of the picture width: with R - L = 350, u = 50. The head end's post then
    // stands 75 pixels right of the 85 % line and 10 * u tall.
    const int u = Round((R - L) / 70.0 * 10);
    const int xa = x85 + (3 * u) / 2;
    P.drawLine(xa, B - 10 * u, xa, B);
    P.drawLine(xa, B - 4 * u, xa - 5 * u, B - 4 * u);
    P.drawLine(xa - 5 * u, B - 4 * u, xa - 5 * u, B);
    P.setRenderHint(QPainter::Antialiasing, false);
    P.setPen(pen);

    Label(0, 0.85, 0);
    Label(1, 0.85, 0.393);
    Label(2, 0.85, 0.607);
    Label(3, 0.15, 0.393);
    Label(4, 0.15, 0.607);
    Label(5, 0.15, 1);
}

// Four bands fill the scale from top to bottom: top..L3, L3..L2, L2..L1 and L1..L1 / 10, each a
// quarter of its height.
void PictureRenderer::ColourScale(int ls, int ts, int rs, int bs)
{
    const double l1 = Set.Level1();
    const double l2 = Set.Level2();
    const double l3 = Set.Level3();
    const int ws = rs - ls;
    const int hq = (bs - ts) / 4;
    // The top of the scale is as far above L3 as L3 is above L2.
    const double top = l2 != 0 ? l3 * l3 / l2 : l3;
    const double bands[4][2] = {{top, l3}, {l3, l2}, {l2, l1}, {l1, l1 / 10}};
    for (int k = 0; k < 4; ++k)
    {
        const int y = ts + k * hq;
        const double a = bands[k][0];
        const double b = bands[k][1];
        // Each band is split along its diagonal into two triangles. One gets the band's upper
        // value twice and its lower value once, the other the reverse.
        FillTriangle(Image, Scale, ls, y, ws, hq, a, a, b);
        FillTriangle(Image, Scale, ls + ws, y + hq, -ws, -hq, b, b, a);
    }

    const QFontMetrics fm = P.fontMetrics();
    const int th = fm.height(); // of "Tg": the font's full height
    P.save();
    P.setPen(Qt::black);
    const double levels[3] = {l3, l2, l1};
    for (int k = 0; k < 3; ++k)
    {
        const QString text = Text(levels[k]);
        // The three level labels are centred on the borders between bands, right-aligned at rs: L3
        // under the first band, L1 under the third.
        const int y = ts + (k + 1) * hq - th / 2;
        P.drawText(rs - fm.horizontalAdvance(text), y + fm.ascent(), text);
    }
    P.restore();
}

// A ratio that is not positive, as from a device that does not tell, counts as 1.
qreal PictureRatio(qreal devicePixelRatio) { return devicePixelRatio > 0 ? devicePixelRatio : 1; }

// The device pixels a picture of w x h logical pixels is laid out on at that ratio; at least one
// each way, so even a tiny picture gets an image.
QSize PicturePixels(int w, int h, qreal ratio)
{
    // For example, 100 x 80 logical pixels at ratio 1.25 give a 125 x 100 image.
    return QSize(std::max(RoundToInt(w * ratio), 1), std::max(RoundToInt(h * ratio), 1));
}

} // namespace

QImage RenderMPPicture(const TMPDataSet& set, int w, int h, qreal devicePixelRatio)
{
    const qreal ratio = PictureRatio(devicePixelRatio);
    // The fills work on the image's own pixels, so the whole picture is laid out in device
    // pixels; only the finished image is told its ratio.
    QImage image(PicturePixels(w, h, ratio), QImage::Format_RGB32);
    {
        // The painter lives in its own block, so painting has ended before the image is given its
        // ratio and returned.
        QPainter painter(&image);
        PictureRenderer(set, image, painter, ratio).Render();
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

// Takes the ratio from the target's device, or 1 when the painter has no device.
bool Draw(TMPDataSet& set, QPainter& target, int x0, int y0, int x1, int y1)
{
    const QPaintDevice* device = target.device();
    return Draw(set, target, x0, y0, x1, y1, device ? device->devicePixelRatioF() : 1.0);
}

// Returns true only when the picture had to be rendered afresh. The set keeps the last image,
// which is reused while its ratio and pixel size still match. For example, drawing at 200 x 100 at
// ratio 2 renders a 400 x 200 image once.
bool Draw(TMPDataSet& set, QPainter& target, int x0, int y0, int x1, int y1, qreal devicePixelRatio)
{
    const int w = x1 - x0;
    const int h = y1 - y0;
    if (w <= 0 || h <= 0)
        return false;
    const qreal ratio = PictureRatio(devicePixelRatio);
    // A stored picture of any other type counts as none and is rendered over.
    auto* cached = dynamic_cast<MPPictureImage*>(set.Picture());
    const bool render = !cached || cached->Image.devicePixelRatio() != ratio ||
                        cached->Image.size() != PicturePixels(w, h, ratio);
    if (render)
    {
        auto picture = std::make_unique<MPPictureImage>(RenderMPPicture(set, w, h, ratio));
        cached = picture.get();
        set.SetPicture(std::move(picture));
    }
    // The image is drawn at its logical size, so a 400 x 200 image at ratio 2 covers the 200 x 100
    // target rectangle.
    target.drawImage(x0, y0, cached->Image); // at its logical size, whatever its ratio
    return render;
}

} // namespace vurodor
