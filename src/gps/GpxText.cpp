#include "gps/GpxText.h"

#include "core/DateTime.h"
#include "core/NumberText.h"
#include "core/VError.h"

#include <charconv>
#include <string_view>

namespace vurodor
{

namespace
{

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One date or time field: digits only, at most 65535.
int DateField(std::string_view item)
{
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
    if (item.empty() || ec != std::errc() || end != item.data() + item.size() || value > 65535)
        throw VError("'" + std::string(item) + "' is not a valid date or time field");
    return static_cast<int>(value);
}

} // namespace

double ParseCoordinate(const std::string& text)
{
    size_t a = 0;
    size_t b = text.size();
    while (a < b && static_cast<unsigned char>(text[a]) <= 32)
        ++a;
    while (b > a && static_cast<unsigned char>(text[b - 1]) <= 32)
        --b;
    std::string s = text.substr(a, b - a);
    for (char& c : s)
        if (!IsDigit(c) && c != '-')
            c = '.';
    return ParseFloatOrZero(s);
}

double XMLDateToDateTime(const std::string& text)
{
    if (text.empty())
        return 0;
    std::string commas = text;
    for (char& c : commas)
        if (!IsDigit(c))
            c = ',';
    try
    {
        // Items end at every comma, so empty ones stay items: "2013-06-01T" has four.
        int f[6];
        size_t start = 0;
        for (int i = 0; i < 6; ++i)
        {
            if (start > commas.size())
                throw VError("the text holds fewer than six date and time fields");
            size_t end = commas.find(',', start);
            if (end == std::string::npos)
                end = commas.size();
            f[i] = DateField(std::string_view(commas).substr(start, end - start));
            start = end + 1;
        }
        return EncodeDateTime(f[0], f[1], f[2], f[3], f[4], f[5]);
    }
    catch (const VError& e)
    {
        throw VError(std::string("XMLDateToDateTime: ") + e.what() + "\r\n" + commas);
    }
}

} // namespace vurodor
