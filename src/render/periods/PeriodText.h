// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/ExceedancePeriods.h"

#include <QString>

namespace vurodor
{

// A period's length as hours, minutes and seconds ("1:02:05", "0:00:12"); under a minute a
// fraction of a second is kept with one decimal ("0:00:00,4").
QString PeriodDurationText(double seconds, char decimalSeparator);

// "Level 1 (100 nT)".
QString PeriodLevelText(char unitCode, int level, char decimalSeparator);

// "Periods: 3 · total 0:12:40 · longest 0:08:00", or the text for no period at all.
QString PeriodTotalsText(const ExceedanceResult& r, char decimalSeparator);

} // namespace vurodor
