// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QLocale>
#include <cstdint>
#include <string>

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

// Paints the statistics panel of one channel into rect: the statistics as labelled rows, the
// colour swatch, the histogram coloured by guidance level with markers for zero, the mean and
// one standard deviation either side (the markers only for a visible channel). A channel whose
// statistics are not valid is asked to compute them first. An invalid channel index or an
// empty recording gives a crossed-out rectangle. The locale supplies the decimal separator; the
// painter is left as it was found.
void DrawChannelStats(QPainter& painter, const QRect& rect, TAufzeichnung& rec, int channelIndex,
                      bool channelVisible, const QLocale& locale);

} // namespace vurodor
