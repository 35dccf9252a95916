// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/graph/ValueScale.h"

#include <algorithm>
#include <cmath>

namespace vurodor
{

// Examples: 37 becomes 50, 0.05 is raised to 0.1 and then becomes 10, and 300000 is above every
// step and is kept as it is.
double RoundScaleTop(double largestAbs)
{
    static constexpr double kSteps[] = {10,   20,   50,    100,   200,   500,    1000,
                                        2000, 5000, 10000, 20000, 50000, 100000, 200000};
    const double top = std::max(0.1, largestAbs);
    for (const double step : kSteps)
        if (step >= top)
            return step;
    return top;
}

double GraphScaleTop(const TAufzeichnung& rec, const std::array<bool, kMaxChannels>& visible,
                     int manualTop)
{
    if (manualTop > 0)
        return manualTop;
    // Starting at 0.1 means a recording with no visible channel still gets a top of 10. Channels
    // past kMaxChannels are never looked at.
    double largest = 0.1;
    const int n = std::min(rec.ChannelCount(), kMaxChannels);
    for (int i = 0; i < n; ++i)
    {
        if (!visible[size_t(i)])
            continue;
        const TKanal& k = rec.Channel(i);
        largest = std::max({largest, std::fabs(k.MinValue), std::fabs(k.MaxValue)});
    }
    return RoundScaleTop(largest);
}

QString ValueLabel(int k, double top, double bottom, const QLocale& locale)
{
    QLocale l = locale;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    // The value is the bottom plus k tenths of the span. With top 50, bottom 0 and k = 3 this
    // gives 15, printed without decimals as "   15". With top 10 and the same k the span is under
    // 20, so it prints as "  3.0".
    const double value = k / 10.0 * (top - bottom) + bottom;
    const int decimals = (top - bottom) < 20 ? 1 : 0;
    return l.toString(value, 'f', decimals).rightJustified(5);
}

} // namespace vurodor
