// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TRIFFchunk.h"

#include "core/VError.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>

namespace vurodor
{

namespace
{

// A chunk this large is taken as garbage; the reading ends before it.
constexpr std::uint32_t StopChunkSize = 104857600;

// Streams that cannot say how long they are are read in pieces of this size.
constexpr std::size_t ReadPiece = 65536;

std::uint32_t ReadLE16(std::span<const unsigned char> bytes, std::size_t offset)
{
    // Fields that lie beyond the bytes present read as zero.
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 2 && offset + i < bytes.size(); ++i)
        value |= std::uint32_t(bytes[offset + i]) << (8 * i);
    return value;
}

std::uint32_t ReadLE32(std::span<const unsigned char> bytes, std::size_t offset)
{
    return ReadLE16(bytes, offset) | (ReadLE16(bytes, offset + 2) << 16);
}

// Where the stream ends, if it can be told without reading it.
std::optional<std::streamoff> StreamEnd(std::istream& in)
{
    const std::streampos here = in.tellg();
    if (here == std::streampos(-1))
        return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::streampos end = in.tellg();
    in.clear();
    in.seekg(here);
    if (end == std::streampos(-1) || !in)
    {
        in.clear();
        return std::nullopt;
    }
    return std::streamoff(end);
}

// Reads up to size bytes, but never makes room for more than the stream still holds: a chunk
// header may claim far more than the file has.
std::vector<unsigned char> ReadContent(std::istream& in, std::uint32_t size,
                                       std::optional<std::streamoff> end)
{
    std::vector<unsigned char> content;
    if (end)
    {
        const std::streamoff remaining = std::max<std::streamoff>(0, *end - in.tellg());
        content.resize(std::size_t(std::min<std::streamoff>(size, remaining)));
        in.read(reinterpret_cast<char*>(content.data()), std::streamsize(content.size()));
        content.resize(std::size_t(in.gcount()));
        return content;
    }
    while (content.size() < size)
    {
        const std::size_t old = content.size();
        const std::size_t want = std::min<std::size_t>(ReadPiece, size - old);
        content.resize(old + want);
        in.read(reinterpret_cast<char*>(content.data() + old), std::streamsize(want));
        content.resize(old + std::size_t(in.gcount()));
        if (std::size_t(in.gcount()) < want)
            break;
    }
    return content;
}

} // namespace

TRIFFchunk::TRIFFchunk(std::istream& in)
{
    const std::optional<std::streamoff> end = StreamEnd(in);

    char header[12] = {};
    in.read(header, sizeof header);
    if (in.gcount() < std::streamsize(sizeof header) || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0)
        throw VError("TRiffChunk.Create: Invalid File");

    bool formatSeen = false;
    for (;;)
    {
        unsigned char chunkHeader[8];
        in.read(reinterpret_cast<char*>(chunkHeader), sizeof chunkHeader);
        if (in.gcount() < std::streamsize(sizeof chunkHeader))
            break;
        const std::uint32_t size = ReadLE32(std::span(chunkHeader).subspan(4), 0);
        if (size >= StopChunkSize)
            break;

        std::uint64_t read = 0;
        if (std::memcmp(chunkHeader, "fmt ", 4) == 0)
        {
            const std::vector<unsigned char> content = ReadContent(in, size, end);
            read = content.size();
            FormatTag = std::int32_t(ReadLE16(content, 0));
            ChannelCount = std::int32_t(ReadLE16(content, 2));
            SampleRate = std::int32_t(ReadLE32(content, 4));
            BitsPerSample = std::int32_t(ReadLE16(content, 14));
            formatSeen = true;
        }
        else if (std::memcmp(chunkHeader, "data", 4) == 0)
        {
            // Without a sample width there is no sample position to step by.
            if (!formatSeen)
                throw VError("TRiffChunk.Create: data chunk before fmt chunk");
            if (BitsPerSample < 8)
                throw VError("TRiffChunk.Create: fewer than 8 bits per sample");
            const std::vector<unsigned char> content = ReadContent(in, size, end);
            read = content.size();
            const std::size_t step = std::size_t(BitsPerSample / 8);
            const std::size_t count = content.size() / step;
            const std::size_t first = WaveSamples.size();
            WaveSamples.resize(first + count);
            for (std::size_t j = 0; j < count; ++j)
                WaveSamples[first + j] = content[j * step];
        }
        else
        {
            in.ignore(std::streamsize(size));
            read = std::uint64_t(in.gcount());
        }
        // Chunks are not padded to even sizes: the next header follows directly.
        if (read < size)
            break;
    }
}

} // namespace vurodor
