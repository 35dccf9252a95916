#include "render/graph/CommentLabel.h"

#include "core/CommentText.h"

namespace vurodor
{

CommentLabel CommentLabelOf(const std::string& text)
{
    CommentLabel label;
    label.Shown = !text.empty() && (text[0] == 'C' || text[0] == 'c');
    label.Lines = CommentLines(text);
    return label;
}

} // namespace vurodor
