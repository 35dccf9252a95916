// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DateTime.h"
#include "render/TrackPreview.h"
#include "text/Texte.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

const double kStart = EncodeDateTime(2021, 5, 8, 8, 0, 0);
const double kMinute = 1.0 / 1440;

// Ten minutes east along a parallel, then ten minutes north.
void AddCornerWalk(TPosDaten& pos)
{
    for (int i = 0; i <= 10; ++i)
        pos.AddTrackPoint(47.0, 8.0 + 0.001 * i, kStart + i * kMinute);
    for (int i = 1; i <= 10; ++i)
        pos.AddTrackPoint(47.0 + 0.001 * i, 8.01, kStart + (10 + i) * kMinute);
}

QImage Preview(const TPosDaten& pos, const TrackPreviewInput& in)
{
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    PaintTrackPreview(p, image.size(), pos, in);
    return image;
}

bool HasColourIn(const QImage& image, const QRect& r, const QColor& colour)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

TEST(TrackPreview, ColoursTheTrackByWhetherTheRecordingCoversIt)
{
    const int language = Sprache();
    SetSprache(English);
    TPosDaten pos("x");
    AddCornerWalk(pos);
    // The box's inner eight tenths: x 40..360, y 30..270; north up, east right.
    const QPoint eastLeg(200, 270);
    const QPoint northLeg(360, 150);
    struct Case
    {
        const char* what;
        TrackPreviewInput in;
        QColor east;
        QColor north;
    };
    const Case cases[] = {
        {"recording during the eastward leg",
         {kStart, kStart + 10 * kMinute, 0},
         kTrackWithData,
         kTrackWithoutData},
        {"a recording of the northward leg, its clock an hour ahead, with the shift to match",
         {kStart + 10.5 * kMinute + 1.0 / 24, kStart + 30 * kMinute + 1.0 / 24, 1.0 / 24},
         kTrackWithoutData,
         kTrackWithData},
        {"no recording", {0, 0, 0}, kTrackWithoutData, kTrackWithoutData},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const QImage image = Preview(pos, c.in);
        EXPECT_EQ(image.pixelColor(eastLeg), c.east);
        EXPECT_EQ(image.pixelColor(northLeg), c.north);
        // The corners of the walk sit at the edges of the inner box.
        EXPECT_NE(image.pixelColor(40, 270), QColor(Qt::white));
        EXPECT_NE(image.pixelColor(360, 30), QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(200, 150), QColor(Qt::white));
        // The legend: "with data" in green on the first line, "without data" in red below.
        EXPECT_TRUE(HasColourIn(image, QRect(0, 0, 120, 18), kTrackWithData));
        EXPECT_TRUE(HasColourIn(image, QRect(0, 20, 120, 18), kTrackWithoutData));
    }
    SetSprache(language);
}

TEST(TrackPreview, AStraightTrackAlongAParallelStaysInTheBox)
{
    // No extent in latitude and half a thousandth of a degree in longitude: both ranges count as
    // a thousandth, so nothing divides by zero and the line lies along the bottom of the inner
    // box, over its left half.
    TPosDaten pos("x");
    for (int i = 0; i <= 10; ++i)
        pos.AddTrackPoint(47.0, 8.0 + 0.00005 * i, kStart + i * kMinute);
    const QImage image = Preview(pos, {kStart, kStart + kMinute * 10, 0});
    EXPECT_EQ(image.pixelColor(40, 270), kTrackWithData);
    EXPECT_EQ(image.pixelColor(72, 270), kTrackWithData); // a ten-thousandth of a degree east
    EXPECT_EQ(image.pixelColor(200, 270), kTrackWithData);
    EXPECT_EQ(image.pixelColor(260, 270), QColor(Qt::white));
}

} // namespace
} // namespace vurodor
