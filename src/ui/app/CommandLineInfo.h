// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace vurodor
{

// The two requests of the command line that the program answers on standard output without
// opening a window, before anything else is set up.
enum class InfoRequest
{
    None,
    Help,    // -h or --help
    Version, // --version
};

// What the arguments (without the program's name) ask for: help wins over the version; any other
// argument leaves the program to start as usual.
InfoRequest InfoRequestOf(const std::vector<std::string>& args);

// The text printed for the request (usage or version), ending with a line break; empty for None.
std::string InfoText(InfoRequest request);

// What --version prints for a program of this project called name: the name, the version, the
// build date and the licence.
std::string VersionText(const std::string& name);

} // namespace vurodor
