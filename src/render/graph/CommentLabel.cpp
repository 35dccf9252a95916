// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/graph/CommentLabel.h"

#include "core/CommentText.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace vurodor
{

CommentLabel CommentLabelOf(const std::string& text)
{
    CommentLabel label;
    // Only a first letter "C" or "c" shows the label; CommentLines still parses every text.
    label.Shown = !text.empty() && (text[0] == 'C' || text[0] == 'c');
    label.Lines = CommentLines(text);
    return label;
}

int FitLabelLeft(int left, int width, int lo, int hi)
{
    // The sum is taken in 64 bits so that left + width cannot overflow int; left 90, width 30, lo
    // 0, hi 100 gives 70.
    if (int64_t(left) + width > hi)
        left = int(int64_t(hi) - width);
    return std::max(left, lo);
}

std::vector<int> StackLabelTops(const std::vector<LabelSpan>& labels, int top, int gap,
                                std::vector<Box> taken)
{
    std::vector<size_t> order(labels.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // A stable sort by left edge: labels with the same left edge keep their input order.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return labels[a].Left < labels[b].Left; });
    std::vector<int> tops(labels.size(), top);
    for (const size_t i : order)
    {
        const LabelSpan& l = labels[i];
        int y = top;
        // Each pass moves the label below everything it met; the place only moves down, and
        // there are finitely many boxes to pass.
        for (bool moved = true; moved;)
        {
            moved = false;
            for (const Box& b : taken)
            {
                const bool across = l.Left < b.Right + gap && b.Left < l.Right + gap;
                const bool down = y < b.Bottom + gap && b.Top < y + l.Height + gap;
                if (across && down)
                {
                    // The label drops to gap pixels below the box it met, and the loop passes over
                    // all boxes again.
                    y = b.Bottom + gap;
                    moved = true;
                }
            }
        }
        tops[i] = y;
        // Each placed label becomes a box that the labels after it must keep clear of.
        taken.push_back({l.Left, y, l.Right, y + l.Height});
    }
    return tops;
}

} // namespace vurodor
