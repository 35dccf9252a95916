// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/RecordingMagic.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace vurodor
{

bool HasRecordingMagic(std::string_view head)
{
    // The search starts at byte 1, and a match that starts after byte 129 does not count.
    const size_t at = head.find(kRecordingMagic, kRecordingMagicFirst);
    return at != std::string_view::npos && at <= kRecordingMagicLast;
}

bool IsRecordingFile(const std::string& path, std::string* problem)
{
    // The unique_ptr closes the file on every return and holds null when fopen fails.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
    char head[kRecordingMagicBytes];
    const size_t n = file ? std::fread(head, 1, sizeof head, file.get()) : 0;
    // A file shorter than kRecordingMagicBytes is no error; only a failed open or a read error
    // sets problem.
    if (!file || std::ferror(file.get()))
    {
        if (problem)
            *problem = std::strerror(errno);
        return false;
    }
    return HasRecordingMagic(std::string_view(head, n));
}

} // namespace vurodor
