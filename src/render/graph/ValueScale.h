// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/graph/GraphInput.h"

#include <QLocale>
#include <QString>

namespace vurodor
{

// The top of an automatic value scale for the largest absolute value shown: at least 0.1, then
// raised to the next of 10, 20, 50, ... 200000; larger values are used as they are.
double RoundScaleTop(double largestAbs);

// The value at the top of the plot: the manual top when one is set, otherwise the rounded
// largest |MinValue| or |MaxValue| of the visible channels (their statistics must be current).
double GraphScaleTop(const TAufzeichnung& rec, const std::array<bool, kMaxChannels>& visible,
                     int manualTop);

// Label of the value at tenth k (1..9) of the scale: one decimal while the scale spans less than
// 20, none from there on; right-aligned in five characters.
QString ValueLabel(int k, double top, double bottom, const QLocale& locale);

} // namespace vurodor
