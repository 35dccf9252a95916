// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

// What the batch tool writes: the file a command names, checked once its arguments are read, and
// standard output, every write of which is checked.

// Whether name ends in ext ("." included), in any case.
bool HasExtension(const std::string& name, const std::string& ext);

// Checks the output of command before any input is read: its name ends in one of extensions (any
// case; any name when none are given), it is none of inputs, and it can be written where it is
// named (CheckOutput). Prints why with the command's name and returns the exit code: kExitUsage
// for a wrong extension or an output that is an input, kExitFailed for a file that cannot be
// created; kExitDone when the output may be written.
int CheckToolOutput(const char* command, const std::string& output,
                    const std::vector<std::string>& inputs,
                    std::initializer_list<const char*> extensions = {});

// printf and fwrite to standard output, remembering the first failure for FinishStandardOutput.
[[gnu::format(printf, 1, 2)]] void ToolPrint(const char* format, ...);
void ToolWrite(const char* data, size_t size);
inline void ToolWrite(const std::string& text) { ToolWrite(text.data(), text.size()); }

// Flushes standard output. When a write to it failed (a full disk, /dev/full, a closed pipe whose
// signal is ignored), says so with the system's reason on standard error and returns kExitFailed;
// otherwise status. command names the command in the message (empty for the tool itself).
int FinishStandardOutput(const char* command, int status);
