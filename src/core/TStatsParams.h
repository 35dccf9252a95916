// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace vurodor
{

// The inputs of a channel's statistics; a computation runs only when they change.
struct TStatsParams
{
    int32_t FromIndex = 0;
    int32_t ToIndex = 0;
    int32_t Columns = 0;
    double EdgeThreshold = 0;
    int32_t EdgeCriterion = 0;

    bool operator==(const TStatsParams&) const = default;
};

// Edge criteria, in the order of their texts 9..12.
enum EdgeCriterionKind : int32_t
{
    AbsIncrement = 0,
    RelIncrement = 1,
    Slope = 2,
    AbsThreshold = 3
};

} // namespace vurodor
