// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/HugePages.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace vurodor
{

void AdviseHugePages(const void* data, size_t bytes)
{
#if defined(MADV_HUGEPAGE)
    constexpr size_t kHugePage = size_t(2) << 20;
    if (data == nullptr || bytes < 4 * kHugePage)
        return;
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<uintptr_t>(data);
    const uintptr_t from = (start + page - 1) & ~(page - 1);
    const uintptr_t to = (start + bytes) & ~(page - 1);
    // Advice only: where it is not taken, the array has ordinary pages as before.
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

} // namespace vurodor
