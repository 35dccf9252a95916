// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/report/PeriodsBlock.h"

#include "analysis/BandVerdict.h"
#include "analysis/GuidanceBands.h"
#include "core/Formats.h"
#include "core/TKanal.h"
#include "core/Units.h"
#include "render/periods/PeriodText.h"
#include "render/periods/PeriodTexts.h"
#include "render/report/BandBar.h"
#include "render/report/ReportPageFrame.h"
#include "text/Texte.h"

#include <QFontMetrics>
#include <QPainter>
#include <array>

namespace vurodor
{

namespace
{

// This space below the block is counted only in PeriodsBlockHeight. Painting leaves it empty.
constexpr int kGap = 4;

QString T(int id) { return QString::fromStdString(Txt(id)); }

// Heights are measured on the style's device, so that they match what a painter on that device
// draws.
int Height(const QFont& f, const PeriodsBlockStyle& s)
{
    return QFontMetrics(f, const_cast<QPaintDevice*>(s.Device)).height();
}

// Text wider than the cell is cut with an ellipsis on the right, so that no cell runs into the
// next column.
void Cell(QPainter& p, const QFont& f, const QRect& r, int flags, const QString& text,
          const PeriodsBlockStyle& s, const QColor& colour = Qt::black)
{
    p.setFont(f);
    p.setPen(colour);
    const QFontMetrics m(f, const_cast<QPaintDevice*>(s.Device));
    p.drawText(r, flags, m.elidedText(text, Qt::ElideRight, r.width()));
}

// The placeholders are filled as follows: %0 takes the level number, %1 takes its text in the
// channel's unit, and %2 takes the merge gap in whole seconds (60).
QString HeadingText(const ReportPeriods& r, char sep)
{
    return T(kTextReportPeriods)
        .replace(QLatin1String("%0"), QString::number(r.Level))
        .replace(QLatin1String("%1"), LevelText(r.UnitCode, r.Level, sep))
        .replace(QLatin1String("%2"),
                 QString::fromStdString(FormatFixed(kReportMergeSeconds, 0, sep)));
}

// The table lists at most kReportLongestPeriods rows. For example, 8 periods give 5 rows, and no
// result gives 0.
size_t Listed(const ReportPeriods& r)
{
    return r.Result ? std::min(r.Result->Periods.size(), kReportLongestPeriods) : 0;
}

} // namespace

// The band number from HighestBandReached is shifted down by one to give the level. When no shares
// can be computed, the result is -1.
int ReportPeriodLevel(const TKanal& k, int32_t from, int32_t to)
{
    const auto shares = GuidanceBandShares(k, from, to);
    return shares ? HighestBandReached(*shares) - 1 : -1;
}

ReportPeriods ReportPeriodsOf(const TKanal& k, const std::vector<double>& times, int32_t from,
                              int32_t to, int level)
{
    ReportPeriods r;
    r.UnitCode = k.UnitCode;
    r.Level = level;
    // A level of -1 leaves Result empty, and both the height and the painting take that as "no
    // level".
    if (level >= 0)
        r.Result = FindExceedancePeriods(k, times, from, to, {level, kReportMergeSeconds, 0});
    return r;
}

// This must add up exactly the rows PaintPeriodsBlock draws: heading, totals, a 2-unit gap, the
// table head, then n rows. For example, 5 listed periods with a Small height of 10 add 50.
int PeriodsBlockHeight(const ReportPeriods& r, const PeriodsBlockStyle& s)
{
    if (r.Level < 0 || !r.Result)
        return Height(s.Body, s) + kGap;
    const size_t n = Listed(r);
    return Height(s.Bold, s) + Height(s.Body, s) +
           (n > 0 ? 2 + Height(s.SmallBold, s) + static_cast<int>(n) * Height(s.Small, s) : 0) +
           kGap;
}

void PaintPeriodsBlock(QPainter& p, const QRect& rect, const ReportPeriods& r,
                       const PeriodsBlockStyle& s)
{
    const int x = rect.left();
    const int w = rect.width();
    int y = rect.top();
    const char sep = s.DecimalSeparator;
    if (r.Level < 0 || !r.Result)
    {
        Cell(p, s.Body, QRect(x, y, w, Height(s.Body, s)), Qt::AlignLeft,
             T(kTextNoLevelReached)
                 .replace(QLatin1String("%0"),
                          QString::fromStdString(FormatFixed(kBandReachedShare, 0, sep))),
             s, kReportMuted);
        return;
    }
    const int hb = Height(s.Bold, s);
    Cell(p, s.Bold, QRect(x, y, w, hb), Qt::AlignLeft, HeadingText(r, sep), s);
    y += hb;
    const int hd = Height(s.Body, s);
    Cell(p, s.Body, QRect(x, y, w, hd), Qt::AlignLeft, PeriodTotalsText(*r.Result, sep), s);
    // The extra 2 is the gap that PeriodsBlockHeight counts before the table.
    y += hd + 2;
    const size_t n = Listed(r);
    // When there are no periods to list, the totals line ends the block.
    if (n == 0)
        return;

    // Start and end take most of the width; duration and peak the rest.
    const std::array<int, 5> edges{x, x + w * 32 / 100, x + w * 64 / 100, x + w * 80 / 100,
                                   x + w};
    // Each cell stops 6 units short of the next edge, so that right-aligned and left-aligned texts
    // never touch.
    const auto column = [&](size_t c, int top, int h)
    { return QRect(edges[c], top, edges[c + 1] - edges[c] - 6, h); };
    const int hh = Height(s.SmallBold, s);
    const QString heads[4] = {T(kTextPeriodStart), T(kTextPeriodEnd), T(kTextDuration),
                              T(kTextPeak)};
    for (size_t c = 0; c < 4; ++c)
        Cell(p, s.SmallBold, column(c, y, hh), c >= 2 ? Qt::AlignRight : Qt::AlignLeft, heads[c],
             s);
    y += hh;
    const int hs = Height(s.Small, s);
    bool stripe = false;
    // LongestPeriods yields indices into Periods, in the order the rows are drawn.
    for (const int i : LongestPeriods(*r.Result, n))
    {
        const ExceedancePeriod& e = r.Result->Periods[size_t(i)];
        // Every second row, starting with the second, gets a shaded background.
        if (stripe)
            p.fillRect(QRect(x, y, w, hs), kReportStripe);
        stripe = !stripe;
        const QString cells[4] = {
            s.DateTimeText(e.Start), s.DateTimeText(e.End), PeriodDurationText(e.Seconds, sep),
            QString::fromStdString(FormatReading(e.Peak, sep)) + QLatin1Char(' ') +
                QString::fromStdString(UnitTextOf(r.UnitCode))};
        for (size_t c = 0; c < 4; ++c)
            Cell(p, s.Small, column(c, y, hs), c >= 2 ? Qt::AlignRight : Qt::AlignLeft, cells[c],
                 s);
        y += hs;
    }
}

} // namespace vurodor
