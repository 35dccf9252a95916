// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/navigation/Gestures.h"

#include "render/graph/PaintTools.h"

#include <cmath>
#include <numbers>

namespace vurodor
{

namespace
{

// Both bounds are inclusive, so a point on the rectangle's edge counts as inside.
bool Contains(int32_t left, int32_t top, int32_t right, int32_t bottom, int x, int y)
{
    return x >= left && x <= right && y >= top && y <= bottom;
}

} // namespace

double DirectionAngle(int dx, int dy)
{
    if (dx > 0)
        return std::atan(double(dy) / dx);
    // Adding pi puts left-pointing moves on the far side: dx = -1, dy = 1 gives atan(-1) + pi =
    // 3pi/4.
    if (dx < 0)
        return std::atan(double(dy) / dx) + std::numbers::pi;
    if (dy > 0)
        return std::numbers::pi / 2;
    if (dy < 0)
        return -std::numbers::pi / 2;
    return 0;
}

char DirectionLetter(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return '0';
    // The angle divided by 2pi lies in -0.25 .. 0.75, so turns stays in 9.25 .. 10.25 and the
    // modulo never sees a negative value; upward (0, -1) gives 10.25 * 8 = 82, 82 % 8 = 2, 'C',
    // and down right (1, 1) gives 79 % 8 = 7, 'H'.
    const double turns = 10.0 - DirectionAngle(dx, dy) / (2 * std::numbers::pi);
    return char('A' + int(RoundEven(turns * 8)) % 8);
}

std::string AppendDirection(const std::string& gesture, char letter)
{
    // Traces: "AB" + B gives r = "A", B is added as confirmed, result "ABB"; "ABB" + B gives "ABB"
    // again, since r already ends in B; "ABB" + C gives "ABC". An empty gesture returns the letter
    // alone.
    const char b = gesture.empty() ? ' ' : gesture.back();
    std::string r = gesture.empty() ? std::string() : gesture.substr(0, gesture.size() - 1);
    if (b == letter && (r.empty() || r.back() != letter))
        r += letter;
    return r + letter;
}

double AngleBetween(int x1, int y1, int x2, int y2)
{
    // Each angle lies in -pi/2 .. 3pi/2, so the raw difference can reach almost 2pi; the loops
    // wrap it into -pi .. pi.
    double a = DirectionAngle(x1, y1) - DirectionAngle(x2, y2);
    while (a > std::numbers::pi)
        a -= 2 * std::numbers::pi;
    while (a < -std::numbers::pi)
        a += 2 * std::numbers::pi;
    return a;
}

bool IsCircleGesture(const std::string& gesture)
{
    if (gesture.empty())
        return false;
    // The eight letters that start at position L - 8 (counted from 1) of the gesture without its
    // provisional last letter.
    const std::string s = gesture.substr(0, gesture.size() - 1);
    // With fewer than 9 letters in s the piece starts at the first letter and may be shorter than
    // 8, which can never match. With 10 letters the piece is indices 1..8, which leaves out the
    // last letter of s.
    const int start = std::max(1, int(s.size()) - 8);
    const std::string piece = s.substr(size_t(start - 1), 8);
    return piece == "ABCDEFGH" || piece == "HGFEDCBA" || piece == "EFGHABCD" || piece == "DCBAHGFE";
}

bool IsCommentGesture(const std::string& gesture)
{
    return gesture == "EFGHA" || gesture == "EFGH" || gesture == "DEFGH" || gesture == "DEFGHA" ||
           gesture == "FGH";
}

int CommentAt(const TAufzeichnung& rec, int x, int y)
{
    // The loop does not stop at the first hit, so where rectangles overlap the later comment wins.
    // Comments with empty text are never hit.
    int found = -1;
    for (size_t i = 0; i < rec.Comments.size(); ++i)
    {
        const TKommentar& c = rec.Comments[i];
        if (!c.Text.empty() && Contains(c.HitLeft, c.HitTop, c.HitRight, c.HitBottom, x, y))
            found = int(i);
    }
    return found;
}

int AudioCommentAt(const TAufzeichnung& rec, int x, int y)
{
    int found = -1;
    for (size_t i = 0; i < rec.AudioComments.size(); ++i)
    {
        const TWaveFile& a = *rec.AudioComments[i];
        if (Contains(a.HitLeft, a.HitTop, a.HitRight, a.HitBottom, x, y))
            found = int(i);
    }
    return found;
}

int32_t MouseModeAt(const TAufzeichnung& rec, int x, int y, bool edgeDisplay)
{
    // The checks run in priority order: a text comment beats an audio comment, and both beat the
    // edge strip.
    if (CommentAt(rec, x, y) >= 0)
        return MouseOnComment;
    if (AudioCommentAt(rec, x, y) >= 0)
        return MouseOnAudio;
    if (edgeDisplay && InEdgeStrip(y, rec.ChannelCount()))
        return MouseThreshold;
    return MousePan;
}

void BeginGesture(MouseGesture& g, ViewRange v, int x, int y, int32_t mode)
{
    // The sum is formed in 64 bits so that two large int32 bounds cannot overflow before halving.
    g.DragCentre = int32_t((int64_t(v.From) + v.To) / 2);
    g.GesturePoints = {QPoint(x, y)};
    g.MouseSumX = x;
    g.MouseSumY = y;
    g.Gesture.clear();
    g.MouseMode = mode;
}

bool AdvanceGesture(MouseGesture& g, int x, int y, bool hasSender)
{
    if (g.GesturePoints.empty())
        return false;
    const QPoint p = g.GesturePoints.back();
    const int64_t dx = int64_t(x) - p.x();
    const int64_t dy = int64_t(y) - p.y();
    // 16 is 4 pixels squared. A call without sender always proceeds, so the release's final move
    // is never dropped.
    if (dx * dx + dy * dy < 16 && hasSender)
        return false;
    g.Gesture = AppendDirection(g.Gesture, DirectionLetter(x - p.x(), y - p.y()));
    if (IsCircleGesture(g.Gesture))
        g.MouseMode = MouseCircleZoom;
    return true;
}

void RecordGesturePoint(MouseGesture& g, int x, int y)
{
    g.GesturePoints.emplace_back(x, y);
    g.MouseSumX += x;
    g.MouseSumY += y;
}

CircleZoomStep CircleZoomAt(const MouseGesture& g, ViewRange v, int x, int y, int width)
{
    CircleZoomStep step;
    const int32_t n = g.GesturePointCount();
    if (n == 0)
        return step;
    // The centre is the integer mean of all recorded points, truncated toward zero.
    const int cx = g.MouseSumX / n;
    const int cy = g.MouseSumY / n;
    const QPoint p = g.GesturePoints.back();
    step.Centre = SampleAtX(v, cx, width);
    const double a = AngleBetween(x - cx, y - cy, p.x() - cx, p.y() - cy);
    // a = 0 gives k = 1 and a factor of 1.01^2 = 1.0201; a = -0.1 gives k = round(5) = 5 and a
    // factor of 1.01^6, about 1.0615. A positive a uses the reciprocal powers.
    const double k = RoundEven(std::fabs(a) * 40 + 1);
    step.Factor = a <= 0 ? std::pow(1.01, k + 1) : std::pow(1.01, -(k + 1));
    return step;
}

void EndGesture(MouseGesture& g)
{
    // Gesture is not cleared here, so IsCommentGesture can still read it after the release.
    g.GesturePoints.clear();
    g.MouseSumX = 0;
    g.MouseSumY = 0;
    g.MouseMode = MouseNone;
}

} // namespace vurodor
