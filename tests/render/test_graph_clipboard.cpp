// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Statistics.h"
#include "render/ClipboardPictures.h"
#include "render/graph/PaintTools.h"
#include "render/test_graph_data.h"

#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

using test::AddChannel;
using test::Pixel;
using test::SetTimes;

constexpr uint32_t kColors[] = {0x000000FF, 0x00FF0000, 0x0000FF00};

class ClipboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetTimes(rec, 11, EncodeDateTime(2021, 3, 4, 12), 1);
        for (const uint32_t c : kColors)
            AddChannel(rec, "k", 'B', c, [](int i) { return float(i); }); // 0 .. 10
        in.Recording = &rec;
        in.Locale = QLocale::c();
        in.SelectedChannel = 0;
        for (int i = 0; i < 3; ++i)
            in.ChannelVisible[size_t(i)] = true;
        makestats(rec, in.ChannelVisible, true, 100);
    }

    TAufzeichnung rec;
    GraphInput in;
};

TEST_F(ClipboardTest, LargePictureKeepsTheWindowProportions)
{
    EXPECT_EQ(CopyAllLeftColumn(250, 1182), 262);
    const QImage image = CopyAllPicture(in, 250, 1182);
    ASSERT_EQ(image.size(), QSize(1500, 1000));
    // Three rows of 333 pixels; each panel starts below its name line with the colour swatch.
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter p(&probe);
    QFont font = p.font();
    font.setPointSize(15);
    const int t = QFontMetrics(font, &probe).height();
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(Pixel(image, 5, 333 * k + t + 5), FromBgr(kColors[k])) << k;
    // The graph on the right: all of it the green band of nT (scale 0 .. 10 here).
    EXPECT_EQ(Pixel(image, 812, 310), FromBgr(0x00DDFFDD));
    EXPECT_EQ(Pixel(image, 261, 310), QColor(Qt::white));

    in.ChannelVisible.fill(false);
    EXPECT_TRUE(CopyAllPicture(in, 250, 1182).isNull());
}

TEST_F(ClipboardTest, LargePictureWritesInA15PointFont)
{
    // The name line of the first row, from the top down to where its panel begins, as a 15-point
    // font on the same kind of image draws it.
    const QImage image = CopyAllPicture(in, 250, 1182);
    QImage expected(image.size(), image.format());
    expected.fill(Qt::white);
    QPainter p(&expected);
    QFont font = p.font();
    font.setPointSize(15);
    p.setFont(font);
    p.setPen(Qt::black);
    TextOut(p, 8, 0, QStringLiteral("k"));
    const QRect nameLine(0, 0, CopyAllLeftColumn(250, 1182), TextHeight(p));
    EXPECT_EQ(image.copy(nameLine), expected.copy(nameLine));
}

TEST_F(ClipboardTest, HistogramPictureHasARowOf192PerVisibleChannel)
{
    const QImage image = HistogramPicture(in, 250, 800, QFont());
    EXPECT_EQ(image.size(), QSize(250, 576));
    in.ChannelVisible[1] = false;
    EXPECT_EQ(HistogramPicture(in, 250, 800, QFont()).height(), 384);
    in.ChannelVisible.fill(false);
    EXPECT_TRUE(HistogramPicture(in, 250, 800, QFont()).isNull());
}

TEST_F(ClipboardTest, HistogramDataListsClassesWithRunningTotals)
{
    in.ChannelVisible[2] = false;
    const QString text = HistogramDataText(rec, in.ChannelVisible, QLocale::c());
    const QStringList lines = text.split('\n');
    ASSERT_EQ(lines.size(), 2 * 11 + 1); // name + 10 classes per channel, then the last break
    EXPECT_EQ(lines[0], "k");
    EXPECT_EQ(lines[1], "      0.00       1.00          1          1");
    EXPECT_EQ(lines[10], "      9.00      10.00          2         11"); // all 11 samples
    EXPECT_EQ(lines.back(), "");
    EXPECT_TRUE(HistogramDataText(rec, in.ChannelVisible, QLocale(QLocale::German))
                    .contains("      0,00       1,00"));

    // A channel whose histogram was never computed gives its name only.
    rec.Channel(0).Histogram.clear();
    EXPECT_TRUE(HistogramDataText(rec, in.ChannelVisible, QLocale::c()).startsWith("k\nk\n"));
}

} // namespace
} // namespace vurodor
