// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/LogBlock.h"

#include <cstddef>
#include <cstdio>
#include <vector>

namespace vurodor
{

// Reads a log file in blocks of whole lines, for parsing the blocks apart from each other. A line
// ends at CR LF, LF or CR, as LogLineReader splits them; a block never ends between the CR and
// the LF of one line end. At the end of the file the last block takes the rest, a last line
// without its end included.
class LogBlockReader
{
public:
    // file stays owned by the caller; blockSize is the size of one read (a line longer than that
    // makes the block grow).
    LogBlockReader(std::FILE* file, size_t blockSize);

    // Fills block.Bytes with the next whole lines (block.Begin := 0) and returns true, or false at
    // the end of the file. Throws VError when the file cannot be read.
    bool Next(LogBlock& block);

private:
    // Where the whole lines of bytes[0, end) end, or 0 when they hold none yet; bytes[0, from)
    // hold no line end.
    size_t WholeLines(const std::vector<char>& bytes, size_t from, size_t end) const;

    std::FILE* file_;
    size_t blockSize_;
    std::vector<char> carry_; // the start of a line that the last read cut
    bool eof_ = false;
};

// The end of the first line of bytes[from, to) (the offset of its line end, or to), and in next
// where the following line begins.
size_t LineEnd(const char* bytes, size_t from, size_t to, size_t& next);

} // namespace vurodor
