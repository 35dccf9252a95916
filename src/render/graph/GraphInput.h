// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/TAufzeichnung.h"

#include <QLocale>
#include <QRect>
#include <array>
#include <cstdint>
#include <utility>
#include <string>
#include <vector>

namespace vurodor
{

// Everything the time graph is drawn from besides the painter and the rectangle. The window fills
// one from its own state for every drawing; picture copies and the batch tool fill their own.
struct GraphInput
{
    // The recording drawn. Not const: on screen the comment labels and audio bars store where they
    // were drawn (their hit rectangles), for the mouse.
    TAufzeichnung* Recording = nullptr;
    std::array<bool, kMaxChannels> ChannelVisible{};
    int SelectedChannel = -1;
    bool EdgeDisplay = false; // the action "Edge Display": draw the edge strip above the plot
    bool OnScreen = false;    // false for picture copies: 2-pixel curves, hit rectangles untouched
    bool WhiteBackground = false; // the action "Background white": no guidance-level bands
    int ManualTop = -1;           // top of the value scale; 0 or less scales automatically
    QLocale Locale; // decimal separator of the value labels, day names of the time grid
    // The report's page rather than the screen: comment labels that would overlap are set in as
    // many rows as they need (rows below the plot's bottom are left out), below the legend where
    // they meet it, and the legend keeps clear of the value labels. The screen keeps its own
    // layout.
    bool PageLayout = false;
    // Spans of samples (first, last) shaded behind the curves, from the first sample to where the
    // last one ends: the exceedance periods while their list is open.
    std::vector<std::pair<int32_t, int32_t>> Shaded;
    // The channels in strips, one per unit text, each with its own value scale and the guidance
    // bands of its unit, over one time axis labelled below them with the dates at day boundaries.
    // The manual top applies to the strip of the channel that gives the bands of the single graph
    // (the selected one if shown, else the first shown).
    bool UnitStrips = false;
};

// The indices of the channels of rec marked visible, in index order: the channels that the
// picture copies and the measurement report show. Marks beyond the recording's channels count
// for nothing.
inline std::vector<int> VisibleChannels(const TAufzeichnung& rec,
                                        const std::array<bool, kMaxChannels>& visible)
{
    std::vector<int> shown;
    for (int i = 0; i < rec.ChannelCount() && i < kMaxChannels; ++i)
        if (visible[static_cast<size_t>(i)])
            shown.push_back(i);
    return shown;
}

// What one drawing leaves behind for the window: the value scale (the threshold drag and the scale
// dialog read it) and where the plot lay.
struct GraphResult
{
    double YTop = 0;
    double YBottom = 0;
    bool Drawn = false; // false when the empty-view cross was drawn instead
    // Where the plot and the labels went: the value labels, the legend and the comment labels
    // (with their pointers), for the tests of the page layout.
    QRect Plot;
    std::vector<QRect> ValueLabels;
    QRect Legend;
    std::vector<QRect> CommentLabels;
    // With unit strips: each strip's plot, from the top, with its unit text. Plot, YTop and
    // YBottom are then those of the strip of the reference channel.
    std::vector<QRect> Strips;
    std::vector<std::string> StripUnits;
};

} // namespace vurodor
