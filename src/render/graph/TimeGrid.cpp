// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/graph/TimeGrid.h"

#include "core/DateTime.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace vurodor
{

namespace
{

constexpr int kLevels = 6;
constexpr int64_t kUnit[kLevels] = {864000, 36000, 9000, 600, 150, 10};
constexpr int kLabelFactor[kLevels] = {8, 2, 5, 5, 8, 8};
constexpr double kTenthsPerDay = 864000.0;

// The first level whose unit divides t; the units divide one another, so that is the largest.
int LevelOf(int64_t t)
{
    for (int j = 0; j < kLevels; ++j)
        if (t % kUnit[j] == 0)
            return j;
    return -1;
}

int64_t CandidateStep(double q)
{
    if (q > 300)
        return 300;
    if (q > 60)
        return 60;
    if (q > 30)
        return 30;
    if (q > 20)
        return 20;
    if (q > 10)
        return 10;
    return 1;
}

// Whole tenths of a second from midnight; floor division for the (theoretical) negative case.
int64_t FloorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

int64_t TruncDiv(int64_t a, int64_t b) { return a / b; }

} // namespace

int64_t TimeGridUnit(int level) { return kUnit[level]; }

int TimeGridGrey(int level) { return int(RoundEven(level * 255.0 / 6.0)); }

int TimeGridLabelFactor(int level) { return kLabelFactor[level]; }

TimeGridLayout ComputeTimeGrid(double tf, double tl, int width, int charWidth)
{
    TimeGridLayout g;
    if (width <= 0)
        return g;
    const double q = (tl - tf) * kSecondsPerDay / width;
    g.SecondsPerPixel = q;
    // Equal or falling time stamps give no time axis to divide; the arithmetic below would
    // divide by zero.
    if (!(q > 0) || !std::isfinite(q))
        return g;
    g.Step = CandidateStep(q);
    g.Midnight = std::floor(tf);
    const int64_t dFirst = int64_t(RoundEven((tf - g.Midnight) * kTenthsPerDay));
    const int64_t dLast = int64_t(RoundEven((tl - g.Midnight) * kTenthsPerDay));

    // Only units wider than 16 pixels draw, and the units divide one another, so the drawn ticks
    // are exactly the multiples of the smallest such unit among the candidate ticks.
    int finest = -1;
    for (int j = 0; j < kLevels; ++j)
        if (kUnit[j] / 10.0 / q > 16)
            finest = j;
    if (finest < 0)
        return g;
    const int64_t stride = std::lcm(g.Step, kUnit[finest]);
    const int64_t tStart = g.Step * TruncDiv(dFirst, g.Step);
    const int64_t tEnd = g.Step * TruncDiv(dLast, g.Step);
    for (int64_t t = stride * (FloorDiv(tStart - 1, stride) + 1); t <= tEnd; t += stride)
    {
        const int level = LevelOf(t);
        if (level < 0)
            continue;
        const double unitPixels = kUnit[level] / 10.0 / q;
        TimeTick tick;
        tick.T = t;
        tick.Level = level;
        tick.X = RoundToInt(double(t - dFirst) / q / 10.0);
        tick.Labelled = unitPixels > kLabelFactor[level] * double(charWidth);
        g.Ticks.push_back(tick);
    }
    return g;
}

QString FourDigitYearPattern(const QLocale& locale)
{
    QString pattern = locale.dateFormat(QLocale::ShortFormat);
    // "yy" on its own (not part of "yyyy") becomes "yyyy".
    static const QRegularExpression twoDigits(QStringLiteral("(?<!y)yy(?!y)"));
    pattern.replace(twoDigits, QStringLiteral("yyyy"));
    return pattern;
}

QString TimeTickLabel(const TimeGridLayout& grid, const TimeTick& tick, const QLocale& locale,
                      bool dayDates)
{
    const DateTimeFields f = DecodeDateTime(grid.Midnight + double(tick.T) / kTenthsPerDay);
    const QDate date(f.year, f.month, f.day);
    if (tick.Level == 0 && dayDates)
        return locale.toString(date, FourDigitYearPattern(locale));
    if (tick.Level == 0)
        return locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
    const QTime time(f.hour, f.minute, f.second);
    // On a page a whole hour reads as a time of day; the viewer's graph keeps its short form.
    if (tick.Level == 1)
        return locale.toString(time, dayDates ? QStringLiteral("hh:mm") : QStringLiteral("hh"));
    if (tick.Level <= 3)
        return locale.toString(time, QStringLiteral("hh:mm"));
    return locale.toString(time, QStringLiteral("hh:mm:ss"));
}

std::vector<bool> PlaceTimeLabels(const std::vector<TimeLabelSpan>& labels)
{
    // A label is drawn twice, the white shadow one pixel left of the black text, so it covers
    // Left - 1 up to Left + Width.
    const auto fitsAfter = [](const TimeLabelSpan& label, int64_t lastRight)
    { return label.Left - 1 >= lastRight; };
    const size_t n = labels.size();
    std::vector<bool> shown(n, false);
    int64_t lastRight = INT64_MIN;
    for (size_t i = 0; i < n; ++i)
        if (labels[i].Level == 0 && fitsAfter(labels[i], lastRight))
        {
            shown[i] = true;
            lastRight = int64_t(labels[i].Left) + labels[i].Width;
        }
    // The first day name drawn after each label, which the label must also leave room for.
    std::vector<size_t> nextDay(n + 1, n);
    for (size_t i = n; i-- > 0;)
        nextDay[i] = shown[i] ? i : nextDay[i + 1];
    lastRight = INT64_MIN;
    for (size_t i = 0; i < n; ++i)
    {
        const TimeLabelSpan& label = labels[i];
        const int64_t right = int64_t(label.Left) + label.Width;
        if (label.Level != 0 && fitsAfter(label, lastRight))
        {
            const size_t day = nextDay[i + 1];
            shown[i] = day == n || fitsAfter(labels[day], right);
        }
        if (shown[i])
            lastRight = right;
    }
    return shown;
}

std::vector<PlacedTimeLabel> TimeLabels(const TimeGridLayout& grid, const QFontMetrics& metrics,
                                        const QLocale& locale, const TimeAxisStyle& style,
                                        int plotWidth)
{
    std::vector<PlacedTimeLabel> candidates;
    std::vector<TimeLabelSpan> spans;
    for (const TimeTick& tick : grid.Ticks)
    {
        if (!tick.Labelled)
            continue;
        const QString text = TimeTickLabel(grid, tick, locale, style.DayDates);
        const int width = metrics.horizontalAdvance(text);
        const int half = width / 2;
        if (tick.X - half <= 0)
            continue;
        if (style.KeepInside && tick.X - half + width >= plotWidth)
            continue;
        candidates.push_back({tick.X - half, text});
        spans.push_back({tick.X - half, width, tick.Level});
    }
    const std::vector<bool> shown = PlaceTimeLabels(spans);
    std::vector<PlacedTimeLabel> labels;
    for (size_t i = 0; i < candidates.size(); ++i)
        if (shown[i])
            labels.push_back(std::move(candidates[i]));
    return labels;
}

void DrawTimeGrid(QPainter& p, const Box& plot, int pass, double tf, double tl,
                  const QLocale& locale, const TimeAxisStyle& style)
{
    const int charWidth = TextWidth(p, QStringLiteral("0"));
    const TimeGridLayout grid = ComputeTimeGrid(tf, tl, plot.Width(), charWidth);
    if (grid.Ticks.empty())
        return;
    p.save();
    p.setBackgroundMode(Qt::TransparentMode);
    const QFontMetrics metrics(p.font());
    if (pass == 1)
        for (const TimeTick& tick : grid.Ticks)
        {
            const int x = plot.Left + tick.X;
            const int g = TimeGridGrey(tick.Level);
            p.setPen(QPen(QColor(g, g, g), 1));
            p.drawLine(x, plot.Top, x, plot.Bottom - 1);
        }
    else
    {
        const int th = metrics.height();
        for (const PlacedTimeLabel& label :
             TimeLabels(grid, metrics, locale, style, plot.Width()))
        {
            const int x = plot.Left + label.Left;
            if (style.LabelsBelow)
            {
                p.setPen(Qt::black);
                TextOut(p, x, plot.Bottom + 2, label.Text);
                continue;
            }
            p.setPen(Qt::white);
            TextOut(p, x - 1, plot.Bottom - th - 1, label.Text);
            p.setPen(Qt::black);
            TextOut(p, x, plot.Bottom - th, label.Text);
        }
    }
    p.restore();
}

} // namespace vurodor
