// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/zuvtool/ZuvArgs.h"

#include "core/NumberText.h"
#include "text/Texte.h"

#include <charconv>
#include <exception>

bool ParseToolInt(const std::string& s, int& value)
{
    try
    {
        // Any exception from ParseDecimalInteger means no integer; value then keeps what it held.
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
    // The whole text must be read; from_chars takes no leading blank or "+", so " 1" and "+1"
    // fail.
    return !s.empty() && error == std::errc() && ptr == end;
}

int LanguageOfCode(const std::string& code)
{
    // The languages German to Spanish are taken as consecutive numbers.
    for (int l = vurodor::German; l <= vurodor::Spanish; ++l)
        if (code == vurodor::LanguageCode(l))
            return l;
    return -1;
}
