// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>
#include <vector>

namespace vurodor
{

// Lines of a log file, read in large blocks. A line ends at CR LF, LF or CR; a last line without
// an end still counts, an end at the very end of the file opens no further line.
class LogLineReader
{
public:
    // file stays owned by the caller; blockSize is the size of one read (tests make it tiny to
    // put line ends on block borders).
    explicit LogLineReader(std::FILE* file, size_t blockSize = size_t(1) << 20);

    // The next line without its end; valid until the next call. False at the end of the file;
    // throws VError when the file cannot be read.
    bool Next(std::string_view& line);

private:
    void Refill(size_t& scan);

    std::FILE* file_;
    size_t blockSize_;
    std::vector<char> buffer_;
    size_t pos_ = 0;
    size_t end_ = 0;
    bool eof_ = false;
    bool skipLineFeed_ = false; // a CR ended the last block: an LF that follows belongs to it
};

} // namespace vurodor
