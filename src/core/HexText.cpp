/*
 * Walks the text two characters at a time, each pair one byte of high digit times 16 plus low:
 * "4A" gives 4 * 16 + 10 = 74.
 */
#include "core/HexText.h"

#include <algorithm>

namespace vurodor
{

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

} // namespace vurodor
