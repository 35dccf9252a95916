// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <exception>
#include <memory>
#include <string_view>
#include <vector>

namespace vurodor
{

// An array that keeps its memory from block to block and is never filled in advance: the parser
// writes each element before it counts it, so the values of a block are written once.
template <class T> class BlockColumn
{
public:
    const T* data() const { return data_.get(); }
    T* data() { return data_.get(); }
    size_t size() const { return size_; }
    void clear() { size_ = 0; }
    // Room for n elements in all, keeping those counted.
    void Reserve(size_t n)
    {
        if (n <= capacity_)
            return;
        std::unique_ptr<T[]> bigger = std::make_unique_for_overwrite<T[]>(n);
        std::copy(data_.get(), data_.get() + size_, bigger.get());
        data_ = std::move(bigger);
        capacity_ = n;
    }
    // Counts the first n elements, which the caller has written; n is at most the room reserved.
    void SetSize(size_t n) { size_ = n; }

private:
    std::unique_ptr<T[]> data_;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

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

    BlockColumn<double> Times;              // one per common line
    std::vector<BlockColumn<float>> Values; // per channel, one per common line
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
