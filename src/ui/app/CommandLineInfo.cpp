// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/CommandLineInfo.h"

#include "ui/common/ProgramVersion.h"

#include <algorithm>

namespace vurodor
{

namespace
{

// Whoever runs or passes on a copy learns its terms from --version, as from any free program.
constexpr const char* kLicenceNotice =
    "Licence: GNU General Public License, version 3 or later (GPL-3.0-or-later)\n"
    "<https://www.gnu.org/licenses/gpl-3.0.html>\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

} // namespace

// Each argument is compared whole and case-sensitively, so "--help=x" or "-H" asks for nothing.
// Help is tested first, so "--version -h" gives Help.
InfoRequest InfoRequestOf(const std::vector<std::string>& args)
{
    auto has = [&](const char* a) { return std::find(args.begin(), args.end(), a) != args.end(); };
    if (has("-h") || has("--help"))
        return InfoRequest::Help;
    if (has("--version"))
        return InfoRequest::Version;
    return InfoRequest::None;
}

std::string InfoText(InfoRequest request)
{
    // None, and any value outside the three cases, falls out of the switch to the empty string,
    // which callers can take as nothing to print.
    switch (request)
    {
    case InfoRequest::Help:
        // The usage text is fixed here rather than taken from the text table, so it keeps this
        // language whatever SL chooses for the windows.
        return "Usage: vurodor [OPTION...] [FILE...]\n"
               "Evaluates the recordings and multi-point measurements of ZUV field meters and\n"
               "writes their configuration file; the start picture chooses the tool.\n"
               "\n"
               "  -e, --see             open FILE (or one chosen in a dialog) in the viewer;\n"
               "                        multi-point files (*.4PM, *.6PM, *.9PM) in a window of\n"
               "                        their own\n"
               "  -t, --set             open the configuration tool\n"
               "  -s, --settime PATH    let the configuration tool write CONFIG.ZUV to PATH\n"
               "                        every second\n"
               "  SL de|en|fr|es        as the first two arguments: the language of the windows\n"
               "  -h, --help            print this help and exit\n"
               "      --version         print the version and exit\n"
               "\n"
               "Without -e, a FILE named is taken by the viewer's open command.\n"
               "The batch tool zuvtool makes reports, pictures and statistics without a window.\n";
    case InfoRequest::Version:
        // The launcher's version text is the same one any program of the project prints, given the
        // launcher's name.
        return VersionText("VURodor");
    case InfoRequest::None:
        break;
    }
    return {};
}

std::string VersionText(const std::string& name)
{
    // The first line is "name version (build date)", with the version as ProgramVersion's decimal
    // text. The licence notice follows and already ends in a line break, so the result always ends
    // with one.
    return name + ' ' + std::to_string(ProgramVersion) + " (" + kBuildDate + ")\n" + kLicenceNotice;
}

} // namespace vurodor
