// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to TRIFFchunk twice: from a stream that can tell its length and from one
// that cannot (which the reader reads in pieces). A VError is an expected answer; a crash, a
// sanitizer report, another exception, or the two readings disagreeing is a finding.

#include "FuzzCheck.h"
#include "core/TRIFFchunk.h"
#include "core/VError.h"

#include <optional>
#include <sstream>
#include <streambuf>
#include <string>

namespace
{

using vurodor::fuzz::Check;

// Like a pipe: no seeking, so tellg() fails.
class UnseekableBuffer : public std::streambuf
{
public:
    UnseekableBuffer(const uint8_t* data, size_t size)
    {
        char* begin = const_cast<char*>(reinterpret_cast<const char*>(data));
        setg(begin, begin, begin + size);
    }
};

struct Outcome
{
    std::optional<vurodor::TRIFFchunk> chunk;
    std::string error;
};

Outcome Read(std::istream& in)
{
    Outcome outcome;
    try
    {
        outcome.chunk.emplace(in);
    }
    catch (const vurodor::VError& e)
    {
        outcome.error = e.what();
    }
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream seekable(std::string(reinterpret_cast<const char*>(data), size));
    const Outcome a = Read(seekable);

    UnseekableBuffer buffer(data, size);
    std::istream unseekable(&buffer);
    const Outcome b = Read(unseekable);

    Check(a.chunk.has_value() == b.chunk.has_value(), "only one stream kind was read");
    Check(a.error == b.error, "the stream kinds fail differently");
    if (a.chunk && b.chunk)
    {
        Check(a.chunk->FormatTag == b.chunk->FormatTag, "FormatTag differs");
        Check(a.chunk->ChannelCount == b.chunk->ChannelCount, "ChannelCount differs");
        Check(a.chunk->BitsPerSample == b.chunk->BitsPerSample, "BitsPerSample differs");
        Check(a.chunk->SampleRate == b.chunk->SampleRate, "SampleRate differs");
        Check(a.chunk->WaveSamples == b.chunk->WaveSamples, "WaveSamples differ");
        // Every sample is one byte of the input.
        Check(a.chunk->WaveSamples.size() <= size, "more samples than input bytes");
    }
    return 0;
}
