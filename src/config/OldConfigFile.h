// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/TConfigZUV.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vurodor
{

// Reading a CONFIG.ZUV that is already there, with care: a card's file holds a few dozen
// commands, so anything much longer is something else that happens to have the name.

// The longest file taken for a CONFIG.ZUV: 4096 commands.
constexpr int64_t kMaxConfigFileBytes = 64 * 1024;

// The CmdKeep commands of the file that a new CONFIG.ZUV at path replaces, in their order; an
// incomplete last block is ignored. None when nothing is there, and none when what is there is no
// regular file: a device or a pipe is written to, never read. A regular file longer than
// kMaxConfigFileBytes is no CONFIG.ZUV: ConfigError, and the caller leaves it as it is. A file
// that cannot be read is a ConfigError too.
std::vector<TBefehl> KeptCommandsOfFile(const std::string& path);

// The bytes of the CONFIG.ZUV at path, to show them. A file or stream longer than
// kMaxConfigFileBytes is a ConfigError, read no further than that; so is one that cannot be read.
std::string ReadConfigFileBytes(const std::string& path);

// "3 commands of this card's file are kept unchanged." in the current language; empty for none.
std::string KeptCommandsNote(size_t count);

} // namespace vurodor
