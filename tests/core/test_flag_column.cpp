// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/FlagColumn.h"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <unistd.h>
#include <vector>

namespace vurodor
{
namespace
{

// Random edits on a column and on a vector of bytes side by side, across the size from which a
// column has pages of its own: shrinking and growing again must give zeros, never old flags.
TEST(FlagColumn, BehavesAsAVectorOfBytes)
{
    std::mt19937 random(7);
    FlagColumn column;
    std::vector<uint8_t> model;
    const size_t sizes[] = {0, 1, 15, 4095, 4097, 100000, (1u << 20) - 1, 1u << 20, 3u << 20};
    for (int step = 0; step < 400; ++step)
    {
        const size_t n = sizes[random() % std::size(sizes)] + random() % 3;
        const auto value = static_cast<uint8_t>(random() % 3 == 0 ? 1 : 0);
        switch (random() % 7)
        {
        case 0:
            column.resize(n, value);
            model.resize(n, value);
            break;
        case 1:
            column.push_back(value);
            model.push_back(value);
            break;
        case 2:
            column.shrink_to_fit();
            break;
        case 3:
            column.reserve(n);
            break;
        case 4:
            column = FlagColumn(column);
            break;
        case 5:
            column.assign(n % 4096, value);
            model.assign(n % 4096, value);
            break;
        case 6:
            // Set a few flags, some near the end where a later shrink will cut.
            for (int k = 0; k < 5 && !model.empty(); ++k)
            {
                const size_t at =
                    k < 2 ? model.size() - 1 - random() % std::min<size_t>(model.size(), 5000)
                          : random() % model.size();
                column[at] = 1;
                model[at] = 1;
            }
            break;
        }
        ASSERT_EQ(column, model) << "after step " << step;
    }
    FlagColumn fromList{0, 1, 0};
    EXPECT_EQ(fromList, (std::vector<uint8_t>{0, 1, 0}));
    fromList = std::vector<uint8_t>{1};
    EXPECT_EQ(fromList, FlagColumn{1});
}

long ResidentPages()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident;
}

// The reason for the column: flags that are never set take no memory, also once the column has
// grown, been copied and been cut and grown again.
TEST(FlagColumn, FlagsNeverSetTakeNoMemory)
{
    if (ResidentPages() == 0)
        GTEST_SKIP() << "no /proc/self/statm";
    constexpr size_t kSize = size_t(64) << 20;
    const long before = ResidentPages();
    FlagColumn column;
    column.resize(kSize / 2);
    column.resize(kSize);
    column[12345] = 1;
    const FlagColumn copy(column);
    column.resize(kSize / 4);
    column.resize(kSize);
    const long grown = (ResidentPages() - before) * sysconf(_SC_PAGESIZE);
    EXPECT_LT(grown, 16 << 20) << "two columns of 64 MiB with one flag each";
    EXPECT_EQ(copy.FlaggedEnd(), 12346u);
    EXPECT_EQ(copy[12345], 1);
    EXPECT_EQ(column[12345], 1);
    EXPECT_EQ(copy, column);
}

} // namespace
} // namespace vurodor
