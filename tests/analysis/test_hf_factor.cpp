// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/HFFactor.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace vurodor;

// Checks GetFactor against fixed table entries. The default setup, range and volts give 0.01, so
// 2000 mV times that factor is 20. Setup 1, range 6, volts 1 gives 8000, so 0.5 times it is 4000.
TEST(HFFactor, Examples)
{
    struct Case
    {
        int setup, range, volts;
        double factor;
    };
    const Case cases[] = {
        {0, 1, 0, 0.01},  // the defaults: 2000 mV are the full scale of 20 uW/m^2
        {1, 6, 1, 8000},  // 2 000 000 x 4 / 1000
        {0, 0, 0, 0.001}, // 2000 mV become 2 uW/m^2
        {0, 3, 1, 2},     {1, 4, 0, 40}, {0, 5, 0, 100},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(GetFactor(c.setup, c.range, c.volts), c.factor)
            << c.setup << " " << c.range << " " << c.volts;
    EXPECT_DOUBLE_EQ(GetFactor(kHFDefaultSetup, kHFDefaultRange, kHFDefaultVolts) * 2000, 20);
    EXPECT_DOUBLE_EQ(GetFactor(1, 6, 1) * 0.5, 4000);
}

// Setup 2, range 7 and volts -1 each fall outside their lists. Each one throws std::out_of_range
// rather than being clamped to the nearest entry.
TEST(HFFactor, IndexOutsideItsListIsAnError)
{
    EXPECT_THROW(GetFactor(2, 0, 0), std::out_of_range);
    EXPECT_THROW(GetFactor(0, 7, 0), std::out_of_range);
    EXPECT_THROW(GetFactor(0, 0, -1), std::out_of_range);
}
