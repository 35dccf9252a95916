#include "render/graph/CommentLabel.h"

#include "core/CommaText.h"

#include <algorithm>
#include <cstdint>

namespace vurodor
{

namespace
{

// Digits other than 0-9 and A-F count as 0; an odd last character is dropped; at most 255
// characters of input are looked at, as the stored text cannot be longer.
std::string DecodeHex(const std::string& s)
{
    auto nibble = [](char c) -> int
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return 0;
    };
    const size_t n = std::min<size_t>(s.size(), 255);
    std::string out;
    for (size_t i = 0; i + 1 < n; i += 2)
        out += char(nibble(s[i]) * 16 + nibble(s[i + 1]));
    return out;
}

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
        label.Lines = SplitLines(DecodeHex(text.substr(1)));
    }
    return label;
}

int FitLabelLeft(int left, int width, int lo, int hi)
{
    if (int64_t(left) + width > hi)
        left = int(int64_t(hi) - width);
    return std::max(left, lo);
}

} // namespace vurodor
