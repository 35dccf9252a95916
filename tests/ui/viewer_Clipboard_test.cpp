// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ScriptedDialogs.h"
#include "text/Texte.h"
#include "ui/common/ToolWindows.h"
#include "ui/viewer/TNeuPaintbox.h"
#include "ui/viewer/TQUENForm.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

// The viewer with the sample recording (three channels, 120 samples) open and drawn once; the
// clipboard starts with a text of its own.
class ViewerClipboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        language_ = Sprache();
        SetSprache(English);
        form_ = std::make_unique<TQUENForm>();
        form_->CommandLineArguments.clear();
        form_->resize(1000, 700);
        form_->GraphPaintbox->resize(500, 300);
        script.openNames.push_back({QStringLiteral(VURODOR_FIXTURES "/viewer_sample.txt")});
        form_->File_OpenClick();
        ASSERT_EQ(form_->Recording.SampleCount(), 120);
        form_->IdleTimer1Timer();
        // The clipboard starts with a text of its own, so each test can tell whether a copy
        // replaced it or left it alone.
        Clipboard()->setText(QStringLiteral("before"));
    }
    // The clipboard is cleared first so no image or text from one test is still there when the
    // next one starts; the language is restored last.
    void TearDown() override
    {
        Clipboard()->clear();
        form_.reset();
        ResetToolWindows();
        SetSprache(language_);
    }

    static QClipboard* Clipboard() { return QGuiApplication::clipboard(); }

    // Every flag is cleared before the listed ones are set, so an empty list hides every channel.
    void ShowOnly(std::initializer_list<int> channels)
    {
        form_->ChannelVisible.fill(false);
        for (int k : channels)
            form_->ChannelVisible[static_cast<size_t>(k)] = true;
    }

    test::ScriptedDialogs script;
    std::unique_ptr<TQUENForm> form_;

private:
    int language_ = English;
};

// Both images are converted to RGB32 before the comparison, so only the pixels count and not the
// format each image is held in.
TEST_F(ViewerClipboardTest, CopyGraphCopiesTheBitmapAsShown)
{
    form_->A_CopyImage->trigger();
    const QImage copied = Clipboard()->image();
    const QImage& shown = form_->GraphPaintbox->Bitmap;
    ASSERT_EQ(copied.size(), QSize(500, 300));
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32),
              shown.convertToFormat(QImage::Format_RGB32));
}

TEST_F(ViewerClipboardTest, CopyAllIsALargePictureOrNothingWithoutVisibleChannels)
{
    ShowOnly({0, 2});
    form_->A_CopyAll->trigger();
    const QImage copied = Clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(1500, 1000));
    // No text left on the clipboard shows that the picture replaced the seeded "before".
    EXPECT_FALSE(Clipboard()->mimeData()->hasText());

    // The clipboard is seeded again because the first copy replaced it; with no channel shown, the
    // copy must leave both the text and the absence of an image as they were.
    ShowOnly({});
    Clipboard()->setText(QStringLiteral("before"));
    form_->A_CopyAll->trigger();
    EXPECT_EQ(Clipboard()->text(), QStringLiteral("before"));
    EXPECT_FALSE(Clipboard()->mimeData()->hasImage());
}

TEST_F(ViewerClipboardTest, CopyHistogramsIsOneRowPerVisibleChannel)
{
    ShowOnly({0, 1, 2});
    form_->A_CopyHisto->trigger();
    const QImage copied = Clipboard()->image();
    // Each visible channel gives one row 192 pixels high, so three channels give 576.
    EXPECT_EQ(copied.height(), 3 * 192);
    EXPECT_EQ(copied.width(), form_->Panel1->width());
}

TEST_F(ViewerClipboardTest, CopyHistogramDataIsTextEndingInTheViewedSampleCount)
{
    ShowOnly({0});
    form_->IdleTimer1Timer(); // statistics of the whole view for the channel shown
    form_->A_CopyHistoDate->trigger();
    ASSERT_FALSE(Clipboard()->mimeData()->hasImage());
    const QString text = Clipboard()->text();
    ASSERT_TRUE(text.endsWith(QLatin1Char('\n')));
    // SkipEmptyParts drops the empty piece after the final newline, so the last entry is the last
    // data line.
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.first(), QStringLiteral("B"));
    // Four fields of ten characters with a blank between them; the running total at the end.
    for (int i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].size(), 43) << lines[i].toStdString();
    // The last line's fourth field is the running total: it ends at 120 because the view covers
    // the whole recording.
    EXPECT_EQ(lines.last().right(10), QStringLiteral("120").rightJustified(10));
}

} // namespace
} // namespace vurodor
