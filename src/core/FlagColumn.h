// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace vurodor
{

// One flag byte a sample, as a vector of bytes, for flags that are nearly all zero. The bytes live
// in memory the system hands out zeroed, and every byte beyond the size is kept zero, so growing
// the column writes nothing: a page of flags that is never set is never made resident, and ten
// million samples without a flag take no memory for their flags. Large columns are mapped pages
// of their own; when they grow, the pages move rather than being copied.
//
// The column also knows from where on no flag can be set (FlaggedEnd): every access that may
// write moves that mark to its end. Readers of a whole range stop reading there, as some systems
// make even a page that is only read resident.
class FlagColumn
{
public:
    using value_type = uint8_t;
    using size_type = size_t;
    using reference = uint8_t&;
    using const_reference = const uint8_t&;
    using iterator = uint8_t*;
    using const_iterator = const uint8_t*;

    FlagColumn() = default;
    explicit FlagColumn(size_t n, uint8_t value = 0);
    FlagColumn(std::initializer_list<uint8_t> values);
    FlagColumn(const FlagColumn& other);
    FlagColumn(FlagColumn&& other) noexcept;
    FlagColumn& operator=(const FlagColumn& other);
    FlagColumn& operator=(FlagColumn&& other) noexcept;
    FlagColumn& operator=(std::span<const uint8_t> values);
    FlagColumn& operator=(std::initializer_list<uint8_t> values);
    ~FlagColumn();

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    size_t capacity() const { return capacity_; }
    const uint8_t* data() const { return data_; }
    const uint8_t* begin() const { return data_; }
    const uint8_t* end() const { return data_ + size_; }
    const uint8_t& operator[](size_t i) const { return data_[i]; }
    // Access that may write.
    uint8_t* data()
    {
        flaggedEnd_ = size_;
        return data_;
    }
    uint8_t* begin()
    {
        flaggedEnd_ = size_;
        return data_;
    }
    uint8_t* end() { return begin() + size_; }
    uint8_t& operator[](size_t i)
    {
        flaggedEnd_ = std::max(flaggedEnd_, i + 1);
        return data_[i];
    }

    // No flag is set at this index or after it (at most the size).
    size_t FlaggedEnd() const { return flaggedEnd_; }

    void reserve(size_t n);
    void resize(size_t n, uint8_t value = 0);
    void assign(size_t n, uint8_t value);
    void assign(std::span<const uint8_t> values);
    void push_back(uint8_t value);
    void clear() { resize(0); }
    void shrink_to_fit();

    friend bool operator==(const FlagColumn& a, const FlagColumn& b);
    friend bool operator==(const FlagColumn& a, const std::vector<uint8_t>& b);

private:
    // Moves the flags into room for n bytes, n at least the size.
    void Reallocate(size_t n);

    uint8_t* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
    size_t flaggedEnd_ = 0;
};

} // namespace vurodor
