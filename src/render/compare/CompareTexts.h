#pragma once

// The rows of the text table that the comparison of two recordings shows, in the window, the
// report and the pictures.
namespace vurodor
{

constexpr int kTextCompareWith = 329;
constexpr int kTextComparison = 330;
constexpr int kTextBefore = 331; // "A (before)"
constexpr int kTextAfter = 332;  // "B (after)"
constexpr int kTextAlignment = 333;
constexpr int kTextAlignClock = 334;
constexpr int kTextAlignStart = 335;
constexpr int kTextAlignShift = 336;
constexpr int kTextCommonSpan = 337;
constexpr int kTextWholeRecordings = 338;
constexpr int kTextNoCommonSpan = 339;
constexpr int kTextNoChannelPair = 340;
constexpr int kTextPairChannels = 341;
constexpr int kTextUnpaired = 342;
constexpr int kTextChange = 343;
constexpr int kTextChangePerCent = 344;
constexpr int kTextFigure = 345;
constexpr int kTextShareBelowLevel0 = 346; // ... 349: the four bands in order
constexpr int kTextCopyTable = 350;
constexpr int kTextComparisonReport = 351;
constexpr int kTextFiguresOfView = 352;
constexpr int kTextBandShares = 353;
constexpr int kTextShiftOfB = 354; // "%0": seconds
constexpr int kTextNoPartner = 355;
constexpr int kTextByNameAndUnit = 356;
constexpr int kTextPercentagePoints = 357;

// Texts the comparison shares with the rest of the program.
constexpr int kTextFileLabel = 0;
constexpr int kTextChannelLabel = 26;
constexpr int kTextCopyGraph = 34;
constexpr int kTextMinimum = 3; // ... 8: minimum to edges per hour, as the panel names them
constexpr int kTextExportGraphLabel = 316;
constexpr int kTextTimeRangeLabel = 319;
constexpr int kTextSamplesLabel = 320;

} // namespace vurodor
