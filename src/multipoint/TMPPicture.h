// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vurodor
{

// The last rendered picture of a multi-point data set. The data set only keeps it and drops it
// when what it shows changes; what it holds belongs to the layer that paints.
class TMPPicture
{
public:
    virtual ~TMPPicture() = default;
};

} // namespace vurodor
