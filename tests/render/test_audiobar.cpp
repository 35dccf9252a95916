// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/AudioBar.h"
#include "render/graph/PaintGraph.h"
#include "render/test_graph_data.h"

#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

using test::Pixel;

// An 8-bit mono WAVE file of `seconds` at 8000 samples per second: silent for the first half,
// a loud tone for the second.
std::string WriteWave(const QTemporaryDir& dir, const std::string& name, double seconds)
{
    const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
    const uint32_t n = uint32_t(8000 * seconds);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + n);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(8000);
    u16(1);
    u16(8);
    out.write("data", 4);
    u32(n);
    for (uint32_t i = 0; i < n; ++i)
    {
        const double v = i < n / 2 ? 0 : 100 * std::sin(i * 0.3);
        out.put(char(uint8_t(128 + int(v))));
    }
    return path;
}

class AudioBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        wave = std::make_unique<TWaveFile>(WriteWave(dir, "note.wav", 2), kStart);
        image = QImage(200, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
    }

    void Paint(const QRect& r, bool onScreen)
    {
        QPainter p(&image);
        PaintAudioBar(p, r, *wave, wave->StartTime, wave->EndTime, onScreen, colors);
    }

    static constexpr double kStart = 45000.5;
    QTemporaryDir dir;
    std::unique_ptr<TWaveFile> wave;
    QImage image;
    AudioBarColors colors;
};

TEST_F(AudioBarTest, NarrowBarIsWidenedAndWithItsButtonBecomesTheHitRectangle)
{
    Paint(QRect(50, 10, 5, 20), true);
    // (50, 10, 70, 30) after widening; the frame leaves (51, 11, 69, 29) inside; the button of
    // s = 20 pixels lies at (31, 10, 51, 30).
    EXPECT_EQ(wave->HitLeft, 31);
    EXPECT_EQ(wave->HitTop, 10);
    EXPECT_EQ(wave->HitRight, 69);
    EXPECT_EQ(wave->HitBottom, 30);
    EXPECT_EQ(Pixel(image, 41, 20), QColor(0, 255, 0)); // the play triangle
    EXPECT_NE(Pixel(image, 68, 20), QColor(Qt::white)); // the bar reaches 20 pixels
    EXPECT_EQ(Pixel(image, 71, 20), QColor(Qt::white));
}

TEST_F(AudioBarTest, LoudnessGrowsFromTheBottomOnlyWhereThereIsSound)
{
    Paint(QRect(20, 10, 160, 40), false);
    // Silent first half: button face down to the frame; loud second half: text colour.
    EXPECT_EQ(Pixel(image, 60, 47), colors.ButtonFace);
    EXPECT_EQ(Pixel(image, 140, 47), colors.WindowText);
    EXPECT_EQ(Pixel(image, 140, 15), colors.WindowText); // scaled so the loudest fills the bar
}

TEST_F(AudioBarTest, PictureCopyLeavesTheHitRectangleAndDrawsNoButton)
{
    wave->HitLeft = wave->HitTop = wave->HitRight = wave->HitBottom = 7;
    Paint(QRect(50, 10, 5, 20), false);
    EXPECT_EQ(wave->HitLeft, 7);
    EXPECT_EQ(wave->HitTop, 7);
    EXPECT_EQ(wave->HitRight, 7);
    EXPECT_EQ(wave->HitBottom, 7);
    EXPECT_EQ(Pixel(image, 41, 20), QColor(Qt::white));
    EXPECT_NE(Pixel(image, 68, 20), QColor(Qt::white)); // still 20 pixels wide
}

TEST_F(AudioBarTest, GraphPlacesTheBarOnItsTimeSpanAndForgetsBarsOutOfView)
{
    TAufzeichnung rec;
    test::SetTimes(rec, 101, kStart - 1 / kSecondsPerDay, 0.1); // 10 s from 1 s before the note
    test::AddChannel(rec, "a", 'B', 0xFF, [](int) { return 1.f; });
    rec.AudioComments.push_back(std::move(wave));
    rec.AudioComments.push_back(std::make_unique<TWaveFile>(WriteWave(dir, "b.wav", 1), 1000));
    TWaveFile& inView = *rec.AudioComments[0];
    TWaveFile& outOfView = *rec.AudioComments[1];
    outOfView.HitLeft = 5;

    GraphInput in;
    in.Recording = &rec;
    in.ChannelVisible[0] = true;
    in.SelectedChannel = 0;
    in.OnScreen = false;
    QImage graph(500, 200, QImage::Format_RGB32);
    {
        QPainter p(&graph);
        PaintGraph(p, QRect(0, 0, 500, 200), in);
    }
    EXPECT_EQ(inView.HitLeft, -1); // a copy touches nothing
    EXPECT_EQ(outOfView.HitLeft, 5);

    in.OnScreen = true;
    {
        QPainter p(&graph);
        PaintGraph(p, QRect(0, 0, 500, 200), in);
    }
    // The note runs from 1 s to 3 s of 10 s: x 50 .. 150, 50 pixels below the plot top.
    EXPECT_EQ(inView.HitTop, 50);
    EXPECT_EQ(inView.HitBottom, 70);
    EXPECT_EQ(inView.HitRight, 149);
    EXPECT_EQ(inView.HitLeft, 50 + 1 - 20);
    EXPECT_EQ(outOfView.HitLeft, -1);
    EXPECT_EQ(outOfView.HitBottom, -1);
}

} // namespace
} // namespace vurodor
