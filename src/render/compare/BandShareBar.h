// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QPainter>
#include <QRect>
#include <array>

namespace vurodor
{

// The shares of the four guidance bands (per cent, adding up to 100) as one horizontal bar in the
// colours of the histogram, from the band below level 0 on the left to the band from level 2 on
// the right, each part labelled with its share where the label fits.
void PaintBandShareBar(QPainter& p, const QRect& rect, const std::array<double, 4>& shares,
                       const QLocale& locale);

} // namespace vurodor
