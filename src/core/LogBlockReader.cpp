// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/LogBlockReader.h"

#include "core/VError.h"

#include <cerrno>
#include <cstring>

namespace vurodor
{

LogBlockReader::LogBlockReader(std::FILE* file, size_t blockSize)
    : file_(file), blockSize_(blockSize == 0 ? 1 : blockSize)
{
}

size_t LogBlockReader::WholeLines(const std::vector<char>& bytes, size_t from, size_t end) const
{
    for (size_t k = end; k > from; --k)
    {
        const char c = bytes[k - 1];
        if (c != '\n' && c != '\r')
            continue;
        // A CR as the last byte read may be the first half of a CR LF: the line is cut before it.
        if (c == '\r' && k == end && !eof_)
            continue;
        return k;
    }
    return 0;
}

bool LogBlockReader::Next(LogBlock& block)
{
    std::vector<char>& bytes = block.Bytes;
    size_t end = carry_.size();
    if (bytes.size() < end + blockSize_)
        bytes.resize(end + blockSize_);
    if (end > 0)
        std::memcpy(bytes.data(), carry_.data(), end);
    size_t cut = 0;
    size_t searched = 0; // no line ends before this, but for a CR that was the last byte read
    while (true)
    {
        if (!eof_)
        {
            // A line longer than the block makes the buffer grow; otherwise its size stays.
            if (bytes.size() < end + blockSize_)
                bytes.resize(end + blockSize_);
            const size_t got = std::fread(bytes.data() + end, 1, blockSize_, file_);
            if (got == 0)
            {
                if (std::ferror(file_))
                    throw VError(std::string("Read error: ") + std::strerror(errno));
                eof_ = true;
            }
            end += got;
        }
        cut = eof_ ? end : WholeLines(bytes, searched, end);
        searched = end > 0 ? end - 1 : 0;
        if (cut > 0 || eof_)
            break;
    }
    carry_.assign(bytes.data() + cut, bytes.data() + end);
    block.Begin = 0;
    block.End = cut;
    return cut > 0;
}

size_t LineEnd(const char* bytes, size_t from, size_t to, size_t& next)
{
    for (size_t k = from; k < to; ++k)
    {
        const char c = bytes[k];
        if (c != '\n' && c != '\r')
            continue;
        next = k + 1;
        if (c == '\r' && next < to && bytes[next] == '\n')
            ++next;
        return k;
    }
    next = to;
    return to;
}

} // namespace vurodor
