// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/ExceedancePeriods.h"

#include <QFont>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QPainter;
class QPaintDevice;
class QRect;

namespace vurodor
{

class TKanal;

// The reports join periods whose gap is at most a minute: a heater that cycles is one period.
constexpr double kReportMergeSeconds = 60;
// How many of the longest periods a report lists per channel.
constexpr size_t kReportLongestPeriods = 5;

// The exceedance periods a report shows for one channel over from..to: those of a level, gaps up
// to kReportMergeSeconds joined. Level is -1 when no level was reached long enough to count.
struct ReportPeriods
{
    char UnitCode = ' ';
    int Level = -1;
    std::optional<ExceedanceResult> Result;
};

// The level the guidance-band verdict names for the samples from..to: the highest one reached
// for more than kBandReachedShare per cent of them; -1 when none is, or the unit has no levels.
int ReportPeriodLevel(const TKanal& k, int32_t from, int32_t to);

// The periods of level (-1: none) over from..to.
ReportPeriods ReportPeriodsOf(const TKanal& k, const std::vector<double>& times, int32_t from,
                              int32_t to, int level);

// How the block is set: its fonts, the device they are measured on, the number and time formats.
struct PeriodsBlockStyle
{
    QFont Bold;
    QFont Body;
    QFont Small;
    QFont SmallBold;
    const QPaintDevice* Device = nullptr;
    char DecimalSeparator = '.';
    std::function<QString(double)> DateTimeText;
};

// The block's height: a line naming the level and the joining, a line with the count, the total
// and the longest, and a small table of the longest periods with start, end, duration and peak;
// one line only when no level was reached long enough.
int PeriodsBlockHeight(const ReportPeriods& r, const PeriodsBlockStyle& style);

// Paints the block from the top of rect, across its width.
void PaintPeriodsBlock(QPainter& p, const QRect& rect, const ReportPeriods& r,
                       const PeriodsBlockStyle& style);

} // namespace vurodor
