// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/UnplayableAudio.h"

#include <optional>
#include <string>

namespace vurodor
{

// The full path of an audio comment's WAVE file, taken from a log's comment cell. The name must be
// a plain file name in the log's folder (no folder part, not "." or "..", not absolute), the file
// must exist, and where the name is a link it must not lead out of the folder; otherwise
// std::nullopt, which the reader treats like a missing file, so that a log cannot make the viewer
// open files outside its own folder. The path is absolute: it stays valid for as long as the
// recording is open, whatever becomes of the working folder or the recording's file name.
std::optional<std::string> AudioFilePathInFolder(const std::string& logFolder,
                                                 const std::string& name);

// The same look-up, telling why a name gives no file: Path is set when Problem is empty.
struct AudioFileLookup
{
    std::string Path;
    std::optional<AudioProblem> Problem;
};
AudioFileLookup LookUpAudioFile(const std::string& logFolder, const std::string& name);

// Copies an audio comment's WAVE file to `to` through the program's one output path, so that an
// existing file there is replaced only by a complete copy. Throws VError with the reason when the
// file cannot be read or written.
void CopyAudioFile(const std::string& from, const std::string& to);

} // namespace vurodor
