// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/graph/DrawCurve.h"

#include <QPolygon>
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace vurodor
{

namespace
{

struct CurveWalk
{
    const TKanal& k;
    const SampleSummary* summary; // where the wide runs may be read
    Box plot;
    int from = 0;
    int to = 0;
    double top = 0;
    double bottom = 0;
    bool dense = false;
};

void DrawMarker(QPainter& p, const QPoint& c, const QColor& colour, bool highlight)
{
    p.save();
    p.setBrush(colour);
    QPen pen = p.pen();
    pen.setColor(colour);
    p.setPen(pen);
    p.drawEllipse(c, 4, 4);
    if (highlight)
    {
        p.setPen(QPen(Qt::white, 1));
        static constexpr int kSpot[5][2] = {{-2, -1}, {-2, -2}, {-2, 0}, {-1, -2}, {0, -2}};
        for (const auto& d : kSpot)
            p.drawPoint(c.x() + d[0], c.y() + d[1]);
    }
    p.restore();
}

// The state of one walk along the curve: the previous point, the y range of the current pixel
// column and whether a flagged sample came since the last valid one.
class CurveWalker
{
public:
    CurveWalker(QPainter& p, const CurveWalk& w, int offset, const QColor& colour,
                std::vector<QPoint>* peak)
        : p_(p), w_(w), colour_(colour), peak_(peak), height_(w.plot.Height()),
          left_(w.plot.Left + offset), base_(w.plot.Bottom + offset), highlight_(offset == 0)
    {
        if (!w.dense)
            lines_.reserve(size_t(2 * w.plot.Width() + 4));
    }

    void Flag() { gap_ = true; }

    // A valid sample at column x and height y.
    void Sample(int x, int y)
    {
        if (x == lastx_)
        {
            lowest_ = std::min(lowest_, y);
            highest_ = std::max(highest_, y);
        }
        else
        {
            if (lowest_ < highest_ && !gap_)
                Line(left_ + lastx_, base_ - lowest_, left_ + lastx_, base_ - highest_);
            if (!(lasty_ == height_ && y == height_) && !gap_)
            {
                Line(left_ + lastx_, base_ - lasty_, left_ + x, base_ - y);
                if (peak_)
                {
                    if (peak_->empty())
                        peak_->emplace_back(left_ + lastx_, base_ - lasty_);
                    peak_->emplace_back(left_ + x, base_ - y);
                }
            }
            if (w_.dense && !gap_)
                DrawMarker(p_, QPoint(left_ + x, base_ - y), colour_, highlight_);
            lowest_ = highest_ = y;
            lastx_ = x;
        }
        lasty_ = y;
        gap_ = false;
    }

    // A run of valid samples in column x: the same as Sample for each of them in turn.
    void Run(int x, int first, int low, int high, int last)
    {
        Sample(x, first);
        lowest_ = std::min(lowest_, low);
        highest_ = std::max(highest_, high);
        lasty_ = last;
    }

    void Finish()
    {
        if (!lines_.empty())
            p_.drawLines(lines_.data(), int(lines_.size()));
    }

private:
    // Sparse views draw few, far apart points; they are drawn as they come so that each marker
    // lies under the line that leaves it. Decimated views collect their lines.
    void Line(int x1, int y1, int x2, int y2)
    {
        if (w_.dense)
            p_.drawLine(x1, y1, x2, y2);
        else
            lines_.emplace_back(x1, y1, x2, y2);
    }

    QPainter& p_;
    const CurveWalk& w_;
    QColor colour_;
    std::vector<QPoint>* peak_;
    int height_;
    int left_;
    int base_;
    bool highlight_;
    std::vector<QLine> lines_;
    int lastx_ = 0;
    int lasty_ = 0;
    int lowest_ = INT_MAX; // empty at the start
    int highest_ = INT_MIN;
    bool gap_ = false;
};

// One walk over the samples in the given colour, shifted by offset pixels right and down;
// returns through peak the points of the connecting lines. The samples of one pixel column form
// a run; a run without flagged samples needs only its first, last, smallest and largest
// magnitude, since the height grows with the magnitude.
void Walk(QPainter& p, const CurveWalk& w, int offset, const QColor& colour,
          std::vector<QPoint>* peak)
{
    const int width = w.plot.Width();
    const int height = w.plot.Height();
    const double span = double(w.to - w.from);
    const double range = w.top - w.bottom;
    const float* samples = w.k.Samples.data();
    const uint8_t* flags = w.k.SampleFlags.data();

    auto column = [&](int s)
    {
        const double x = RoundEven(double(s - w.from) / span * width);
        return x > width ? width : int(x);
    };
    auto heightOf = [&](float v)
    {
        const double y = RoundEven(std::fabs(double(v)) / range * height) + 1;
        return y >= 0 ? (y <= height ? int(y) : height) : 0; // NaN counts as 0
    };
    // The first sample after s that lies right of column x.
    auto runEnd = [&](int s, int x)
    {
        if (x >= width)
            return w.to + 1;
        int64_t e = w.from + int64_t(std::ceil((x + 0.5) * span / width));
        e = std::clamp<int64_t>(e, s + 1, int64_t(w.to) + 1);
        while (e <= w.to && column(int(e)) <= x)
            ++e;
        while (e - 1 > s && column(int(e - 1)) > x)
            --e;
        return int(e);
    };

    // Runs that span several blocks of samples read the channel's summary instead, where it is
    // current for these samples: the same flags and extremes, a block at a time.
    const SampleSummary* summary =
        w.summary != nullptr && w.summary->Covers(w.k.Samples, w.k.SampleFlags, w.from, w.to)
            ? w.summary
            : nullptr;
    constexpr int kWideRun = 2 * SampleSummary::kBlock;

    QPen pen = p.pen();
    pen.setColor(colour);
    p.setPen(pen);
    CurveWalker walker(p, w, offset, colour, peak);
    for (int s = w.from; s <= w.to;)
    {
        const int x = column(s);
        const int end = runEnd(s, x);
        const bool wide = summary != nullptr && end - s >= kWideRun;
        bool flagged = false;
        if (wide)
            flagged = summary->AnyFlagged(s, end);
        else
        {
            uint8_t any = 0;
            for (int i = s; i < end; ++i)
                any |= flags[i];
            flagged = any != 0;
        }
        if (!flagged)
        {
            float low = std::fabs(samples[s]);
            float high = low;
            if (wide)
                summary->FoldMagnitudes(s + 1, end, low, high);
            else
                for (int i = s + 1; i < end; ++i)
                {
                    const float a = std::fabs(samples[i]);
                    low = a < low ? a : low;
                    high = a > high ? a : high;
                }
            walker.Run(x, heightOf(samples[s]), heightOf(low), heightOf(high),
                       heightOf(samples[end - 1]));
        }
        else
        {
            for (int i = s; i < end; ++i)
                if (flags[i] != 0)
                    walker.Flag();
                else
                    walker.Sample(x, heightOf(samples[i]));
        }
        s = end;
    }
    walker.Finish();
}

} // namespace

void DrawCurve(QPainter& p, const TKanal& k, const Box& plot, bool peakMode, double top,
               double bottom, int from, int to)
{
    DrawCurve(p, k, &k.Summary, plot, peakMode, top, bottom, from, to);
}

void DrawCurve(QPainter& p, const TKanal& k, const SampleSummary* summary, const Box& plot,
               bool peakMode, double top, double bottom, int from, int to)
{
    // A range reaching past the samples (a channel shorter than the time axis) is cut to them.
    to = std::min({to, k.Count() - 1, int(k.SampleFlags.size()) - 1});
    from = std::max(from, 0);
    if (!(from < to) || plot.Height() <= 0 || plot.Width() <= 0 || !(top != bottom))
        return;

    CurveWalk w{k, summary, plot, from, to, top, bottom, false};
    w.dense = plot.Width() / (to - from) > 16;

    const QColor colour = p.pen().color();
    if (to - from <= 10000 && w.dense)
    {
        const QColor shadow(colour.red() / 2, colour.green() / 2, colour.blue() / 2);
        Walk(p, w, 1, shadow, nullptr);
    }
    std::vector<QPoint> peak;
    Walk(p, w, 0, colour, peakMode ? &peak : nullptr);

    QPen restored = p.pen();
    restored.setColor(colour);
    p.setPen(restored);

    if (peak.size() < 2)
        return;
    QPolygon band;
    band.reserve(int(peak.size() * 2));
    for (const QPoint& pt : peak)
        band << pt;
    for (auto it = peak.rbegin(); it != peak.rend(); ++it)
        band << QPoint(it->x(), std::min(it->y() + 20, plot.Bottom));
    p.save();
    p.setPen(Qt::NoPen);
    p.drawPolygon(band);
    p.restore();
}

} // namespace vurodor
