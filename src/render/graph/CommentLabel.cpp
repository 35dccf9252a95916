#include "render/graph/CommentLabel.h"

#include "core/CommaText.h"
#include "core/HexText.h"

namespace vurodor
{

namespace
{

// Lines split at CR LF, CR or LF; a break at the very end does not start another line.
std::vector<std::string> SplitLines(const std::string& s)
{
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < s.size(); ++i)
    {
        const char c = s[i];
        if (c == '\r' || c == '\n')
        {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n')
                ++i;
            continue;
        }
        line += c;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

} // namespace

CommentLabel CommentLabelOf(const std::string& text)
{
    CommentLabel label;
    if (text.empty())
        return label;
    if (text[0] == 'C')
    {
        label.Shown = true;
        label.Lines = SplitCommaText(text.substr(1));
    }
    else if (text[0] == 'c')
    {
        label.Shown = true;
        label.Lines = SplitLines(HexDecode(text.substr(1)));
    }
    return label;
}

} // namespace vurodor
