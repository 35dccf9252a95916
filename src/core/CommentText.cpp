// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CommentText.h"

#include "core/CommaText.h"

#include <algorithm>

namespace vurodor
{

namespace
{

// Only digits and capital A to F are read; any other character counts as 0.
int Nibble(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

// Drops a UTF-8 sequence that a cut has left incomplete at the end of s.
void DropBrokenTail(std::string& s)
{
    size_t start = s.size();
    int continuation = 0;
    // Walks back over at most three continuation bytes (10xxxxxx) to reach the lead byte of the
    // last sequence.
    while (start > 0 && continuation < 3 &&
           (static_cast<unsigned char>(s[start - 1]) & 0xC0) == 0x80)
    {
        --start;
        ++continuation;
    }
    if (start == 0)
        return;
    const auto lead = static_cast<unsigned char>(s[start - 1]);
    // The sequence length follows from the lead byte; ASCII or a stray continuation byte counts as
    // 1.
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // With "\xE2\x82" at the end, continuation is 1 and length 3, so the lead byte goes too; a
    // whole "\xE2\x82\xAC" has continuation 2 and is kept.
    if (length > 1 && continuation + 1 < length)
        s.resize(start - 1);
}

} // namespace

std::string HexEncode(const std::string& text)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Input and output are both cut to kCommentTextLimit; with two digits per byte, only about the
    // first half of the allowed bytes survives.
    const size_t n = std::min(text.size(), kCommentTextLimit);
    std::string out;
    out.reserve(2 * n);
    for (size_t i = 0; i < n; ++i)
    {
        const auto byte = static_cast<unsigned char>(text[i]);
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0x0F];
    }
    if (out.size() > kCommentTextLimit)
        out.resize(kCommentTextLimit);
    return out;
}

std::string HexDecode(const std::string& hex)
{
    const size_t n = std::min(hex.size(), kCommentTextLimit);
    std::string out;
    out.reserve(n / 2);
    // Digits go in pairs; an odd last digit is ignored.
    for (size_t i = 0; i + 1 < n; i += 2)
        out += static_cast<char>(Nibble(hex[i]) * 16 + Nibble(hex[i + 1]));
    return out;
}

std::vector<std::string> SplitTextLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        // CR, LF and CRLF each end a line: "a\r\n\r\nb" gives "a", "" and "b".
        if (c == '\r' || c == '\n')
        {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            continue;
        }
        line += c;
    }
    // A last line without an ending is kept only when it is not empty, so a trailing CRLF adds no
    // empty line.
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

std::vector<std::string> CommentLines(const std::string& text)
{
    if (text.empty())
        return {};
    // A 'C' prefix marks comma text and a 'c' hex-encoded text lines; any other text gives no
    // lines.
    if (text[0] == 'C')
        return SplitCommaText(text.substr(1));
    if (text[0] == 'c')
        return SplitTextLines(HexDecode(text.substr(1)));
    return {};
}

std::string EncodeCommentLines(const std::vector<std::string>& lines)
{
    // Each line ends in CRLF, so SplitTextLines gives the same lines back when nothing is cut.
    std::string joined;
    for (const std::string& line : lines)
        joined += line + "\r\n";
    // "c" and two digits per byte within the limit.
    constexpr size_t kBytesKept = (kCommentTextLimit - 1) / 2;
    // The cut keeps "c" plus the hex digits within the limit, then drops a UTF-8 character it
    // split.
    if (joined.size() > kBytesKept)
    {
        joined.resize(kBytesKept);
        DropBrokenTail(joined);
    }
    return "c" + HexEncode(joined);
}

std::string CommentOneLine(const std::string& text)
{
    // Text in neither encoded form is returned unchanged.
    if (text.empty() || (text[0] != 'C' && text[0] != 'c'))
        return text;
    const std::vector<std::string> lines = CommentLines(text);
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        if (i > 0)
            joined += ' ';
        joined += lines[i];
    }
    size_t a = 0;
    size_t b = joined.size();
    // Bytes of code 32 or less are trimmed at both ends.
    while (a < b && static_cast<unsigned char>(joined[a]) <= 32)
        ++a;
    while (b > a && static_cast<unsigned char>(joined[b - 1]) <= 32)
        --b;
    return joined.substr(a, b - a);
}

std::string CommentDisplayText(const std::string& text)
{
    std::string shown;
    if (text.empty())
        return shown;
    // A 'C' text is shown as it is, commas and quotes included, while a 'c' text is decoded with
    // its line breaks kept.
    if (text[0] == 'C')
        shown = text.substr(1);
    else if (text[0] == 'c')
        shown = HexDecode(text.substr(1));
    else
        shown = text;
    // The cut to kCommentTextLimit never leaves half a UTF-8 character at the end.
    if (shown.size() > kCommentTextLimit)
    {
        shown.resize(kCommentTextLimit);
        DropBrokenTail(shown);
    }
    return shown;
}

} // namespace vurodor
