// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/TAufzeichnung.h"
#include "render/navigation/ViewRange.h"

#include <QPoint>
#include <string>
#include <vector>

namespace vurodor
{

// Direction of a mouse movement in window coordinates (y down): 0 for no movement, else
// -pi/2 .. 3pi/2, 0 to the right and pi/2 down.
double DirectionAngle(int dx, int dy);

// One of the letters A (right), B (up right), C (up) ... H (down right), counter-clockwise on the
// screen; "0" for no movement.
char DirectionLetter(int dx, int dy);

// Adds a direction to a gesture. The last letter is provisional: a direction is confirmed when it
// has been seen on two moves in a row, a single deviating move only replaces the provisional one.
std::string AppendDirection(const std::string& gesture, char letter);

// The signed angle from the second vector to the first, in -pi .. pi.
double AngleBetween(int x1, int y1, int x2, int y2);

// True when the confirmed letters just before the newest one make a full circle in either
// direction (ABCDEFGH, HGFEDCBA, EFGHABCD, DCBAHGFE).
bool IsCircleGesture(const std::string& gesture);

// True for a "C" drawn from its top end: the release opens the comment dialog.
bool IsCommentGesture(const std::string& gesture);

// What a left-button drag on the graph does.
enum MouseModes : int32_t
{
    MouseNone = 0,
    MousePan = 1,
    MouseOnComment = 2,
    MouseThreshold = 3,
    MouseCircleZoom = 4,
    MouseOnAudio = 5,
};

// The state of one drag, from the press to the release. The graph's mouse handlers use it so:
//   press (left button, ViewFrom != ViewTo):
//       BeginGesture(g, view, x, y, MouseModeAt(rec, x, y, edgeDisplay))
//   move (and once more at the release, without sender), only while ViewFrom < ViewTo:
//       unless g.MouseMode is MouseOnComment, CursorIndex := SampleAtX(view, x, width);
//       stop if MouseNone or if !AdvanceGesture(g, x, y, hasSender); then by g.MouseMode:
//         MousePan:        PanTo(view, last, g.DragCentre, g.GesturePoints[0].x(), x, width)
//         MouseThreshold:  stop without recording unless a channel is selected; else
//                          ThresholdAtY(y, channelCount, height, YTop, YBottom) as its absolute
//                          threshold (criterion 3)
//         MouseCircleZoom: CircleZoomAt(g, view, x, y, width), then RelZoomHere with it
//       and RecordGesturePoint(g, x, y)
//   release: the move above without sender, then CommentAt / AudioCommentAt for modes
//       MouseOnComment / MouseOnAudio, IsCommentGesture(g.Gesture), and EndGesture(g).
struct MouseGesture
{
    int32_t MouseMode = MouseNone;
    std::vector<QPoint> GesturePoints; // the first is the press position
    int32_t MouseSumX = 0;
    int32_t MouseSumY = 0;
    int32_t DragCentre = 0;
    std::string Gesture; // survives the release until the next press

    int32_t GesturePointCount() const { return int32_t(GesturePoints.size()); }
};

// The last comment (with text) / audio comment whose hit rectangle holds (x, y), bounds
// inclusive; -1 for none.
int CommentAt(const TAufzeichnung& rec, int x, int y);
int AudioCommentAt(const TAufzeichnung& rec, int x, int y);

// The mode a press at (x, y) starts: on a comment label, on an audio bar, in the edge strip
// (only while edge display is on), else panning.
int32_t MouseModeAt(const TAufzeichnung& rec, int x, int y, bool edgeDisplay);

// Starts a drag at (x, y) in the given mode.
void BeginGesture(MouseGesture& g, ViewRange v, int x, int y, int32_t mode);

// Steps of a mouse move during a drag before the mode acts: false when the move is too small to
// count (under 4 pixels, except for the final call at the release, which has no sender);
// otherwise the direction is appended and a full circle switches the drag into circle zoom.
bool AdvanceGesture(MouseGesture& g, int x, int y, bool hasSender);

// Records the point after the mode has acted.
void RecordGesturePoint(MouseGesture& g, int x, int y);

// One step of the circle zoom at (x, y): the sample under the centre of all points so far, and
// the factor (clockwise on the screen zooms in, counter-clockwise out).
struct CircleZoomStep
{
    int32_t Centre = 0;
    double Factor = 1;
};
CircleZoomStep CircleZoomAt(const MouseGesture& g, ViewRange v, int x, int y, int width);

// Ends the drag (points, sums and mode cleared; the gesture string stays).
void EndGesture(MouseGesture& g);

} // namespace vurodor
