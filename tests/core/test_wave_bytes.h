// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// WAVE files built byte by byte in the tests, so that every header field, size and truncation is
// visible where the case is written.

#include <cstdint>
#include <string>
#include <vector>

namespace vurodor::wavetest
{

struct Chunk
{
    std::string id;
    std::uint32_t declaredSize;
    std::string content;
};

inline std::string LE16(std::uint32_t value)
{
    return {char(value & 0xFF), char((value >> 8) & 0xFF)};
}

inline std::string LE32(std::uint32_t value) { return LE16(value & 0xFFFF) + LE16(value >> 16); }

inline Chunk Fmt(std::uint32_t rate, std::uint32_t bits, std::uint32_t channels = 1,
                 std::uint32_t formatTag = 1)
{
    const std::uint32_t blockAlign = channels * ((bits + 7) / 8);
    return {"fmt ", 16,
            LE16(formatTag) + LE16(channels) + LE32(rate) + LE32(rate * blockAlign) +
                LE16(blockAlign) + LE16(bits)};
}

inline Chunk Data(const std::string& bytes) { return {"data", std::uint32_t(bytes.size()), bytes}; }

inline std::string Bytes(const std::vector<int>& values)
{
    std::string bytes;
    for (const int value : values)
        bytes += char(value);
    return bytes;
}

// The chunks one after the other, without padding; the RIFF size is not checked by the reader.
inline std::string Riff(const std::vector<Chunk>& chunks)
{
    std::string body = "WAVE";
    for (const Chunk& chunk : chunks)
        body += chunk.id + LE32(chunk.declaredSize) + chunk.content;
    return "RIFF" + LE32(std::uint32_t(body.size())) + body;
}

inline std::string MonoWave8(std::uint32_t rate, const std::vector<int>& samples)
{
    return Riff({Fmt(rate, 8), Data(Bytes(samples))});
}

} // namespace vurodor::wavetest
