// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/LogCells.h"

#include "core/DateTime.h"
#include "core/NumberText.h"

#include <charconv>

namespace vurodor
{

namespace
{

// The byte is read as unsigned, so space and control characters count as blank, while bytes above
// 127 do not.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// "Read as a decimal integer": an optional "-" and digits, nothing else.
int ReadField(std::string_view text)
{
    // On this fast path an optional "-" followed by digits is read directly: "07" gives 7 and "-3"
    // gives -3. Part passes at most four characters, so value stays small.
    size_t k = 0;
    bool negative = false;
    if (!text.empty() && text[0] == '-')
    {
        negative = true;
        k = 1;
    }
    int value = 0;
    if (k < text.size())
    {
        for (; k < text.size(); ++k)
        {
            const char c = text[k];
            if (c < '0' || c > '9')
                break;
            value = value * 10 + (c - '0');
        }
        // The fast path returns only when every character after the sign was a digit. An empty
        // text, a lone "-" or any other character falls through to ParseDecimalInteger.
        if (k == text.size())
            return negative ? -value : value;
    }
    return ParseDecimalInteger(std::string(text)); // throws with the usual message
}

// Characters from..from+count of a text, cut at its end (a part that is missing is empty).
std::string_view Part(std::string_view text, size_t from, size_t count)
{
    // A field that starts beyond the end of the text gives an empty view, which ReadField passes
    // on to ParseDecimalInteger.
    if (from >= text.size())
        return {};
    return text.substr(from, count);
}

} // namespace

void SplitLogCells(std::string_view s, std::vector<std::string_view>& cells, std::string& scratch)
{
    cells.clear();
    scratch.clear();
    // Unquoted texts are never longer than the line, so the views into scratch stay valid.
    scratch.reserve(s.size());
    const size_t n = s.size();
    size_t i = 0;
    // A ";" is consumed as a separator only after the first cell. A leading ";" is instead met by
    // the unquoted scan, which stops on it at once, so ";a" gives "" and "a".
    bool notFirst = false;
    while (i < n)
    {
        // Each pass consumes at most one ";". This is why "a;;b" gives "a", "", "b": the second
        // ";" ends an empty unquoted cell. A ";" at the end, with only blanks after it, reaches
        // the empty-cell branch below.
        if (notFirst && s[i] == ';')
            ++i;
        while (i < n && IsBlank(s[i]))
            ++i;
        if (i < n)
        {
            if (s[i] == '"')
            {
                size_t j = i + 1;
                bool doubled = false;
                // The scan stops at a lone double quote or at the end of the line, so an unclosed
                // quote takes the rest of the line. A pair of double quotes is stepped over as one
                // unit.
                while (j < n && (s[j] != '"' || (j + 1 < n && s[j + 1] == '"')))
                {
                    if (s[j] == '"')
                    {
                        doubled = true;
                        j += 2;
                    }
                    else
                        ++j;
                }
                const std::string_view content = s.substr(i + 1, j - i - 1);
                // A cell without doubled quotes is a view into the line. A cell with them is
                // copied into scratch with each pair turned into one quote, so "a""b" becomes a"b.
                if (!doubled)
                    cells.push_back(content);
                else
                {
                    const size_t start = scratch.size();
                    for (size_t k = 0; k < content.size(); ++k)
                    {
                        scratch += content[k];
                        if (content[k] == '"' && k + 1 < content.size() && content[k + 1] == '"')
                            ++k;
                    }
                    // This view stays valid only because of the reserve above: the copied texts
                    // never exceed the line's length, so scratch never reallocates.
                    cells.emplace_back(scratch.data() + start, scratch.size() - start);
                }
                // After an unclosed quote j is n, so i becomes n + 1. Every loop tests i < n, so
                // this simply ends the line.
                i = j + 1;
            }
            else
            {
                size_t j = i;
                // An unquoted cell ends at a blank or a ";". A double quote inside it is kept as
                // an ordinary character.
                while (j < n && !IsBlank(s[j]) && s[j] != ';')
                    ++j;
                cells.push_back(s.substr(i, j - i));
                i = j;
            }
        }
        else if (notFirst)
            cells.emplace_back();
        while (i < n && IsBlank(s[i]))
            ++i;
        notFirst = true;
    }
}

std::vector<std::string> SplitLogCells(std::string_view line)
{
    std::vector<std::string_view> views;
    std::string scratch;
    SplitLogCells(line, views, scratch);
    // The views are copied into owned strings, so the result outlives the local scratch.
    return std::vector<std::string>(views.begin(), views.end());
}

double ParseLogDateTime(std::string_view date, std::string_view time)
{
    // The separators at positions 2, 5 and 8 are never checked. For example, "05.03.2021" and
    // "14:07:09,3" give 5, 3, 2021, 14, 7, 9 and 3.
    const int day = ReadField(Part(date, 0, 2));
    const int month = ReadField(Part(date, 3, 2));
    const int year = ReadField(Part(date, 6, 4));
    const int hour = ReadField(Part(time, 0, 2));
    const int minute = ReadField(Part(time, 3, 2));
    const int second = ReadField(Part(time, 6, 2));
    const int tenths = ReadField(Part(time, 9, 1));
    // The tenth digit is passed as tenths times 100, so 3 becomes 300.
    return EncodeDateTime(year, month, day, hour, minute, second, tenths * 100);
}

double ParseLogValue(std::string_view cell)
{
    constexpr size_t kLongestCell = 255;
    // Rejecting longer cells before copying keeps n within the 255-byte stack buffer.
    if (cell.size() > kLongestCell)
        return 0;
    char kept[kLongestCell];
    size_t n = 0;
    for (const char c : cell)
    {
        // "-12,5" becomes "-12.5" and reads as -12.5. "1.234,5" becomes "1.234.5", where
        // from_chars stops at the second "." and the cell gives 0.
        if (c == ',')
            kept[n++] = '.';
        else if ((c >= '0' && c <= '9') || c == '-' || c == '.')
            kept[n++] = c;
    }
    if (n == 0)
        return 0;
    double value = 0;
    const auto [end, error] = std::from_chars(kept, kept + n, value, std::chars_format::fixed);
    // An unread tail, a format error or a value out of double's range all give 0. The fixed format
    // accepts no exponent.
    if (error != std::errc() || end != kept + n)
        return 0;
    return value;
}

} // namespace vurodor
