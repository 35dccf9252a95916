// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vurodor
{

// Rows of the text table with which the output path refuses a file.
constexpr int kTextOutputIsInput = 466; // "%0": the output, "%1": the input it would replace

} // namespace vurodor
