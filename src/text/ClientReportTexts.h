// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rows of the text table that the reports for a client, the job beside the recordings, the
// strips per unit and the comparison as a deliverable show. Kept together, so that they can be
// moved in one place when rows are added elsewhere.
namespace vurodor
{

constexpr int kTextUnitStrips = 423;
constexpr int kTextPairDifferentUnits = 424;
constexpr int kTextReportButton = 425;
constexpr int kTextSummary = 426;
constexpr int kTextMeanAndMaximum = 427; // %0 mean, %1 maximum, %2 when
constexpr int kTextMeanFell = 428;       // %0 channel, %1 before, %2 after, %3 change in per cent
constexpr int kTextMeanRose = 429;       // the same
constexpr int kTextMeanUnchanged = 430;  // %0 channel, %1 mean
constexpr int kTextTimeAtOrAboveFromTo = 431; // %0 level, %1 before, %2 after
constexpr int kTextShiftLater = 432;          // %0 duration
constexpr int kTextOneDay = 433;
constexpr int kTextDays = 434; // %0
constexpr int kTextOneHour = 435;
constexpr int kTextHours = 436;
constexpr int kTextOneMinute = 437;
constexpr int kTextMinutes = 438;
constexpr int kTextOneSecond = 439;
constexpr int kTextSeconds = 440;
constexpr int kTextNotShifted = 441;
constexpr int kTextShareOfTime = 442; // %0 the band's span
constexpr int kTextNoPairTicked = 443;
constexpr int kTextRecordingsFilter = 444;
constexpr int kTextComparisonClosed = 445; // %0 why
constexpr int kTextOtherRecording = 446;
constexpr int kTextSampleInterval = 447;
constexpr int kTextReportDate = 448;
constexpr int kTextInstrument = 449;
constexpr int kTextSerialNumber = 450;
constexpr int kTextCalibrated = 451;
constexpr int kTextOperator = 452;
constexpr int kTextSite = 453;
constexpr int kTextLetterhead = 454;
constexpr int kTextThisJob = 455;
constexpr int kTextJobKeptIn = 456;      // %0 folder
constexpr int kTextJobNotStored = 457;   // %0 why
constexpr int kTextJobNeedsRecording = 458;
constexpr int kTextJobUnreadable = 459; // %0 the file and why
constexpr int kTextAppendix = 460;
constexpr int kTextShare = 461;
constexpr int kTextResult = 462;
constexpr int kTextLargerThanMb = 463; // %0 megabytes
constexpr int kTextShiftEarlier = 464; // %0 duration
constexpr int kTextFigures = 465;

} // namespace vurodor
