// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/TrackPreview.h"

#include "text/Texte.h"

#include <QPolygon>
#include <QString>
#include <cmath>

namespace vurodor
{

// Writes a two-line legend in the top left corner, then maps every track point into the inner
// eight tenths of the box, longitude to x and latitude to y with north up, and draws the track as
// polylines, one per run of points that all lie inside or all lie outside the recording's time
// window shifted by the clock difference.
void PaintTrackPreview(QPainter& p, const QSize& client, const TPosDaten& pos,
                       const TrackPreviewInput& in)
{
    p.save();
    p.setBackgroundMode(Qt::TransparentMode);
    const int lineHeight = p.fontMetrics().height();
    // The first legend line is in the colour of covered track, the second, 20 pixels lower, in the
    // colour of uncovered track.
    p.setPen(kTrackWithData);
    p.drawText(QRect(0, 0, client.width(), lineHeight), Qt::AlignLeft | Qt::AlignTop,
               QString::fromStdString(Txt(301)));
    p.setPen(kTrackWithoutData);
    p.drawText(QRect(0, 20, client.width(), lineHeight), Qt::AlignLeft | Qt::AlignTop,
               QString::fromStdString(Txt(302)));

    // Integer division truncates twice: a width of 505 gives x0 = 50 and w = 50 * 8 = 400.
    const int x0 = client.width() / 10;
    const int y0 = client.height() / 10;
    const int w = client.width() / 10 * 8;
    const int h = client.height() / 10 * 8;
    // A floor of 0.001 keeps the division finite for a single point or a track along one meridian
    // or parallel.
    const double rLat = std::max(pos.MaxLat - pos.MinLat, 0.001);
    const double rLon = std::max(pos.MaxLon - pos.MinLon, 0.001);
    auto pixel = [&](const TGPSPoint& g)
    {
        // The latitude fraction is subtracted from 1 so that larger latitudes get smaller y, which
        // puts north at the top.
        return QPoint(static_cast<int>(std::nearbyint((g.Lon - pos.MinLon) / rLon * w + x0)),
                      static_cast<int>(std::nearbyint((1 - (g.Lat - pos.MinLat) / rLat) * h + y0)));
    };

    // Runs of one colour go out as one polyline each, with repeated pixels dropped: a long track
    // is drawn again at every change of the time difference.
    QPolygon run;
    bool runInside = false;
    auto flush = [&]
    {
        if (run.size() >= 2)
        {
            p.setPen(QPen(runInside ? kTrackWithData : kTrackWithoutData, 1));
            p.drawPolyline(run);
        }
        run.clear();
    };
    QPoint previous;
    for (size_t i = 0; i < pos.Track.size(); ++i)
    {
        const TGPSPoint& g = pos.Track[i];
        const QPoint point = pixel(g);
        if (i == 0)
            previous = point;
        // A point at receiver time g.Time is covered when g.Time + Shift falls within the
        // recording's first and last sample times.
        const bool inside =
            in.FirstSampleTime - in.Shift <= g.Time && g.Time <= in.LastSampleTime - in.Shift;
        if (run.isEmpty() || inside != runInside)
        {
            flush();
            // Each new run starts with the last point of the run before, so that runs of different
            // colour join without a gap; the very first run starts with the first point itself.
            run << previous;
            runInside = inside;
        }
        if (point != run.last())
            run << point;
        previous = point;
    }
    flush();
    p.restore();
}

} // namespace vurodor
