// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace vurodor
{

// A text comment attached to one sample; the hit rectangle is where its label was last drawn.
struct TKommentar
{
    std::string Text;
    int32_t HitLeft = -1;
    int32_t HitTop = -1;
    int32_t HitRight = -1;
    int32_t HitBottom = -1;
    int32_t SampleIndex = 0;
};

} // namespace vurodor
