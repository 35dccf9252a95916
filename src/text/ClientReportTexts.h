// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rows of the text table that the reports for a client, the job beside the recordings, the
// strips per unit and the comparison as a deliverable show. Kept together, so that they can be
// moved in one place when rows are added elsewhere.
namespace vurodor
{

constexpr int kTextUnitStrips = 378;
constexpr int kTextPairDifferentUnits = 379;
constexpr int kTextReportButton = 380;
constexpr int kTextSummary = 381;
constexpr int kTextMeanAndMaximum = 382; // %0 mean, %1 maximum, %2 when
constexpr int kTextMeanFell = 383;       // %0 channel, %1 before, %2 after, %3 change in per cent
constexpr int kTextMeanRose = 384;       // the same
constexpr int kTextMeanUnchanged = 385;  // %0 channel, %1 mean
constexpr int kTextTimeAtOrAboveFromTo = 386; // %0 level, %1 before, %2 after
constexpr int kTextShiftLater = 387;          // %0 duration
constexpr int kTextOneDay = 388;
constexpr int kTextDays = 389; // %0
constexpr int kTextOneHour = 390;
constexpr int kTextHours = 391;
constexpr int kTextOneMinute = 392;
constexpr int kTextMinutes = 393;
constexpr int kTextOneSecond = 394;
constexpr int kTextSeconds = 395;
constexpr int kTextNotShifted = 396;
constexpr int kTextShareOfTime = 397; // %0 the band's span
constexpr int kTextNoPairTicked = 398;
constexpr int kTextRecordingsFilter = 399;
constexpr int kTextComparisonClosed = 400; // %0 why
constexpr int kTextOtherRecording = 401;
constexpr int kTextSampleInterval = 402;
constexpr int kTextReportDate = 403;
constexpr int kTextInstrument = 404;
constexpr int kTextSerialNumber = 405;
constexpr int kTextCalibrated = 406;
constexpr int kTextOperator = 407;
constexpr int kTextSite = 408;
constexpr int kTextLetterhead = 409;
constexpr int kTextThisJob = 410;
constexpr int kTextJobKeptIn = 411;      // %0 folder
constexpr int kTextJobNotStored = 412;   // %0 why
constexpr int kTextJobNeedsRecording = 413;
constexpr int kTextJobUnreadable = 414; // %0 the file and why
constexpr int kTextAppendix = 415;
constexpr int kTextShare = 416;
constexpr int kTextResult = 417;
constexpr int kTextLargerThanMb = 418; // %0 megabytes
constexpr int kTextShiftEarlier = 419; // %0 duration
constexpr int kTextFigures = 420;

} // namespace vurodor
