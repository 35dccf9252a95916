// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>
#include <vector>

namespace vurodor
{

// A piece of a log file that holds whole lines, and what the parser of common data lines made of
// it. Common lines give a time stamp and one value per channel; every other line is kept as a
// reference into Bytes, for the general rules that the merge applies in file order.
struct LogBlock
{
    // A line that is not a common data line, preceded in the block by CommonBefore common lines.
    struct OtherLine
    {
        uint32_t CommonBefore = 0;
        size_t Offset = 0;
        size_t Length = 0;
    };

    // Bytes[Begin, End) are whole lines; at the end of the file the last may lack its end. Bytes
    // may be longer: it is kept from block to block as the read buffer.
    std::vector<char> Bytes;
    size_t Begin = 0; // after the header in the first block
    size_t End = 0;

    std::vector<double> Times;              // one per common line
    std::vector<std::vector<float>> Values; // per channel, one per common line
    std::vector<OtherLine> Others;          // in file order
    std::exception_ptr Error;               // raised while parsing (out of memory)

    std::string_view Line(const OtherLine& o) const { return {Bytes.data() + o.Offset, o.Length}; }

    // Forgets the parsed lines, keeping the memory for the next block.
    void ClearParsed(int channels)
    {
        Times.clear();
        Values.resize(static_cast<size_t>(channels));
        for (auto& v : Values)
            v.clear();
        Others.clear();
        Error = nullptr;
    }
};

} // namespace vurodor
