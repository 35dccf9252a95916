// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/LogReader.h"
#include "core/TAufzeichnung.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// Loads a recording as the viewer does; on failure prints why on stderr and returns the exit code
// (kExitRejected for "Invalid file", kExitFailed for an abandoned load or an unreadable file).
int LoadForTool(vurodor::TAufzeichnung& rec, const std::string& path,
                const vurodor::LoadCallbacks& callbacks = {});

// How a load for a batch went: the exit code LoadForTool would return and, when it failed, the
// reader's message on one line.
struct ToolLoad
{
    int ExitCode = 0;
    std::string Problem;
};

// Loads a recording as LoadForTool does, but prints nothing.
ToolLoad LoadQuietlyForTool(vurodor::TAufzeichnung& rec, const std::string& path,
                            const vurodor::LogReadOptions& options = {});

// A text as one line for a listing: line breaks and other control characters become blanks, and
// a text longer than longest bytes is cut at a character's border and ends in "...".
std::string OneLine(const std::string& text, size_t longest = std::string::npos);

// LoadForTool with the colours a freshly opened viewer gives the channels, for the commands that
// draw or export them.
int LoadColouredForTool(vurodor::TAufzeichnung& rec, const std::string& path);

// The channels the drawing commands show: those of a freshly opened viewer (channel 0 only, and
// selected), or every channel if all.
void ChannelsShownByTool(const vurodor::TAufzeichnung& rec, bool all,
                         std::array<bool, vurodor::kMaxChannels>& visible, int32_t& selected);

// Saves a recording as the viewer's save command does; on failure prints why on stderr and
// returns kExitFailed. in names the source in the messages.
int SaveForTool(const vurodor::TAufzeichnung& rec, const std::string& in, const std::string& out);
