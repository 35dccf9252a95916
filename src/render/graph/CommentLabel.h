#pragma once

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

} // namespace vurodor
