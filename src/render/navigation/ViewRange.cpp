// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/navigation/ViewRange.h"

#include "render/graph/PaintTools.h"

#include <Qt>
#include <algorithm>
#include <cmath>

namespace vurodor
{

namespace
{

// Pixel height of one channel's row in the edge strip at the top of the graph.
constexpr int kEdgeRowHeight = 7;
constexpr int32_t kMinSide = 10;

int32_t Clamp32(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// NaN maps to 0 (only NaN fails r == r). Values beyond ±9e18 saturate at half the int64 range, so
// adding or subtracting int32 values afterwards cannot overflow.
int64_t Round64(double v)
{
    const double r = RoundEven(v);
    if (!(r > -9.0e18))
        return r != r ? 0 : INT64_MIN / 2;
    if (r >= 9.0e18)
        return INT64_MAX / 2;
    return int64_t(r);
}

} // namespace

ViewRange ScrollToPos(ViewRange v, int32_t last, int32_t p)
{
    const int64_t span = int64_t(v.To) - v.From;
    // Example with span 100, last 150 and p 120: from is 70 and to is 170, which is beyond last,
    // so the range is pushed back to 50..150.
    int64_t from = std::max<int64_t>(0, p - span / 2);
    int64_t to = from + span;
    if (to > last)
    {
        to = last;
        from = std::max<int64_t>(0, last - span);
    }
    return {Clamp32(from), Clamp32(to)};
}

ViewRange Scroll(ViewRange v, int32_t last, double f)
{
    const int64_t centre = (int64_t(v.From) + v.To) / 2;
    const int64_t p = centre + Round64(f * double(int64_t(v.To) - v.From));
    return ScrollToPos(v, last, Clamp32(p));
}

ViewRange RelZoomHere(ViewRange v, int32_t last, int32_t c, double factor)
{
    // e and g are c's new distances to the left and right ends, each at least kMinSide. For
    // 0..100, c = 50 and factor 0.75, both are RoundEven(37.5) = 38, giving 12..88.
    const int64_t e = std::max<int64_t>(kMinSide, Round64(double(int64_t(c) - v.From) * factor));
    const int64_t g = std::max<int64_t>(kMinSide, Round64(factor * double(int64_t(v.To) - c)));
    const int64_t from = std::max<int64_t>(0, c - e);
    int64_t to = c + g;
    // A range that would reach last ends at last - 1 instead.
    if (to >= last)
        to = int64_t(last) - 1;
    return {Clamp32(from), Clamp32(to)};
}

ViewRange RelZoom(ViewRange v, int32_t last, double factor)
{
    return RelZoomHere(v, last, int32_t((int64_t(v.From) + v.To) / 2), factor);
}

ViewRange ViewAll(int32_t sampleCount) { return {0, sampleCount - 1}; }

int32_t SampleAtX(ViewRange v, int x, int width)
{
    const double span = double(int64_t(v.To) - v.From);
    // x / width is the fraction across the graph. A width of 0 yields an infinity or NaN, which
    // Round64 turns into a finite value that the clamp then bounds. std::min keeps the lower clamp
    // bound no greater than the upper one when From > To.
    const int64_t k = Round64(double(x) / width * span + v.From);
    return Clamp32(std::clamp<int64_t>(k, std::min(v.From, v.To), v.To));
}

int TenthsDigit(double dateTime)
{
    // 864000 is the number of tenths of a second in a day, so dateTime counts days. Adding 10
    // before the second modulo keeps the digit in 0..9 for negative stamps.
    const int64_t tenths = Round64(dateTime * 864000.0);
    return int(((tenths % 10) + 10) % 10);
}

double WheelFactor(ViewRange v)
{
    // A span of 10 gives 1.0 and a span of 1000 about 1.23; the cap of 1.5 is reached near a span
    // of 220000. Spans under 10 give a factor below 1.
    const double h = std::log(double(int64_t(v.To) - v.From) / 10.0) / 20.0 + 1.0;
    return std::min(h, 1.5);
}

ViewRange WheelZoom(ViewRange v, int32_t last, int delta, int x, int width)
{
    if (!(v.From < v.To))
        return v;
    const double span = double(int64_t(v.To) - v.From);
    const int32_t c = Clamp32(Round64(double(x) / width * span + v.From));
    const double h = WheelFactor(v);
    return RelZoomHere(v, last, c, delta <= 0 ? h : 1.0 / h);
}

ScrollbarSetting UpdateScrollbar(ViewRange v, int32_t sampleCount)
{
    ScrollbarSetting s;
    if (sampleCount < 2)
        return s;
    s.Set = true;
    s.Minimum = 0;
    s.Maximum = sampleCount - 1;
    s.PageSize = v.To - v.From;
    s.Position = v.From;
    // The page length, the distance left to Maximum and 1000, whichever is least, is halved when
    // it exceeds 10. A page of 500 at position 0 of 0..9999 gives 250.
    const int32_t large = std::min({s.PageSize, s.Maximum - s.Position, int32_t(1000)});
    if (large > 10)
        s.LargeChange = large / 2;
    return s;
}

ViewRange ScrollbarScrolled(ViewRange v, int32_t last, int32_t position, int32_t pageSize)
{
    // position + pageSize / 2 is the sample at the thumb's middle.
    return ScrollToPos(v, last, Clamp32(int64_t(position) + pageSize / 2));
}

KeyCommand KeyCommandOf(int qtKey)
{
    switch (qtKey)
    {
    case Qt::Key_Left:
        return KeyCommand::Left;
    case Qt::Key_Right:
        return KeyCommand::Right;
    case Qt::Key_Up:
        return KeyCommand::ZoomIn;
    case Qt::Key_Down:
        return KeyCommand::ZoomOut;
    default:
        return KeyCommand::None;
    }
}

ViewRange ApplyKeyCommand(KeyCommand c, ViewRange v, int32_t last)
{
    switch (c)
    {
    case KeyCommand::Left:
        return Scroll(v, last, -kScrollStep);
    case KeyCommand::Right:
        return Scroll(v, last, kScrollStep);
    case KeyCommand::ZoomIn:
        return RelZoom(v, last, kZoomInFactor);
    case KeyCommand::ZoomOut:
        return RelZoom(v, last, kZoomOutFactor);
    case KeyCommand::None:
        break;
    }
    return v;
}

ViewRange PanTo(ViewRange v, int32_t last, int32_t dragCentre, int pressX, int x, int width)
{
    const double span = double(int64_t(v.To) - v.From);
    // Dragging right by a quarter of the width over a 400-sample range gives shift 100, which
    // centres the range 100 samples earlier.
    const int64_t shift = Round64(double(x - pressX) / width * span);
    return ScrollToPos(v, last, Clamp32(dragCentre - shift));
}

std::optional<double> ThresholdAtY(int y, int channelCount, int height, double yTop, double yBottom)
{
    // The plot is the height left below the strip: y at the strip's lower edge gives yTop and y =
    // height gives yBottom, linearly between.
    const int strip = kEdgeRowHeight * channelCount;
    const int q = height - strip;
    if (q <= 0)
        return std::nullopt;
    return double(q - (y - strip)) / q * (yTop - yBottom) + yBottom;
}

std::optional<double> ThresholdInPlot(int y, int top, int height, double yTop, double yBottom)
{
    if (height <= 0)
        return std::nullopt;
    // y = top gives yTop and y = top + height gives yBottom.
    return double(top + height - y) / height * (yTop - yBottom) + yBottom;
}

bool InEdgeStrip(int y, int channelCount) { return y < kEdgeRowHeight * channelCount; }

} // namespace vurodor
