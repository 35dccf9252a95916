// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CommaText.h"

namespace vurodor
{

namespace
{

// Space and every control character, bytes 0 to 32; bytes above 127 are not blank because of the
// unsigned cast.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

} // namespace

std::vector<std::string> SplitCommaText(const std::string& s)
{
    std::vector<std::string> items;
    size_t i = 0;
    const size_t n = s.size();
    while (i < n && IsBlank(s[i]))
        ++i;
    // Empty or all-blank input gives no items, while "," alone gives two empty items.
    if (i >= n)
        return items;
    while (true)
    {
        std::string item;
        if (i < n && s[i] == '"')
        {
            // A doubled quote yields one quote; a quote left open runs the item to the end of s.
            ++i;
            while (i < n)
            {
                if (s[i] == '"')
                {
                    if (i + 1 < n && s[i + 1] == '"')
                    {
                        item += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += s[i++];
            }
        }
        else
        {
            // An unquoted item ends at a comma or a blank, so "a b" gives two items.
            while (i < n && s[i] != ',' && !IsBlank(s[i]))
                item += s[i++];
        }
        items.push_back(item);
        while (i < n && IsBlank(s[i]))
            ++i;
        if (i < n && s[i] == ',')
        {
            ++i;
            while (i < n && IsBlank(s[i]))
                ++i;
            continue; // a "," always starts another item, even an empty last one
        }
        // Text right after a closing quote starts a new item: "\"a\"b" gives "a" and "b".
        if (i >= n)
            break;
    }
    return items;
}

std::string QuoteCommaItem(const std::string& item)
{
    // An item needs quotes as soon as one of its characters could end it in SplitCommaText; a lone
    // empty item joins to an empty string, which SplitCommaText reads as no items.
    bool quote = false;
    for (char c : item)
        if (IsBlank(c) || c == ',' || c == '"')
            quote = true;
    if (!quote)
        return item;
    std::string out = "\"";
    for (char c : item)
    {
        // Inner quotes are doubled: a"b becomes "a""b".
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string JoinCommaText(const std::vector<std::string>& items)
{
    std::string out;
    for (size_t i = 0; i < items.size(); ++i)
    {
        if (i > 0)
            out += ',';
        out += QuoteCommaItem(items[i]);
    }
    return out;
}

} // namespace vurodor
