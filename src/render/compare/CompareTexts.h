// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rows of the text table that the comparison of two recordings shows, in the window, the
// report and the pictures.
namespace vurodor
{

constexpr int kTextCompareWith = 349;
constexpr int kTextComparison = 350;
constexpr int kTextBefore = 351; // "A (before)"
constexpr int kTextAfter = 352;  // "B (after)"
constexpr int kTextAlignment = 353;
constexpr int kTextAlignClock = 354;
constexpr int kTextAlignStart = 355;
constexpr int kTextAlignShift = 356;
constexpr int kTextCommonSpan = 357;
constexpr int kTextWholeRecordings = 358;
constexpr int kTextNoCommonSpan = 359;
constexpr int kTextNoChannelPair = 360;
constexpr int kTextPairChannels = 361;
constexpr int kTextUnpaired = 362;
constexpr int kTextChange = 363;
constexpr int kTextChangePerCent = 364;
constexpr int kTextFigure = 365;
constexpr int kTextShareBelowLevel0 = 366; // ... 369: the four bands in order
constexpr int kTextCopyTable = 370;
constexpr int kTextComparisonReport = 371;
constexpr int kTextFiguresOfView = 372;
constexpr int kTextBandShares = 373;
constexpr int kTextShiftOfB = 374; // "%0": seconds
constexpr int kTextNoPartner = 375;
constexpr int kTextByNameAndUnit = 376;
constexpr int kTextPercentagePoints = 377;

// Texts the comparison shares with the rest of the program.
constexpr int kTextFileLabel = 0;
constexpr int kTextChannelLabel = 26;
constexpr int kTextCopyGraph = 34;
constexpr int kTextMinimum = 3; // ... 8: minimum to edges per hour, as the panel names them
constexpr int kTextExportGraphLabel = 316;
constexpr int kTextTimeRangeLabel = 319;
constexpr int kTextSamplesLabel = 320;

} // namespace vurodor
