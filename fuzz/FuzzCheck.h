// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vurodor::fuzz
{

// A broken invariant is a finding like a crash: the fuzzer keeps the input that caused it. The
// detail, if any, shows what the invariant found instead, e.g. the two texts that differ.
inline void Check(bool condition, const char* what, const std::string& detail = {})
{
    if (!condition)
    {
        if (detail.empty())
            std::fprintf(stderr, "broken invariant: %s\n", what);
        else
            std::fprintf(stderr, "broken invariant: %s %s\n", what, detail.c_str());
        std::abort();
    }
}

} // namespace vurodor::fuzz
