// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vurodor
{

// The rows of the text table that the report's letterhead, cover and band bars and the report
// settings dialog show.
constexpr int kTextReportSettings = 329;
constexpr int kTextCompany = 330;
constexpr int kTextAddress = 331;
constexpr int kTextLogo = 332;
constexpr int kTextClient = 333;
constexpr int kTextClientAddress = 334;
constexpr int kTextRemark = 335;
constexpr int kTextLogoUnreadable = 336; // %0: the file and why
constexpr int kTextBrowse = 337;
constexpr int kTextGuidanceBands = 338;
constexpr int kTextContents = 339;
constexpr int kTextTimeAtOrAbove = 340; // %0: per cent, %1: the level with its unit
constexpr int kTextTimeBelow = 341;     // the same for the time below the first level
constexpr int kTextNoGuidanceLevels = 342;
constexpr int kTextRecordingCount = 343; // %0: how many

} // namespace vurodor
