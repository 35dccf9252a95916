// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Recordings built in memory for the graph tests, the bench-like pictures and the navigation.

#include "core/DateTime.h"
#include "core/TAufzeichnung.h"

#include <QColor>
#include <QImage>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace vurodor::test
{

// Adds a channel whose sample k is value(k), with its statistics range set to the whole channel
// and MinValue/MaxValue filled in (the graph reads only those unless statistics are computed).
inline TKanal& AddChannel(TAufzeichnung& rec, const std::string& name, char unit, uint32_t color,
                          const std::function<float(int)>& value)
{
    auto k = std::make_unique<TKanal>(name, unit);
    const int n = rec.SampleCount();
    k->SetCount(n);
    k->Color = color;
    double lo = 0;
    double hi = 0;
    for (int i = 0; i < n; ++i)
    {
        const float v = value(i);
        k->Samples[size_t(i)] = v;
        lo = i == 0 ? v : std::min(lo, double(v));
        hi = i == 0 ? v : std::max(hi, double(v));
    }
    k->MinValue = lo;
    k->MaxValue = hi;
    rec.Channels.push_back(std::move(k));
    return *rec.Channels.back();
}

// A time axis of n samples, one every intervalSeconds from start, viewing all of it.
inline void SetTimes(TAufzeichnung& rec, int n, double start, double intervalSeconds)
{
    rec.Times.resize(size_t(n));
    for (int i = 0; i < n; ++i)
        rec.Times[size_t(i)] = start + i * intervalSeconds / kSecondsPerDay;
    rec.ViewFrom = 0;
    rec.ViewTo = n - 1;
}

inline QColor Pixel(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)); }

} // namespace vurodor::test
