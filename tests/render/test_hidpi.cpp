// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures made for a screen of twice the pixel density: the same drawing in logical pixels,
// with lines and text at the finer resolution instead of blown up.
#include "core/Statistics.h"
#include "multipoint/TMPDataSet.h"
#include "render/graph/PaintGraph.h"
#include "render/mp/MPDraw.h"
#include "render/mp/MPPictureImage.h"
#include "render/test_graph_data.h"

#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

bool Near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
               std::abs(qBlue(a) - qBlue(b)) <=
           24;
}

struct Comparison
{
    double SameWhenBlurred = 0; // share of 5 x 5 logical blocks whose mean colours are close
    int Finer = 0;              // device pixels that differ from the coarse picture blown up
};

// Compares a picture at ratio 2 with the one at ratio 1: both averaged over blocks of 5 x 5
// logical pixels (so that a dotted line's phase or a glyph's hinting does not count, a shifted
// band, line or label does), and each device pixel against its logical pixel doubled.
Comparison Compare(const QImage& coarse, const QImage& fine)
{
    Comparison c;
    const QSize blocks = coarse.size() / 5;
    const QImage a = coarse.scaled(blocks, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage b = fine;
    b.setDevicePixelRatio(1);
    b = b.scaled(blocks, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int same = 0;
    for (int y = 0; y < blocks.height(); ++y)
        for (int x = 0; x < blocks.width(); ++x)
        {
            const QRgb u = a.pixel(x, y);
            const QRgb v = b.pixel(x, y);
            same += std::max({std::abs(qRed(u) - qRed(v)), std::abs(qGreen(u) - qGreen(v)),
                              std::abs(qBlue(u) - qBlue(v))}) <= 32;
        }
    c.SameWhenBlurred = double(same) / (blocks.width() * blocks.height());
    for (int y = 0; y < coarse.height(); ++y)
        for (int x = 0; x < coarse.width(); ++x)
            for (int d = 0; d < 4; ++d)
                c.Finer += !Near(coarse.pixel(x, y), fine.pixel(2 * x + d % 2, 2 * y + d / 2));
    return c;
}

TEST(HiDpiPictures, GraphAtRatioTwoIsTheSameGraphWithFinerText)
{
    TAufzeichnung rec;
    test::SetTimes(rec, 600, 44000.5, 10);
    test::AddChannel(rec, "B", 'B', 0x000000FF,
                     [](int i) { return float(60 + 40 * std::sin(i / 30.0)); });
    test::AddChannel(rec, "E", 'E', 0x00FF0000, [](int i) { return float(20 + (i % 50)); });
    rec.Title = "\"Bedroom, head end\"";
    GraphInput in;
    in.Recording = &rec;
    in.ChannelVisible[0] = in.ChannelVisible[1] = true;
    in.SelectedChannel = 0;
    in.EdgeDisplay = true;
    in.Locale = QLocale::c();
    makestats(rec, in.ChannelVisible, true, 500);
    QFont font = QGuiApplication::font();
    font.setPixelSize(12);

    const QSize size(500, 320);
    const QImage coarse = RenderGraphImage(size, in, font);
    const QImage fine = RenderGraphImage(size, in, font, nullptr, 2);
    ASSERT_EQ(coarse.size(), size);
    EXPECT_EQ(coarse.devicePixelRatio(), 1);
    ASSERT_EQ(fine.size(), size * 2);
    EXPECT_EQ(fine.devicePixelRatio(), 2);
    EXPECT_EQ(fine.deviceIndependentSize().toSize(), size);

    const Comparison c = Compare(coarse, fine);
    // Bands, grid, curves, legend and labels lie where they lay.
    EXPECT_GT(c.SameWhenBlurred, 0.95);
    // The text is drawn at the fine resolution, not copied pixel by pixel.
    EXPECT_GT(c.Finer, 500);
}

TEST(HiDpiPictures, MultiPointPictureAtRatioTwoAndItsCache)
{
    TMPDataSet set;
    set.Name = "B [nT]";
    set.UnitCode = 'B';
    set.PointCount = 9;
    set.SetLevel(1, 20);
    set.SetLevel(2, 100);
    set.SetLevel(3, 500);
    for (int i = 0; i < 9; ++i)
        set.SetValue(i, 10 + 60 * i);

    const QImage coarse = RenderMPPicture(set, 300, 300);
    const QImage fine = RenderMPPicture(set, 300, 300, 2);
    ASSERT_EQ(fine.size(), QSize(600, 600));
    EXPECT_EQ(fine.devicePixelRatio(), 2);
    const Comparison c = Compare(coarse, fine);
    EXPECT_GT(c.SameWhenBlurred, 0.95);
    EXPECT_GT(c.Finer, 500);

    // Drawn onto a device of ratio 2 the picture takes the device's pixels, once; another ratio
    // renders it again.
    QImage target(QSize(300, 300) * 2, QImage::Format_RGB32);
    target.setDevicePixelRatio(2);
    {
        QPainter p(&target);
        EXPECT_TRUE(Draw(set, p, 0, 0, 300, 300));
        EXPECT_FALSE(Draw(set, p, 0, 0, 300, 300));
    }
    const auto* cached = dynamic_cast<const MPPictureImage*>(set.Picture());
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->Image.size(), QSize(600, 600));
    EXPECT_EQ(target.pixel(400, 300), fine.pixel(400, 300)); // pixel for pixel, not rescaled
    QImage plain(300, 300, QImage::Format_RGB32);
    QPainter p(&plain);
    EXPECT_TRUE(Draw(set, p, 0, 0, 300, 300));
}

} // namespace
} // namespace vurodor
