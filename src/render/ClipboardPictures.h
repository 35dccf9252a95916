// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/graph/GraphInput.h"

#include <QFont>
#include <QImage>
#include <QString>

namespace vurodor
{

// The pictures and texts that the viewer's copy actions put on the clipboard. "Copy graph" needs
// none of these: it copies the window's graph bitmap as it is.

// Width of the statistics column of the large picture: the tree panel's share of the window.
int CopyAllLeftColumn(int treePanelWidth, int graphPanelWidth);

// "Copy all": 1500 x 1000, each visible channel's name and statistics panel in a row of the left
// column, the graph (in.OnScreen is ignored: drawn as a copy) on the right. Uses the statistics
// of the last repaint. A null image when no channel is visible: nothing is copied then.
QImage CopyAllPicture(const GraphInput& in, int treePanelWidth, int graphPanelWidth);

// "Copy histograms": the name and statistics panel of every visible channel, 192 pixels each,
// as wide as the tree panel. Brings the statistics of all channels up to date first, for a graph
// graphWidth pixels wide. A null image when no channel is visible.
QImage HistogramPicture(const GraphInput& in, int treePanelWidth, int graphWidth,
                        const QFont& font);

// "Copy histogram data": per visible channel its name, then one line per histogram class with
// the class bounds, its count and the running total, each right-aligned in 10 characters. Every
// line ends with a line break.
QString HistogramDataText(const TAufzeichnung& rec, const std::array<bool, kMaxChannels>& visible,
                          const QLocale& locale);

} // namespace vurodor
