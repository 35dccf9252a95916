// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vurodor::fuzz
{

// A private folder under /dev/shm or /tmp (so that nothing else there can be found by the readers)
// holding one file that every run overwrites. Both are removed when the fuzzer exits.
class FuzzTempFile
{
public:
    // The folder is made on first use and also receives the named side files (e.g. a WAVE file
    // that a log's audio comment may refer to).
    static FuzzTempFile& Instance();

    // Replaces the file's content; returns its path.
    const std::string& Write(const uint8_t* data, size_t size);

    const std::string& Folder() const { return folder_; }
    void AddSideFile(const std::string& name, const std::string& content);

private:
    FuzzTempFile();

    std::string folder_;
    std::string path_;
};

} // namespace vurodor::fuzz
