// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/LogLineReader.h"

#include "core/VError.h"

#include <cerrno>
#include <cstring>

namespace vurodor
{

LogLineReader::LogLineReader(std::FILE* file, size_t blockSize)
    : file_(file), blockSize_(blockSize == 0 ? 1 : blockSize)
{
    // The buffer starts at one block and grows only in Refill, when an unfinished line fills it.
    buffer_.resize(blockSize_);
}

bool LogLineReader::Next(std::string_view& line)
{
    // Bytes from pos_ up to scan are known to hold no line end, so after a refill the search goes
    // on from there instead of starting over.
    size_t scan = pos_;
    while (true)
    {
        // A CR was the last byte loaded. Now that more bytes are in, an LF right after it is
        // dropped as part of CR LF, so "a\r" | "\nb" across a border gives "a" and "b" rather than
        // an extra empty line.
        if (skipLineFeed_ && pos_ < end_)
        {
            if (buffer_[pos_] == '\n')
                ++pos_;
            skipLineFeed_ = false;
            scan = pos_;
        }
        // While the CR is still unresolved (pos_ equals end_), nothing is searched; more bytes
        // must be read first.
        if (!skipLineFeed_)
        {
            const char* data = buffer_.data();
            for (size_t k = scan; k < end_; ++k)
            {
                const char c = data[k];
                if (c != '\n' && c != '\r')
                    continue;
                line = std::string_view(data + pos_, k - pos_);
                pos_ = k + 1;
                if (c == '\r')
                {
                    if (pos_ < end_)
                    {
                        if (data[pos_] == '\n')
                            ++pos_;
                    }
                    else
                        skipLineFeed_ = true;
                }
                return true;
            }
            scan = end_;
        }
        // At the end of the file, what is left without an end is the last line. When nothing is
        // left it returns false, so "a\n" yields only "a".
        if (eof_)
        {
            skipLineFeed_ = false;
            if (pos_ == end_)
                return false;
            line = std::string_view(buffer_.data() + pos_, end_ - pos_);
            pos_ = end_;
            return true;
        }
        Refill(scan);
    }
}

void LogLineReader::Refill(size_t& scan)
{
    if (pos_ > 0)
    {
        // The unfinished line moves to the front, and scan moves with it. Only the previous line's
        // view is overwritten, which Next allows.
        std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
        end_ -= pos_;
        scan -= pos_;
        pos_ = 0;
    }
    // A line longer than the buffer makes it grow; otherwise its size stays.
    if (buffer_.size() - end_ < blockSize_ && end_ > 0)
        buffer_.resize(end_ + blockSize_);
    const size_t got = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
    // Only a read of zero bytes ends the file or reports an error; a short read just adds what it
    // got.
    if (got == 0)
    {
        if (std::ferror(file_))
            throw VError(std::string("Read error: ") + std::strerror(errno));
        eof_ = true;
    }
    end_ += got;
}

} // namespace vurodor
