// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/GuidanceBands.h"

#include <QColor>
#include <QString>
#include <array>

class QPainter;
class QRect;

namespace vurodor
{

// The colour of a guidance band of a unit, as the histogram paints its bars.
QColor GuidanceBandColor(char unitCode, int band);

// A level of a unit with as few decimals as it has and its unit text: "20 nT", "0,2 mG".
QString LevelText(char unitCode, int level, char decimalSeparator);

// What a band spans: "< 20 nT", "20 – 100 nT", "100 – 500 nT", "≥ 500 nT".
QString BandRangeText(char unitCode, int band, char decimalSeparator);

// A share with one decimal and a blank before the sign: "85,3 %".
QString PerCentText(double perCent, char decimalSeparator);

// The shares of the four bands as one bar across rect, each band as wide as its share and in its
// colour, the bar outlined. The segments' edges are rounded from the running sum, so that they
// always fill the bar exactly.
void DrawBandBar(QPainter& p, const QRect& rect, char unitCode,
                 const std::array<double, kGuidanceBandCount>& shares);

} // namespace vurodor
