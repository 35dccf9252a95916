// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/LogReader.h"
#include "core/TAufzeichnung.h"

#include <array>
#include <cstdint>
#include <string>

// Loads a recording as the viewer does; on failure prints why on stderr and returns the exit code
// (kExitRejected for "Invalid file", kExitFailed for an abandoned load or an unreadable file).
int LoadForTool(vurodor::TAufzeichnung& rec, const std::string& path,
                const vurodor::LoadCallbacks& callbacks = {});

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
