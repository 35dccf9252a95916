// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

namespace vurodor
{

// The viewed range of sample indices, ViewFrom..ViewTo of the recording. The navigation functions
// take the range and the last sample index (SampleCount - 1) and return the new range; the window
// stores it and asks for a repaint when it differs from the old one.
struct ViewRange
{
    int32_t From = 0;
    int32_t To = -1;
    bool operator==(const ViewRange&) const = default;
};

// Centres the range on sample p keeping its length, inside 0..last.
ViewRange ScrollToPos(ViewRange v, int32_t last, int32_t p);

// Moves the range by f times its length ("go to the left" is -0.3, "go to the right" 0.3).
ViewRange Scroll(ViewRange v, int32_t last, double f);

// Zooms about sample c: factor below 1 zooms in, above 1 out; c keeps its relative position and
// at least 10 samples stay on each side of it. The result never reaches the last sample.
ViewRange RelZoomHere(ViewRange v, int32_t last, int32_t c, double factor);

// Zooms about the middle of the range ("Zoom +" is 0.75, "Zoom -" 1.5).
ViewRange RelZoom(ViewRange v, int32_t last, double factor);

// The whole recording, 0..last (0..-1 without samples).
ViewRange ViewAll(int32_t sampleCount);

constexpr double kScrollStep = 0.3;
constexpr double kZoomInFactor = 0.75;
constexpr double kZoomOutFactor = 1.5;

// The sample under the mouse at x on a graph width pixels wide, inside the range.
int32_t SampleAtX(ViewRange v, int x, int width);

// The tenths-of-a-second digit of a time stamp, which the cursor readout appends after a ",".
int TenthsDigit(double dateTime);

// The zoom step of one wheel notch for a range: grows with the range's length, at most 1.5.
double WheelFactor(ViewRange v);

// The range after a wheel turn at x: towards the user (delta <= 0) zooms out about the sample
// under the mouse, away from the user zooms in. An empty range stays as it is.
ViewRange WheelZoom(ViewRange v, int32_t last, int delta, int x, int width);

// The scroll bar as the range sets it (Set is false with fewer than two samples: leave it alone).
// Maximum is the last sample index and PageSize the range's length, in the sense of a scroll bar
// whose thumb covers Position..Position+PageSize of 0..Maximum; a QScrollBar wants maximum
// Maximum - PageSize and pageStep PageSize for that. LargeChange, when present, is the step of a
// click beside the thumb.
struct ScrollbarSetting
{
    bool Set = false;
    int32_t Minimum = 0;
    int32_t Maximum = 0;
    int32_t PageSize = 0;
    int32_t Position = 0;
    std::optional<int32_t> LargeChange;
};
ScrollbarSetting UpdateScrollbar(ViewRange v, int32_t sampleCount);

// Where the range goes when the user moves the scroll bar: centred on the thumb's middle.
ViewRange ScrollbarScrolled(ViewRange v, int32_t last, int32_t position, int32_t pageSize);

// What an arrow key does in the window (every key is passed on afterwards).
enum class KeyCommand
{
    None,
    Left,    // A_Left
    Right,   // A_Right
    ZoomIn,  // A_Zoom_p
    ZoomOut, // A_Zoom_m
};
KeyCommand KeyCommandOf(int qtKey);

// The range a key command leads to.
ViewRange ApplyKeyCommand(KeyCommand c, ViewRange v, int32_t last);

// Dragging the graph: the range centred so that the sample under the press follows the mouse.
// dragCentre is (From + To) div 2 at the press, pressX the x of the press.
ViewRange PanTo(ViewRange v, int32_t last, int32_t dragCentre, int pressX, int x, int width);

// The absolute edge threshold under y while dragging from the edge strip down into the plot, for
// a graph height pixels high over channelCount strip rows and the value scale of the last
// drawing. Nothing when the strip leaves no plot height.
std::optional<double> ThresholdAtY(int y, int channelCount, int height, double yTop,
                                   double yBottom);

// The value at y in a plot from top, height pixels high, scaled from yBottom at its lower edge to
// yTop: the threshold the drag sets when the graph is in strips. Nothing for a plot without height.
std::optional<double> ThresholdInPlot(int y, int top, int height, double yTop, double yBottom);

// True when y lies in the edge strip (while edge display is on).
bool InEdgeStrip(int y, int channelCount);

} // namespace vurodor
