// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/Catalogue.h"

#include <array>
#include <cstdint>
#include <string>

namespace vurodor
{

// One preset: named values for the settings of one page kind. Only the entries whose page kind
// equals Page mean anything. Page esNix marks a deleted or unusable preset.
struct TVoreinst
{
    int32_t Page = esNix;
    std::array<int32_t, kSettingCount> Settings{};
    std::string Name;
    int32_t ID1 = 0;
    int32_t ID2 = 0;
};

} // namespace vurodor
