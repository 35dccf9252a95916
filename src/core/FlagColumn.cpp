// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/FlagColumn.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace vurodor
{

namespace
{

// From a mebibyte on, a column has mapped pages of its own; below, zeroed memory of the heap.
constexpr size_t kMapped = size_t(1) << 20;

bool IsMapped(size_t capacity) { return capacity >= kMapped; }

uint8_t* Allocate(size_t n)
{
    if (n == 0)
        return nullptr;
    if (IsMapped(n))
    {
        void* p = mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        return static_cast<uint8_t*>(p);
    }
    void* p = std::calloc(n, 1);
    if (p == nullptr)
        throw std::bad_alloc();
    return static_cast<uint8_t*>(p);
}

void Release(uint8_t* p, size_t capacity)
{
    if (p == nullptr)
        return;
    if (IsMapped(capacity))
        munmap(p, capacity);
    else
        std::free(p);
}

// Sets n bytes to zero. The whole pages among them, in a mapped column, are given back to the
// system, which reads them as zero again: zeroing never makes a page resident.
void Zero(uint8_t* p, size_t n, bool mapped)
{
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<uintptr_t>(p);
    const uintptr_t from = (start + page - 1) & ~(page - 1);
    const uintptr_t to = (start + n) & ~(page - 1);
    if (!mapped || to <= from ||
        madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED) != 0)
    {
        std::memset(p, 0, n);
        return;
    }
    std::memset(p, 0, from - start);
    std::memset(reinterpret_cast<void*>(to), 0, start + n - to);
}

// Copies n bytes into zeroed memory, leaving out the stretches that are zero in the source.
void CopyInto(uint8_t* to, const uint8_t* from, size_t n)
{
    constexpr size_t kStretch = 4096;
    static const uint8_t zeros[kStretch] = {};
    for (size_t i = 0; i < n; i += kStretch)
    {
        const size_t length = std::min(kStretch, n - i);
        if (std::memcmp(from + i, zeros, length) != 0)
            std::memcpy(to + i, from + i, length);
    }
}

} // namespace

FlagColumn::FlagColumn(size_t n, uint8_t value) { resize(n, value); }

FlagColumn::FlagColumn(std::initializer_list<uint8_t> values) { *this = values; }

FlagColumn::FlagColumn(const FlagColumn& other)
    : data_(Allocate(other.size_)), size_(other.size_), capacity_(other.size_),
      flaggedEnd_(other.flaggedEnd_)
{
    CopyInto(data_, other.data_, flaggedEnd_);
}

FlagColumn::FlagColumn(FlagColumn&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)), flaggedEnd_(std::exchange(other.flaggedEnd_, 0))
{
}

FlagColumn& FlagColumn::operator=(const FlagColumn& other)
{
    if (this != &other)
        *this = FlagColumn(other);
    return *this;
}

FlagColumn& FlagColumn::operator=(FlagColumn&& other) noexcept
{
    if (this != &other)
    {
        Release(data_, capacity_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        flaggedEnd_ = std::exchange(other.flaggedEnd_, 0);
    }
    return *this;
}

FlagColumn& FlagColumn::operator=(std::span<const uint8_t> values)
{
    // Built aside, as the values may be this column's own.
    FlagColumn copy;
    copy.reserve(values.size());
    CopyInto(copy.data_, values.data(), values.size());
    copy.size_ = values.size();
    copy.flaggedEnd_ = values.size();
    return *this = std::move(copy);
}

FlagColumn& FlagColumn::operator=(std::initializer_list<uint8_t> values)
{
    return *this = std::span<const uint8_t>(values.begin(), values.size());
}

FlagColumn::~FlagColumn() { Release(data_, capacity_); }

void FlagColumn::Reallocate(size_t n)
{
#if defined(MREMAP_MAYMOVE)
    if (IsMapped(capacity_) && IsMapped(n))
    {
        // The pages move as they are: those never written stay unbacked, new ones read as zero.
        void* p = mremap(data_, capacity_, n, MREMAP_MAYMOVE);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        data_ = static_cast<uint8_t*>(p);
        capacity_ = n;
        return;
    }
#endif
    uint8_t* moved = Allocate(n);
    CopyInto(moved, data_, flaggedEnd_);
    Release(data_, capacity_);
    data_ = moved;
    capacity_ = n;
}

void FlagColumn::reserve(size_t n)
{
    if (n > capacity_)
        Reallocate(n);
}

void FlagColumn::resize(size_t n, uint8_t value)
{
    if (n > capacity_)
        Reallocate(std::max(n, 2 * capacity_));
    if (n > size_ && value != 0)
    {
        std::memset(data_ + size_, value, n - size_);
        flaggedEnd_ = n;
    }
    else if (n < flaggedEnd_)
    {
        Zero(data_ + n, flaggedEnd_ - n, IsMapped(capacity_));
        flaggedEnd_ = n;
    }
    size_ = n;
}

void FlagColumn::assign(size_t n, uint8_t value)
{
    resize(0);
    resize(n, value);
}

void FlagColumn::assign(std::span<const uint8_t> values) { *this = values; }

void FlagColumn::push_back(uint8_t value)
{
    if (size_ == capacity_)
        Reallocate(std::max<size_t>(16, 2 * capacity_));
    if (value != 0)
    {
        data_[size_] = value;
        flaggedEnd_ = size_ + 1;
    }
    ++size_;
}

void FlagColumn::shrink_to_fit()
{
    if (capacity_ == size_)
        return;
    if (size_ == 0)
    {
        Release(data_, capacity_);
        data_ = nullptr;
        capacity_ = 0;
        return;
    }
    Reallocate(size_);
}

// Beyond their marks both columns hold zeros, which need not be read.
bool operator==(const FlagColumn& a, const FlagColumn& b)
{
    const size_t n = std::max(a.flaggedEnd_, b.flaggedEnd_);
    return a.size_ == b.size_ && (n == 0 || std::memcmp(a.data_, b.data_, n) == 0);
}

bool operator==(const FlagColumn& a, const std::vector<uint8_t>& b)
{
    return a.size_ == b.size() && std::equal(b.begin(), b.end(), a.begin());
}

} // namespace vurodor
