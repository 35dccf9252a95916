/*
 * Reads and writes the comma lists used by the presets file. SplitCommaText walks the line once.
 * It takes each item either as a quoted run, undoubling its quotes, or as a bare run that ends at
 * a blank or a ","; it then skips blanks and one ",". JoinCommaText quotes each item through
 * QuoteCommaItem, so splitting its output gives back the same items. The one exception is a list
 * holding a single empty item, which comes back as no items.
 */
#include "config/CommaText.h"

namespace vurodor
{

namespace
{

// The unsigned cast keeps bytes from 128 up, such as those of UTF-8 text, from counting as blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

} // namespace

std::vector<std::string> SplitCommaText(const std::string& line)
{
    std::vector<std::string> items;
    size_t i = 0;
    const size_t n = line.size();
    while (i < n && IsBlank(line[i]))
        ++i;
    while (i < n)
    {
        std::string item;
        if (line[i] == '"')
        {
            ++i;
            while (i < n)
            {
                if (line[i] == '"')
                {
                    if (i + 1 < n && line[i + 1] == '"')
                    {
                        item += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += line[i++];
            }
        }
        else
        {
            while (i < n && !IsBlank(line[i]) && line[i] != ',')
                item += line[i++];
        }
        items.push_back(item);
        while (i < n && IsBlank(line[i]))
            ++i;
        if (i < n && line[i] == ',')
        {
            // Only a "," that is the very last byte adds the empty item; "a, " with a blank after
            // the comma yields just "a".
            if (i + 1 == n)
                items.emplace_back();
            ++i;
            while (i < n && IsBlank(line[i]))
                ++i;
        }
    }
    return items;
}

std::string QuoteCommaItem(const std::string& item)
{
    bool quote = false;
    for (char c : item)
        if (IsBlank(c) || c == ',' || c == '"')
            quote = true;
    if (!quote)
        return item;
    std::string out = "\"";
    for (char c : item)
    {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string JoinCommaText(const std::vector<std::string>& items)
{
    std::string line;
    for (size_t i = 0; i < items.size(); ++i)
    {
        if (i > 0)
            line += ',';
        line += QuoteCommaItem(items[i]);
    }
    return line;
}

} // namespace vurodor
