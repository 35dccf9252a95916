// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vurodor
{

// A recording is told apart from other text files by what it begins with, as the desktop's file
// type rule (packaging/vurodor.xml) does it: the channels' unit codes, a blank and "Date;", that
// is " Date;" starting at one of the bytes 1 to 129 (at least one unit code, at most the 128
// channels and the mode letter).
constexpr std::string_view kRecordingMagic = " Date;";
constexpr size_t kRecordingMagicFirst = 1;
constexpr size_t kRecordingMagicLast = 129;
// The bytes at the start of a file that decide.
constexpr size_t kRecordingMagicBytes = kRecordingMagicLast + kRecordingMagic.size();

// Whether a file that begins with these bytes is a recording.
bool HasRecordingMagic(std::string_view head);

// Whether the file at path is a recording by its first bytes. A file that cannot be opened or
// read is none; then problem, when given, receives the system's reason.
bool IsRecordingFile(const std::string& path, std::string* problem = nullptr);

} // namespace vurodor
