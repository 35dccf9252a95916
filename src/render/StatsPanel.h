// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/compare/RangeFigures.h"

#include <QColor>
#include <QLocale>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QPainter;
class QRect;

namespace vurodor
{

class TAufzeichnung;
class TKanal;

// A colour of the model (0x00BBGGRR, red in the low byte) as Qt takes it.
QColor ColorFromRef(uint32_t color);

// The colour of a histogram bar for a value of a channel with that unit: green, yellow, red or
// magenta below the first, second, third guidance level and beyond; blue for a unit without
// guidance levels.
uint32_t GuidanceBarColor(char unitCode, double value);

// The edge threshold of a channel as its criterion reads it: a level or rise in the channel's
// unit, a factor, or a rise per second; empty for a criterion outside 0..3.
std::string EdgeThresholdText(const TKanal& k, char decimalSeparator);

// The locale's decimal separator as the number formatting takes it: a single ASCII character,
// otherwise a point.
char DecimalSeparatorOf(const QLocale& locale);

// The rows of a channel's statistics panel, label and value as the panel writes them: minimum,
// maximum, mean, standard deviation, 95th percentile, edges per hour, the edge criterion with its
// threshold (Technical: what a report keeps for its appendix) and, where there are peaks, their
// mean. The statistics must be current.
struct StatsRow
{
    std::string Label;
    std::string Value;
    // The figure whose definition over a range the row shares: its own, or for the average of
    // peaks the spread (both need a range that is not flat); none for the edge criterion.
    std::optional<Figure> DefinedWith;
    bool Technical = false;
};
std::vector<StatsRow> ChannelStatsRows(const TKanal& k, char decimalSeparator);

// The histogram's bars of a channel in box (right and bottom inclusive, as the panel draws them),
// each pixel column in the colour of the guidance band of its value; nothing for a flat range.
void DrawHistogramBars(QPainter& painter, const QRect& box, const TKanal& k);

// Paints the statistics panel of one channel into rect: the statistics as labelled rows, the
// colour swatch, the histogram coloured by guidance level with markers for zero, the mean and
// one standard deviation either side (the markers only for a visible channel). A channel whose
// statistics are not valid is asked to compute them first. An invalid channel index or an
// empty recording gives a crossed-out rectangle. The locale supplies the decimal separator; the
// painter is left as it was found.
void DrawChannelStats(QPainter& painter, const QRect& rect, TAufzeichnung& rec, int channelIndex,
                      bool channelVisible, const QLocale& locale);

} // namespace vurodor
