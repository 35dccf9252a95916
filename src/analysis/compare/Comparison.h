// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/compare/ChannelPairing.h"
#include "analysis/compare/CompareAlignment.h"
#include "analysis/compare/RangeFigures.h"

#include <optional>
#include <vector>

namespace vurodor
{

class StatsCache;
class TAufzeichnung;

// The width of the viewer's graph at its design size: the comparison counts edges as a view of
// that width does, unless told otherwise.
constexpr int kCompareColumns = 1182;

struct CompareOptions
{
    Alignment Align;
    // Pairs chosen by index; without them the channels pair by unit and name.
    std::optional<std::vector<ChannelPair>> Pairs;
    int Columns = kCompareColumns;
    int Threads = 0; // as FiguresOfAll takes them
};

// The figures of one pair over one span: A's, B's, each over its own samples of the span.
struct PairFigures
{
    ChannelPair Pair;
    RangeFigures A;
    RangeFigures B;
};

// Two recordings compared: how they were paired and laid over each other, the span they share
// and, for every pair, the figures of that span and of each whole recording.
struct Comparison
{
    ChannelPairing Pairing;
    Alignment Align;
    AlignedOffsets Offsets;
    std::optional<TimeSpan> Common; // on the common axis; nothing when they do not overlap
    SampleRange CommonA;            // the samples of each within the common span
    SampleRange CommonB;
    std::vector<PairFigures> CommonFigures; // one per pair, empty without a common span
    std::vector<PairFigures> WholeFigures;  // one per pair
};

// Compares a (before) with b (after). Neither recording's own statistics change: the figures are
// computed in caches lent to the channels for the time.
Comparison CompareRecordings(TAufzeichnung& a, TAufzeichnung& b, const CompareOptions& options);

// The figures of every pair over the samples of each recording that lie within span of the
// common axis, for a graph columns pixels wide: what the comparison window shows for its view.
// The work is done in the caches given, one per channel of each recording, which keep the
// computation and the curves' summaries for drawing; the recordings' own statistics stay as they
// were.
std::vector<PairFigures> FiguresOverSpan(TAufzeichnung& a, TAufzeichnung& b,
                                         const std::vector<ChannelPair>& pairs,
                                         const AlignedOffsets& offsets, const TimeSpan& span,
                                         int columns, std::vector<StatsCache>& cachesA,
                                         std::vector<StatsCache>& cachesB, int threads = 0);

// Whether figure f of a pair can be set against each other: the values and the spread need the
// same unit text, the shares of the bands the same unit code (the same levels); edges per hour
// always compare.
bool FigureComparable(const TAufzeichnung& a, const TAufzeichnung& b, const ChannelPair& pair,
                      Figure f);

// The change of figure f within a pair, absent where the figures cannot be compared.
FigureChange PairChange(const TAufzeichnung& a, const TAufzeichnung& b, const PairFigures& p,
                        Figure f);

} // namespace vurodor
