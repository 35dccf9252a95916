// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <istream>
#include <vector>

namespace vurodor
{

// What the envelope needs of a RIFF/WAVE file: the "fmt " fields and the first byte of every
// sample position of the "data" chunk(s).
class TRIFFchunk
{
public:
    // Reads from the stream; throws VError("TRiffChunk.Create: Invalid File") without a RIFF/WAVE
    // header, and a VError for a "data" chunk that comes before "fmt " or whose samples have
    // fewer than 8 bits. Buffers follow the bytes actually present, not the sizes headers claim.
    explicit TRIFFchunk(std::istream& in);

    int32_t FormatTag = 0;
    int32_t ChannelCount = 0;
    int32_t BitsPerSample = 0;
    int32_t SampleRate = 0;
    std::vector<int32_t> WaveSamples;
};

} // namespace vurodor
