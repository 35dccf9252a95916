#include "app/zuvtool/ZuvArgs.h"

#include "core/NumberText.h"

#include <charconv>
#include <exception>

bool ParseToolInt(const std::string& s, int& value)
{
    try
    {
        value = vurodor::ParseDecimalInteger(s);
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

bool ParseToolNumber(const std::string& s, double& value)
{
    const char* end = s.data() + s.size();
    const auto [ptr, error] = std::from_chars(s.data(), end, value);
    return !s.empty() && error == std::errc() && ptr == end;
}

int LanguageOfCode(const std::string& code)
{
    const char* const codes[] = {"de", "en", "fr", "es"};
    for (int l = 0; l < 4; ++l)
        if (code == codes[l])
            return l;
    return -1;
}
