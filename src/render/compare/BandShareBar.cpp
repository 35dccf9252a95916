// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/compare/BandShareBar.h"

#include "core/Formats.h"
#include "render/StatsPanel.h"
#include "render/graph/PaintTools.h"

#include <algorithm>
#include <cmath>

namespace vurodor
{

namespace
{

// The histogram's colours of the bands, by the unit-free rule of its bars: green, yellow, red,
// magenta (nT puts a value of 0, 20, 100 and 500 into bands 0 to 3).
QColor BandColour(int band)
{
    static constexpr double kValues[4] = {0, 20, 100, 500};
    return ColorFromRef(GuidanceBarColor('B', kValues[band]));
}

} // namespace

void PaintBandShareBar(QPainter& p, const QRect& rect, const std::array<double, 4>& shares,
                       const QLocale& locale)
{
    p.save();
    const char sep = DecimalSeparatorOf(locale);
    const QFontMetrics metrics(p.font());
    double sum = 0;
    int left = rect.left();
    for (int band = 0; band < 4; ++band)
    {
        const double share = std::clamp(shares[size_t(band)], 0.0, 100.0);
        sum += share;
        // The edges follow the running total, so the parts close up without gaps or overlaps.
        const int right = rect.left() + RoundToInt(std::min(sum, 100.0) / 100.0 * rect.width());
        if (right > left)
        {
            const QRect part(left, rect.top(), right - left, rect.height());
            p.fillRect(part, BandColour(band));
            const QString label = QString::fromStdString(FormatFixed(share, 1, sep)) + " %";
            if (metrics.horizontalAdvance(label) + 4 <= part.width() &&
                metrics.height() <= part.height())
            {
                p.setPen(Qt::black);
                p.drawText(part, Qt::AlignCenter, label);
            }
        }
        left = std::max(left, right);
    }
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect.adjusted(0, 0, -1, -1));
    p.restore();
}

} // namespace vurodor
