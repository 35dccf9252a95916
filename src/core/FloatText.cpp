// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/FloatText.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace vurodor
{

namespace
{

// Powers of ten up to 10^12: exact in a double, and a float's 24-bit significand times 5^12
// (28 bits) still fits the double's 53, so every product below is exact.
constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
static_assert(std::size(kPow10) == 13);
constexpr double kTwo52 = 4503599627370496.0;
constexpr double kTwo53 = 2 * kTwo52;
constexpr int kMaxDecimals = 12;
// The digits of an integer below 2^53, and room for a copy of that size from any of them.
constexpr size_t kMaxDigits = 16;
constexpr size_t kDigitsRoom = 2 * kMaxDigits;
constexpr char kPointZeros[kMaxDecimals + 2] = ".000000000000";

// 2^e as a double, for the exponents of normal floats.
double PowerOfTwo(int e) { return std::bit_cast<double>(static_cast<uint64_t>(e + 1023) << 52); }

char* Fallback(char* first, float value)
{
    return std::to_chars(first, first + kShortestFixedRoom, value, std::chars_format::fixed).ptr;
}

} // namespace

char* FormatShortestFixed(char* first, float value)
{
    const auto bits = std::bit_cast<uint32_t>(value);
    const auto exponent = static_cast<int>((bits >> 23) & 0xFF);
    if (exponent == 0 || exponent == 0xFF)
    {
        if ((bits & 0x7FFFFFFF) != 0)
            return Fallback(first, value); // a denormal, an infinity or NaN
        if (bits != 0)
            *first++ = '-';
        *first++ = '0';
        return first;
    }
    // |value| = m * 2^(exponent - 150) with m < 2^24. A decimal reads back as value when it lies
    // closer to value than half the gap to either neighbour (at an exact tie, when m is even);
    // below a power of two the gap is half as wide.
    const uint32_t m = (bits & 0x7FFFFF) | 0x800000;
    const double magnitude = std::fabs(static_cast<double>(value));
    const double halfGapUp = PowerOfTwo(exponent - 151);
    const double halfGapDown = m == 0x800000 ? halfGapUp / 2 : halfGapUp;
    const bool even = (m & 1) == 0;
    for (int d = 0; d <= kMaxDecimals; ++d)
    {
        const double scaled = magnitude * kPow10[d]; // exact
        if (scaled >= kTwo53)
            break;
        // To the nearest integer, ties to even as printf rounds: adding 2^52 leaves no bits for
        // a fraction (nearbyint would be a call on baseline x86-64).
        const double nearest = scaled < kTwo52 ? (scaled + kTwo52) - kTwo52 : scaled;
        const double off = nearest - scaled; // exact (Sterbenz)
        const double bound = (off < 0 ? halfGapDown : halfGapUp) * kPow10[d];
        if (std::fabs(off) > bound || (std::fabs(off) == bound && !even))
            continue;
        // nearest / 10^d with d decimals; fewer decimals did not read back, so the last digit is
        // not a zero. Copies of a fixed size stay inline; the room holds what they write beyond.
        char digits[kDigitsRoom] = {};
        const char* end =
            std::to_chars(digits, digits + kMaxDigits, static_cast<uint64_t>(nearest)).ptr;
        const auto length = static_cast<int>(end - digits);
        if (value < 0)
            *first++ = '-';
        int whole = length - d;
        if (whole <= 0)
        {
            *first++ = '0';
            std::memcpy(first, kPointZeros, kMaxDecimals + 1);
            first += 1 - whole;
            whole = 0;
        }
        else
        {
            std::memcpy(first, digits, kMaxDigits);
            first += whole;
            if (d > 0)
                *first++ = '.';
        }
        std::memcpy(first, digits + whole, kMaxDigits);
        return first + (length - whole);
    }
    return Fallback(first, value);
}

} // namespace vurodor
