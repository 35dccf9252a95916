// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace vurodor
{

// Asks the kernel to back a large array with huge pages where it does so on request (transparent
// huge pages in "madvise" mode, as Debian ships them). The arrays of a 10 M-line recording then
// take a few hundred page faults instead of 70,000, each of which costs more than zeroing its
// page. Only the pages that are touched are taken, so at most the last, partly used huge page of
// each array is memory that would otherwise not be resident. Nothing happens for an array of less
// than a few huge pages, nor where the system does not take the advice.
void AdviseHugePages(const void* data, size_t bytes);

} // namespace vurodor
