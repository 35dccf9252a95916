// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/TConfigZUV.h"

#include <cstddef>
#include <string>
#include <vector>

namespace vurodor
{

// A CONFIG.ZUV file in readable form: one line per whole command; bytes after the last whole
// command are counted, not shown.
struct DecodedConfig
{
    std::vector<std::string> Lines;
    size_t TrailingBytes = 0;
};

// One command: its kind; for parameters the number with the catalogue keys and choice names that
// match it, the value and masks; instants as date-times. Bytes that should be 0 but are not, and
// commands of unknown kind, are shown raw.
std::string DescribeCommand(const TBefehl& cmd);

DecodedConfig DecodeConfigFile(const std::string& content);

} // namespace vurodor
