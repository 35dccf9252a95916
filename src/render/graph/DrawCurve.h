// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/TKanal.h"
#include "render/graph/PaintTools.h"

#include <QPainter>

namespace vurodor
{

// Draws |sample| of k over the samples from..to into the plot, scaled from bottom (at the lower
// edge) to top, with the painter's pen. The samples of one pixel column become one vertical
// stroke plus one line to the next column, so the cost in lines does not grow with the number of
// samples; a column of many samples reads k.Summary where that is current for them (after the
// statistics of the view), so that the cost in reading does not grow much either. Flagged samples
// leave a gap. Views of more than 16 pixels per sample step get round markers and, up to 10000
// samples, a shadow. In peak mode a band 20 pixels deep under the curve is filled with the
// painter's brush.
void DrawCurve(QPainter& p, const TKanal& k, const Box& plot, bool peakMode, double top,
               double bottom, int from, int to);

// The same with a summary kept apart from the channel (a statistics cache of its own, as the
// comparison keeps one); it is read only where it is current for these samples, like the
// channel's own. nullptr walks every sample.
void DrawCurve(QPainter& p, const TKanal& k, const SampleSummary* summary, const Box& plot,
               bool peakMode, double top, double bottom, int from, int to);

} // namespace vurodor
