// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/navigation/WheelNotches.h"

namespace vurodor
{

int WheelNotches::Add(int delta)
{
    if (delta == 0)
        return 0;
    if ((delta > 0) != (sum_ > 0) && sum_ != 0)
        sum_ = 0;
    // Bounded before it is added: deltas come from the window system.
    if (delta > kNotch)
        delta = kNotch;
    else if (delta < -kNotch)
        delta = -kNotch;
    sum_ += delta;
    if (sum_ >= kNotch || sum_ <= -kNotch)
    {
        const int notch = sum_ > 0 ? 1 : -1;
        sum_ %= kNotch;
        return notch;
    }
    return 0;
}

} // namespace vurodor
