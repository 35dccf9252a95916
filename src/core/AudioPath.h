#pragma once

#include <optional>
#include <string>

namespace vurodor
{

// The full path of an audio comment's WAVE file, taken from a log's comment cell. The name must be
// a plain file name in the log's folder (no folder part, not "." or "..", not absolute) and the
// file must exist; otherwise std::nullopt, which the reader treats like a missing file, so that a
// log cannot make the viewer open files outside its own folder.
std::optional<std::string> AudioFilePathInFolder(const std::string& logFolder,
                                                 const std::string& name);

} // namespace vurodor
