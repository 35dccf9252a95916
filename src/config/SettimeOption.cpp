// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/SettimeOption.h"

namespace vurodor
{

namespace
{

// The index of the last argument naming the option, or -1; isLong tells its form.
int FindOption(const std::vector<std::string>& args, const std::string& name, bool& isLong)
{
    // Scanning from the last argument back makes the last occurrence win, so "-s a -s b" yields
    // index 2 and the value "b".
    for (int i = static_cast<int>(args.size()) - 1; i >= 0; --i)
    {
        std::string o = args[static_cast<size_t>(i)];
        // A lone "-" or an argument without a leading dash is no option; a size of at least 2
        // keeps o non-empty once its first dash is dropped.
        if (o.size() < 2 || o[0] != '-')
            continue;
        o.erase(0, 1);
        isLong = o[0] == '-';
        if (isLong)
        {
            o.erase(0, 1);
            // Only the long form is cut at "=": "--settime=x" names settime, while "-s=x" names
            // "s=x" and matches neither name.
            const size_t eq = o.find('=');
            if (eq != std::string::npos)
                o.erase(eq);
        }
        if (o == name)
            return i;
    }
    return -1;
}

} // namespace

SettimeOption ParseSettimeOption(const std::vector<std::string>& args)
{
    bool isLong = false;
    int i = FindOption(args, "s", isLong);
    // The word is looked for only when the letter appears nowhere, so "-s" anywhere beats a later
    // "--settime"; "-settime" with one dash matches as a short form.
    if (i < 0)
        i = FindOption(args, "settime", isLong);
    SettimeOption option;
    if (i < 0)
        return option;
    option.Present = true;
    const std::string& arg = args[static_cast<size_t>(i)];
    if (isLong)
    {
        const size_t eq = arg.find('=');
        if (eq != std::string::npos)
            option.Value = arg.substr(eq + 1);
    }
    else if (static_cast<size_t>(i) + 1 < args.size())
    {
        // A short option as the last argument keeps Present set and Value empty.
        option.Value = args[static_cast<size_t>(i) + 1];
    }
    return option;
}

} // namespace vurodor
