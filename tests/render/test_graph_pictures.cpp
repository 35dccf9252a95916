// SPDX-License-Identifier: GPL-3.0-or-later
// The graph painted from the example recordings, as the viewer shows them. Set
// VURODOR_GRAPH_PICTURES to a folder to keep the pictures (the documentation's come from here).
#include "core/LogReader.h"
#include "core/Statistics.h"
#include "render/ClipboardPictures.h"
#include "render/graph/PaintGraph.h"
#include "render/test_graph_data.h"
#include "text/Texte.h"

#include <QDir>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

// Channel i of a loaded file takes kColors[i % 4] through colorOf in Load, so these four values
// are also the colours the tests count in the pictures.
constexpr uint32_t kColors[] = {0x000000FF, 0x00FF0000, 0x0000FF00, 0x000080FF};
// kWidth is both the picture width and the pixel width handed to makestats, so the statistics are
// computed for as many columns as the graph has.
constexpr int kWidth = 1182;
constexpr int kHeight = 731;

// Writes each byte as two uppercase hex digits, high nibble first, e.g. '\r' becomes "0D"; reading
// through unsigned char keeps bytes above 127 from indexing the table with a negative value.
std::string Hex(const std::string& s)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : s)
    {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

class GraphPictures : public ::testing::Test
{
protected:
    // A failed ASSERT_EQ here returns only from Load, not from the calling test, so the test goes
    // on with whatever was read.
    void Load(const std::string& name)
    {
        SetSprache(English);
        LoadCallbacks cb;
        cb.colorOf = [](int i) { return kColors[i % 4]; };
        ASSERT_EQ(ReadLogFile(rec, std::string(VURODOR_EXAMPLES) + "/" + name, cb),
                  LoadOutcome::Loaded);
        in.Recording = &rec;
        in.Locale = QLocale::c();
        // Every channel of the file starts visible; tests hide channels afterwards.
        for (int i = 0; i < rec.ChannelCount(); ++i)
            in.ChannelVisible[size_t(i)] = true;
        in.SelectedChannel = 0;
    }

    // Paints as the viewer's repaint does: statistics of the view first, then the graph.
    QImage Render(const std::string& file)
    {
        // Passing in.EdgeDisplay here means a test must set that flag before Render for the
        // statistics and the painting to agree.
        makestats(rec, in.ChannelVisible, in.EdgeDisplay, kWidth);
        QFont font = QGuiApplication::font();
        // A size in pixels rather than points keeps the text extents, and so the layout, the same
        // on every screen.
        font.setPixelSize(12);
        // The fixture's result is filled on each call, so a test reads result.Drawn after Render.
        const QImage image = RenderGraphImage(QSize(kWidth, kHeight), in, font, &result);
        Keep(image, file);
        return image;
    }

    void Keep(const QImage& image, const std::string& file)
    {
        const QByteArray folder = qgetenv("VURODOR_GRAPH_PICTURES");
        // With the variable unset or empty nothing is written; a failed save is not checked.
        if (!folder.isEmpty())
            image.save(QDir(QString::fromUtf8(folder)).filePath(QString::fromStdString(file)));
    }

    // Counts only exact matches, so anti-aliased edge pixels of a curve are not included; the area
    // is inclusive on all sides, as QRect's right() and bottom() are.
    static int CountColour(const QImage& image, const QColor& c, const QRect& area)
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += QColor(image.pixel(x, y)) == c;
        return n;
    }

    TAufzeichnung rec;
    GraphInput in;
    GraphResult result;
};

TEST_F(GraphPictures, NightOverviewShowsEveryChannel)
{
    Load("nacht_schlafzimmer.txt");
    // One comment text is given as 'c' plus the hex of its bytes, the other as 'C' plus plain
    // text, so both forms reach the painter.
    rec.Comments.push_back({"c" + Hex("Licht aus\r\n"), -1, -1, -1, -1, 240});
    rec.Comments.push_back({"C\"WLAN aus\",(Zeitschaltuhr)", -1, -1, -1, -1, 540});
    const QImage image = Render("graph-night-overview.png");
    ASSERT_TRUE(result.Drawn);
    for (int i = 0; i < 4; ++i)
        EXPECT_GT(CountColour(image, FromBgr(kColors[i]), image.rect()), 200) << i;
}

TEST_F(GraphPictures, ZoomedInViewShowsMarkersWithShadows)
{
    Load("nacht_schlafzimmer.txt");
    rec.ViewFrom = 230;
    rec.ViewTo = 270; // 41 samples: 29 pixels per step
    rec.Comments.push_back({"c" + Hex("Licht aus\r\n"), -1, -1, -1, -1, 240});
    const QImage image = Render("graph-night-zoomed.png");
    ASSERT_TRUE(result.Drawn);
    for (int i = 0; i < 4; ++i)
    {
        const QColor c = FromBgr(kColors[i]);
        // Each component halved and rounded down, e.g. 255 gives 127.
        const QColor shadow(c.red() / 2, c.green() / 2, c.blue() / 2);
        EXPECT_GT(CountColour(image, shadow, image.rect()), 100) << i;
    }
}

TEST_F(GraphPictures, EdgeDisplayMarksEdgesAboveThePlot)
{
    Load("nacht_schlafzimmer.txt");
    in.EdgeDisplay = true;
    const QImage image = Render("graph-night-edges.png");
    ASSERT_TRUE(result.Drawn);
    // Four rows of 7 pixels, each channel's marks in its own row; the HF analyser's spikes and
    // the body voltage's return in the morning are edges.
    int marks = 0;
    for (int i = 0; i < 4; ++i)
    {
        const QColor c = FromBgr(kColors[i]);
        const int inRow = CountColour(image, c, QRect(0, 7 * i, kWidth, 7));
        // Counting over the whole 28-pixel strip and finding no more than in the channel's own row
        // shows that no mark of channel i lies in another channel's row.
        EXPECT_EQ(CountColour(image, c, QRect(0, 0, kWidth, 28)), inRow) << i;
        marks += inRow;
    }
    EXPECT_GT(CountColour(image, FromBgr(kColors[3]), QRect(0, 21, kWidth, 7)), 50);
    EXPECT_GT(CountColour(image, FromBgr(kColors[2]), QRect(0, 14, kWidth, 7)), 0);
    // The strip holds 1182 * 28 = 33096 pixels; the sum reaching it means every pixel there is
    // white or an exact channel colour.
    EXPECT_EQ(CountColour(image, Qt::white, QRect(0, 0, kWidth, 28)) + marks, kWidth * 28);
}

TEST_F(GraphPictures, PeakValuesWithAudioComment)
{
    Load("spitzenwert_kueche.txt");
    ASSERT_TRUE(rec.PeakValues);
    ASSERT_EQ(rec.AudioComments.size(), 1u);
    rec.ViewFrom = 200;
    rec.ViewTo = 700;
    const QImage image = Render("graph-kitchen-peak.png");
    ASSERT_TRUE(result.Drawn);
    EXPECT_EQ(rec.AudioComments[0]->HitLeft, -1); // a picture, not the screen
    // Only a painting for the screen records where the audio comment was hit-tested, so the second
    // render gives it a box of positive width.
    in.OnScreen = true;
    Render("graph-kitchen-peak-screen.png");
    EXPECT_GT(rec.AudioComments[0]->HitRight, rec.AudioComments[0]->HitLeft);
}

TEST_F(GraphPictures, CopyAllPutsPanelsBesideTheGraph)
{
    Load("spitzenwert_kueche.txt");
    in.ChannelVisible[3] = false;
    // CopyAllPicture does not compute statistics itself, so they are made here for the new set of
    // visible channels.
    makestats(rec, in.ChannelVisible, false, kWidth);
    const QImage image = CopyAllPicture(in, 250, 1182);
    ASSERT_EQ(image.size(), QSize(1500, 1000));
    Keep(image, "graph-copy-all.png");
    // The orange channel is hidden: neither its panel swatch nor its curve appear.
    EXPECT_EQ(CountColour(image, FromBgr(kColors[3]), image.rect()), 0);
    // 262 is CopyAllLeftColumn(250, 1182), the width of the panel column, so this counts the
    // swatch and panel of channel 2 only.
    EXPECT_GT(CountColour(image, FromBgr(kColors[2]), QRect(0, 0, 262, 1000)), 1000);
}

} // namespace
} // namespace vurodor
