#include "render/graph/CommentLabel.h"

#include "core/CommentText.h"

#include <algorithm>
#include <cstdint>

namespace vurodor
{

CommentLabel CommentLabelOf(const std::string& text)
{
    CommentLabel label;
    label.Shown = !text.empty() && (text[0] == 'C' || text[0] == 'c');
    label.Lines = CommentLines(text);
    return label;
}

int FitLabelLeft(int left, int width, int lo, int hi)
{
    if (int64_t(left) + width > hi)
        left = int(int64_t(hi) - width);
    return std::max(left, lo);
}

} // namespace vurodor
