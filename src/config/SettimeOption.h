// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace vurodor
{

// The option -s / --settime of the configuration tool.
struct SettimeOption
{
    bool Present = false; // the option is on the command line, with or without a value
    std::string Value;    // the path; empty when the option carries none
};

// Reads the option from the arguments (without the program name). An argument is an option when
// it begins with "-"; a second "-" makes it long, and then only the part before "=" names it.
// The letter is looked for first, then the word, each from the last argument to the first. The
// short form's value is the next argument, whatever it begins with; the long form's is the part
// after "=".
SettimeOption ParseSettimeOption(const std::vector<std::string>& args);

} // namespace vurodor
