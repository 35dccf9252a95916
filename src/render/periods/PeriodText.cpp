// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/periods/PeriodText.h"

#include "render/periods/PeriodTexts.h"
#include "render/report/BandBar.h"
#include "text/Texte.h"

#include <cmath>

namespace vurodor
{

namespace
{

QString T(int id) { return QString::fromStdString(Txt(id)); }

} // namespace

QString PeriodDurationText(double seconds, char decimalSeparator)
{
    // The tenths decide whether a fraction is shown. 12.44 s gives 124 tenths, which is not a
    // whole second, so the text becomes "0:00:12,4" with ','. 59.96 s gives 600 tenths, so it
    // falls through to the whole-second form.
    const double tenths = std::nearbyint(seconds * 10);
    const auto whole = static_cast<int64_t>(std::nearbyint(seconds));
    // Hours are not wrapped at 24 and are not padded. 3725 s gives 1, 2 and 5, so "1:02:05". 59.96
    // s rounds to 60 and reads "0:01:00".
    QString text = QStringLiteral("%1:%2:%3")
                       .arg(whole / 3600)
                       .arg((whole / 60) % 60, 2, 10, QLatin1Char('0'))
                       .arg(whole % 60, 2, 10, QLatin1Char('0'));
    if (seconds < 60 && std::fmod(tenths, 10.0) != 0)
    {
        const auto t = static_cast<int64_t>(tenths);
        text = QStringLiteral("0:00:%1%2%3")
                   .arg(t / 10, 2, 10, QLatin1Char('0'))
                   .arg(QLatin1Char(decimalSeparator))
                   .arg(t % 10);
    }
    return text;
}

QString PeriodLevelText(char unitCode, int level, char decimalSeparator)
{
    return T(kTextLevelOf)
        .replace(QLatin1String("%0"), QString::number(level))
        .replace(QLatin1String("%1"), LevelText(unitCode, level, decimalSeparator));
}

QString PeriodTotalsText(const ExceedanceResult& r, char decimalSeparator)
{
    if (r.Periods.empty())
        return T(kTextNoPeriod);
    // r.Longest indexes Periods, so it must point at a valid period whenever the list is not
    // empty. Each placeholder is filled by a plain text replace.
    return T(kTextPeriodTotals)
        .replace(QLatin1String("%0"), QString::number(r.Periods.size()))
        .replace(QLatin1String("%1"), PeriodDurationText(r.TotalSeconds, decimalSeparator))
        .replace(QLatin1String("%2"),
                 PeriodDurationText(r.Periods[size_t(r.Longest)].Seconds, decimalSeparator));
}

} // namespace vurodor
