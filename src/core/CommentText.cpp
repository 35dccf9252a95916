#include "core/CommentText.h"

#include "core/CommaText.h"

#include <algorithm>

namespace vurodor
{

namespace
{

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

std::string HexDecode(const std::string& s)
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

std::vector<std::string> CommentLines(const std::string& text)
{
    if (text.empty())
        return {};
    if (text[0] == 'C')
        return SplitCommaText(text.substr(1));
    if (text[0] == 'c')
        return SplitLines(HexDecode(text.substr(1)));
    return {};
}

} // namespace vurodor
