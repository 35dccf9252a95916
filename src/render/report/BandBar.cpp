// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/report/BandBar.h"

#include "core/Formats.h"
#include "core/RoundEven.h"
#include "core/Units.h"
#include "render/StatsPanel.h"

#include <QPainter>
#include <QRect>
#include <algorithm>
#include <cmath>

namespace vurodor
{

QColor GuidanceBandColor(char unitCode, int band)
{
    // A value on a level belongs to the band above it, so each level stands for its band.
    const double value = band <= 0 ? 0.0 : GuidanceLevel(unitCode, std::min(band, 3) - 1);
    return ColorFromRef(GuidanceBarColor(unitCode, value));
}

QString LevelText(char unitCode, int level, char decimalSeparator)
{
    const double v = GuidanceLevel(unitCode, level);
    // Finds the fewest decimals, at most 3, whose rounding gives v back within a relative 1e-9.
    // 0.2 stops at one decimal and 20 at none; 0.1234 runs out at three and prints 0.123.
    int decimals = 0;
    while (decimals < 3 &&
           std::fabs(RoundEven(v * std::pow(10.0, decimals)) / std::pow(10.0, decimals) - v) >
               1e-9 * std::max(1.0, std::fabs(v)))
        ++decimals;
    QString text = QString::fromStdString(FormatFixed(v, decimals, decimalSeparator));
    const std::string unit = UnitTextOf(unitCode);
    if (!unit.empty())
        text += ' ' + QString::fromStdString(unit);
    return text;
}

QString BandRangeText(char unitCode, int band, char decimalSeparator)
{
    if (band <= 0)
        return QStringLiteral("< ") + LevelText(unitCode, 0, decimalSeparator);
    if (band >= kGuidanceBandCount - 1)
        return QStringLiteral("≥ ") + LevelText(unitCode, kGuidanceBandCount - 2, decimalSeparator);
    // A middle band's lower level is printed without its unit. The chop removes the unit text and
    // the blank that LevelText puts before it.
    QString lower = LevelText(unitCode, band - 1, decimalSeparator);
    // The unit once, after the upper level.
    const std::string unit = UnitTextOf(unitCode);
    if (!unit.empty())
        lower.chop(int(QString::fromStdString(unit).size()) + 1);
    return lower + QStringLiteral(" – ") + LevelText(unitCode, band, decimalSeparator);
}

QString PerCentText(double perCent, char decimalSeparator)
{
    return QString::fromStdString(FormatFixed(perCent, 1, decimalSeparator)) + QStringLiteral(" %");
}

void DrawBandBar(QPainter& p, const QRect& rect, char unitCode,
                 const std::array<double, kGuidanceBandCount>& shares)
{
    p.save();
    p.setPen(Qt::NoPen);
    double sum = 0;
    int left = rect.left();
    for (int b = 0; b < kGuidanceBandCount; ++b)
    {
        sum += shares[size_t(b)];
        // Each edge comes from the running sum clamped to 0..100, and the last band always ends at
        // the right edge, so rounding never leaves a gap. Taking the larger of left and right
        // keeps a negative share from moving an edge back.
        const int right =
            b == kGuidanceBandCount - 1
                ? rect.left() + rect.width()
                : rect.left() + int(RoundEven(std::clamp(sum, 0.0, 100.0) / 100.0 * rect.width()));
        if (right > left)
            p.fillRect(QRect(left, rect.top(), right - left, rect.height()),
                       GuidanceBandColor(unitCode, b));
        left = std::max(left, right);
    }
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::NoBrush);
    // The outline is drawn after the fills and shrunk by one, so a one-pixel pen stays inside
    // rect.
    p.drawRect(rect.adjusted(0, 0, -1, -1));
    p.restore();
}

} // namespace vurodor
