// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/graph/PaintTools.h"

#include <string>
#include <vector>

namespace vurodor
{

// The lines a comment shows in the graph: for "C" the rest read as comma text, for "c" the rest
// decoded from hexadecimal and split at line breaks. Other texts (those of the logger itself, and
// deleted, empty ones) show nothing: shown is false.
struct CommentLabel
{
    bool Shown = false;
    std::vector<std::string> Lines;
};

CommentLabel CommentLabelOf(const std::string& text);

// The left edge of a label width pixels wide, moved just enough to lie within lo..hi (hi
// exclusive); a label wider than that keeps its left edge at lo.
int FitLabelLeft(int left, int width, int lo, int hi);

// A label's extent across the plot (right exclusive) and its height, pointer included.
struct LabelSpan
{
    int Left = 0;
    int Right = 0;
    int Height = 0;
};

// The tops of labels set in as many rows as they need so that none covers another or any of the
// boxes already taken (the legend). The labels are taken by their left edges, each at the highest
// place from top down where it keeps gap pixels from everything placed before it; labels that
// meet nothing stay at top. The result is in the order of labels.
std::vector<int> StackLabelTops(const std::vector<LabelSpan>& labels, int top, int gap,
                                std::vector<Box> taken = {});

} // namespace vurodor
