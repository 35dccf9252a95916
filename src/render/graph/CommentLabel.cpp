#include "render/graph/CommentLabel.h"

#include "core/CommentText.h"

namespace vurodor
{

CommentLabel CommentLabelOf(const std::string& text)
{
    CommentLabel label;
    if (text.empty() || (text[0] != 'C' && text[0] != 'c'))
        return label;
    label.Shown = true;
    label.Lines = CommentLines(text);
    return label;
}

} // namespace vurodor
