#pragma once

#include <cstdio>
#include <cstdlib>

namespace vurodor::fuzz
{

// A broken invariant is a finding like a crash: the fuzzer keeps the input that caused it.
inline void Check(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "broken invariant: %s\n", what);
        std::abort();
    }
}

} // namespace vurodor::fuzz
