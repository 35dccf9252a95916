// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rows of the text table that the exceedance periods show, in the viewer's window and in the
// reports.
namespace vurodor
{

constexpr int kTextExceedancePeriods = 378;
constexpr int kTextLevelOf = 379; // %0: the level's number, %1: its value with the unit
constexpr int kTextJoinGaps = 380;
constexpr int kTextMinDuration = 381;
constexpr int kTextDuration = 382;
constexpr int kTextPeak = 383;
constexpr int kTextPeakTime = 384;
constexpr int kTextPeriodTotals = 385; // %0: how many, %1: together, %2: the longest
constexpr int kTextNoPeriod = 386;
constexpr int kTextCopy = 387;
constexpr int kTextClose = 388;
constexpr int kTextReportPeriods = 389; // %0: level, %1: its value, %2: seconds joined
constexpr int kTextLongestPeriods = 390;
constexpr int kTextNoLevelReached = 391; // %0: the share in per cent

// Texts the periods share with the rest of the program.
constexpr int kTextPeriodMean = 5;     // "Average"
constexpr int kTextPeriodChannel = 26; // "Channel"
constexpr int kTextPeriodUnit = 61;    // "Unit"
constexpr int kTextPeriodSamples = 320;
constexpr int kTextPeriodStart = 323;
constexpr int kTextPeriodEnd = 324;
constexpr int kTextPeriodNoLevels = 342; // "no guidance levels"

} // namespace vurodor
