// SPDX-License-Identifier: GPL-3.0-or-later
// The short way to the shortest fixed-point text of a float against std::to_chars itself, over
// the values a meter writes, every kind of float and the edges of the rounding intervals.
#include "core/FloatText.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

namespace vurodor
{
namespace
{

std::string Expected(float v)
{
    char buf[kShortestFixedRoom];
    return {buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed).ptr};
}

std::string Actual(float v)
{
    char buf[kShortestFixedRoom];
    return {buf, FormatShortestFixed(buf, v)};
}

// Counts the values that differ and reports the first few, so that a fault shows without
// millions of lines.
class Comparison
{
public:
    void Check(float v)
    {
        ++checked_;
        const std::string expected = Expected(v);
        const std::string actual = Actual(v);
        if (expected == actual)
            return;
        if (++failed_ <= 10)
            ADD_FAILURE() << "bits 0x" << std::hex << std::bit_cast<uint32_t>(v) << ": to_chars "
                          << expected << ", short way " << actual;
    }
    ~Comparison() { EXPECT_EQ(failed_, 0) << "of " << checked_ << " values"; }

private:
    int64_t checked_ = 0;
    int64_t failed_ = 0;
};

TEST(FormatShortestFixed, WritesWhatToCharsWrites)
{
    Comparison c;
    // What a log holds: up to five significant digits at every magnitude (the sign is the same
    // path for all; the random floats below have both).
    for (int digits = 1; digits < 100000; ++digits)
        for (int e = -10; e <= 4; ++e)
        {
            const std::string text = std::to_string(digits) + "e" + std::to_string(e);
            float v = 0;
            std::from_chars(text.data(), text.data() + text.size(), v);
            c.Check(v);
        }
    // The edges: powers of two and ten and their neighbours, where the gaps change.
    for (int e = -149; e <= 127; ++e)
    {
        const float p = std::ldexp(1.0f, e);
        float below = p;
        float above = p;
        for (int k = 0; k < 4; ++k)
        {
            c.Check(below);
            c.Check(above);
            below = std::nextafter(below, 0.0f);
            above = std::nextafter(above, std::numeric_limits<float>::infinity());
        }
    }
    for (int e = -45; e <= 38; ++e)
    {
        float v = std::pow(10.0f, static_cast<float>(e));
        for (int k = 0; k < 8; ++k, v = std::nextafter(v, 0.0f))
            c.Check(v);
    }
    // Long runs of neighbouring floats where the short way does all the work.
    for (const float start : {1.0f, 0.1f, 7.5f, 1234.5f, 999999.0f, 16777000.0f})
    {
        float v = start;
        for (int k = 0; k < 200000; ++k, v = std::nextafter(v, 1e30f))
            c.Check(v);
    }
    // Every kind of float, at random.
    std::mt19937 random(20210312);
    for (int k = 0; k < 1000000; ++k)
        c.Check(std::bit_cast<float>(static_cast<uint32_t>(random())));
    for (const float v :
         {0.0f, -0.0f, std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
          std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(),
          std::numeric_limits<float>::max()})
        c.Check(v);
}

TEST(FormatShortestFixed, ReadsBackAsTheSameFloat)
{
    const struct
    {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {12.5f, "12.5"},
        {-0.25f, "-0.25"},
        {0.1f, "0.1"},
        {339.6f, "339.6"},
        {1234.0f, "1234"},
        {0.001f, "0.001"},
        {1e-7f, "0.0000001"},
        {100000.0f, "100000"},
        {16777216.0f, "16777216"},
        {1.0f / 3.0f, "0.33333334"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Actual(c.value), c.text);
}

} // namespace
} // namespace vurodor
