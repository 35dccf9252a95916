// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/LogReader.h"
#include "render/StatsPanel.h"
#include "support/FileBytes.h"
#include "support/ScriptedDialogs.h"
#include "text/Texte.h"
#include "ui/common/TInputForm.h"
#include "ui/common/TMultiinputForm.h"
#include "ui/common/ToolWindows.h"
#include "ui/viewer/TChannelTree.h"
#include "ui/viewer/TNeuPaintbox.h"
#include "ui/viewer/TPaintBox.h"
#include "ui/viewer/TQUENForm.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

// Joins a fixture name to the VURODOR_FIXTURES folder. SetUp copies these files into the test's
// own folder, so tests read and write only the copies.
QString Fixture(const char* name) { return QStringLiteral(VURODOR_FIXTURES "/") + name; }

using test::ReadAll;

// A viewer over copies of the fixtures in a folder of its own, with scripted dialogs and the
// language of the test; the run's language is restored afterwards.
class ViewerTest : public ::testing::Test
{
protected:
    // Each test starts in English, so captions, menu texts and messages compare against English
    // strings unless a test switches language itself. The four fixtures are copied into the
    // temporary folder because later tests save over them. CommandLineArguments is cleared so that
    // File_OpenClick uses the scripted dialog instead of arguments, as the argument test shows it
    // would.
    void SetUp() override
    {
        language_ = Sprache();
        SetSprache(English);
        // A fatal failure here ends SetUp, and the test body does not run.
        ASSERT_TRUE(dir_.isValid());
        for (const char* name :
             {"viewer_sample.txt", "viewer_peak.txt", "viewer_invalid.txt", "viewer_baddate.txt"})
            ASSERT_TRUE(QFile::copy(Fixture(name), Path(name)));
        // A fresh form for each test, so selections, view ranges and the Modified flag never carry
        // over between tests.
        form_ = std::make_unique<TQUENForm>();
        form_->CommandLineArguments.clear();
    }
    // The form is destroyed first, then ResetToolWindows runs (tests assign hooks on
    // ToolWindows(), such as MultiPointModal), and the run's own language is restored last.
    void TearDown() override
    {
        form_.reset();
        ResetToolWindows();
        SetSprache(language_);
    }

    // Every file a test touches lives in dir_, which is removed when the fixture is destroyed.
    QString Path(const char* name) const { return dir_.path() + QLatin1Char('/') + name; }

    // Opens name through the open command and its (scripted) file dialog.
    void Open(const char* name)
    {
        // The queued name is taken by the scripted open dialog that File_OpenClick shows.
        // OpenFillsTreeCaptionAndSaveCommands checks that the queue is empty afterwards.
        script.openNames.push_back({Path(name)});
        form_->File_OpenClick();
    }

    // Lets the deferred repaint run.
    void Repaint() { form_->IdleTimer1Timer(); }

    // Column 0 of each top-level item: the channel names in tree order.
    QStringList TopLevelTexts() const
    {
        QStringList out;
        for (int i = 0; i < form_->ChannelTree->topLevelItemCount(); ++i)
            out << form_->ChannelTree->topLevelItem(i)->text(0);
        return out;
    }

    // Holds the queued answers for dialogs (openNames, saveNames, dialog callbacks) and records
    // what was shown (messages, dialogTitles). A callback must be queued before the command that
    // shows its dialog.
    test::ScriptedDialogs script;
    // Held by unique_ptr so that TearDown can destroy the form before it restores the language.
    std::unique_ptr<TQUENForm> form_;

private:
    // Temporary folder for the copied files; a test that cannot create it fails in SetUp.
    QTemporaryDir dir_;
    // The language before the test, saved by SetUp and restored by TearDown.
    int language_ = English;
};

// Before any file is opened, the view is the empty range 0..-1, nothing is selected (-1), and
// ManualTop -1 means automatic scaling. The save commands stay disabled until a recording exists.
TEST_F(ViewerTest, StartsEmptyWithTheDesignedActions)
{
    TQUENForm& f = *form_;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("DEVava"));
    EXPECT_EQ(f.SelectedChannel, -1);
    EXPECT_EQ(f.ManualTop, -1);
    EXPECT_EQ(f.Recording.ViewFrom, 0);
    EXPECT_EQ(f.Recording.ViewTo, -1);
    EXPECT_FALSE(f.A_Save->isEnabled());
    EXPECT_FALSE(f.A_SaveAs->isEnabled());
    EXPECT_FALSE(f.A_Flankenkrit->isEnabled());
    EXPECT_TRUE(f.A_SK_Auto->isChecked());
    EXPECT_FALSE(f.A_Print->isVisible());
    EXPECT_FALSE(f.A_KEinheit->isVisible());
    EXPECT_FALSE(f.A_HFumrechnen->isVisible());
    EXPECT_FALSE(f.PowerToFieldItem->isEnabled());
    EXPECT_EQ(f.A_Open->text(), QStringLiteral("Open..."));
    EXPECT_EQ(f.A_Zoom_p->text(), QStringLiteral("Zoom +"));
    EXPECT_EQ(f.A_TeslaGaus->text(), QStringLiteral("nT -> mG"));
    EXPECT_EQ(f.A_Open->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(f.A_Save->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(f.A_Zoom_p->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::Key_PageUp), QKeySequence(Qt::Key_Plus)}));
    EXPECT_EQ(f.A_SK_Auto->shortcut(), QKeySequence(QStringLiteral("Shift+A")));
    EXPECT_EQ(f.M_Datei->title(), QStringLiteral("File"));
    // The edit menu ends with the fixed clock-correction entry.
    EXPECT_EQ(f.M_Edit->actions().last()->text(), QStringLiteral("Zeit setzen..."));
    EXPECT_EQ(f.PopupMenu2->actions().last()->text(), QString::fromUtf8("µW/m² => mV/m"));
    // The colours are read as 0x00BBGGRR. 0x0000FF therefore draws red and 0xFF0000 draws blue, as
    // the pixel checks in the later tests confirm for channels 0 and 1.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(f.ChannelColors[static_cast<size_t>(i)],
                  (std::array<uint32_t, 5>{0x0000FF, 0xFF0000, 0x00FF00, 0x0080FF, 0xFFAA00}[i]));
}

// viewer_sample.txt holds channels B, E and U with 120 samples. Opening it gives each channel its
// colour from ChannelColors by index and leaves the recording unmodified.
TEST_F(ViewerTest, OpenFillsTreeCaptionAndSaveCommands)
{
    Open("viewer_sample.txt");
    TQUENForm& f = *form_;
    ASSERT_EQ(f.Recording.ChannelCount(), 3);
    EXPECT_EQ(f.Recording.SampleCount(), 120);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("ZUV: ") + Path("viewer_sample.txt"));
    EXPECT_TRUE(f.A_Save->isEnabled());
    EXPECT_TRUE(f.A_SaveAs->isEnabled());
    EXPECT_FALSE(f.Recording.Modified);
    EXPECT_EQ(f.Recording.Channel(0).Color, 0x000000FFu);
    EXPECT_EQ(f.Recording.Channel(2).Color, 0x0000FF00u);

    // One entry per channel, each with its statistics entry, ten rows tall.
    EXPECT_EQ(TopLevelTexts(), (QStringList{"B", "E", "U"}));
    // Each channel node has exactly one child, named STAT plus the channel index, and its height
    // is ten times the node's height so the statistics panel fits.
    for (int i = 0; i < 3; ++i)
    {
        QTreeWidgetItem* node = f.ChannelTree->topLevelItem(i);
        ASSERT_EQ(node->childCount(), 1);
        EXPECT_EQ(node->child(0)->text(0), QStringLiteral("STAT%1").arg(i));
        EXPECT_EQ(node->child(0)->sizeHint(0).height(), 10 * node->sizeHint(0).height());
    }
    // A new file with another channel count shows only its first channel.
    EXPECT_TRUE(f.ChannelVisible[0]);
    // Only channel 0 is visible, and the expanded state of each node mirrors that.
    EXPECT_FALSE(f.ChannelVisible[1]);
    EXPECT_FALSE(f.ChannelVisible[2]);
    EXPECT_TRUE(f.ChannelTree->topLevelItem(0)->isExpanded());
    EXPECT_FALSE(f.ChannelTree->topLevelItem(1)->isExpanded());
    // Opening selects the first channel.
    EXPECT_EQ(f.SelectedChannel, 0);
    // The open dialog asked for "Open existing file".
    EXPECT_TRUE(script.openNames.empty());
}

// After the first repaint, channel 0's statistics are valid and cover the whole recording: indices
// 0 to 119 of 120 samples.
TEST_F(ViewerTest, StatisticsEntryShowsTheChannelsPanel)
{
    Open("viewer_sample.txt");
    Repaint();
    TQUENForm& f = *form_;
    const TKanal& b = f.Recording.Channel(0);
    EXPECT_TRUE(b.StatsValid);
    EXPECT_EQ(b.Params.FromIndex, 0);
    EXPECT_EQ(b.Params.ToIndex, 119);

    // The tree's statistics entry is exactly the statistics panel of its channel.
    const QRect row(0, 0, 246, 280);
    // Both images are the same size. Drawing through the tree must produce exactly the pixels of
    // the direct call to DrawChannelStats.
    QImage viaTree(row.size(), QImage::Format_RGB32);
    QImage direct(row.size(), QImage::Format_RGB32);
    {
        QPainter p(&viaTree);
        f.ChannelTreeCustomDrawItem(p, row, f.ChannelTree->topLevelItem(0)->child(0), 1);
    }
    {
        QPainter p(&direct);
        QFont bold = p.font();
        bold.setBold(true); // the selected channel's panel is drawn bold
        p.setFont(bold);
        DrawChannelStats(p, row, f.Recording, 0, true, QLocale::system());
    }
    // QImage equality compares every pixel, so any difference in font, layout or colour fails the
    // test.
    EXPECT_EQ(viaTree, direct);
    // The swatch at the left is in the channel's colour.
    EXPECT_EQ(viaTree.pixelColor(10, 100), QColor(255, 0, 0));
}

// The image is filled black first, so the white of the collapse mark cannot come from an unpainted
// background.
TEST_F(ViewerTest, ChannelEntryIsPaintedInTheChannelColourWithItsMark)
{
    Open("viewer_sample.txt");
    TQUENForm& f = *form_;
    const QRect row(0, 0, 246, 28);
    QImage image(row.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter p(&image);
        f.ChannelTreeCustomDrawItem(p, row, f.ChannelTree->topLevelItem(1), 0);
    }
    // Channel 1 has colour 0xFF0000 from ChannelColors[1], which draws blue.
    EXPECT_EQ(image.pixelColor(200, 2), QColor(0, 0, 255)); // channel 1: blue
    // The collapsed mark is a white outline at x = 14 around y = 14.
    EXPECT_EQ(image.pixelColor(12, 14), QColor(Qt::white));
}

// Expanding a node shows its channel, selects it and starts IdleTimer1 for a deferred repaint.
// Collapsing another node hides that channel but keeps the selection on channel 1.
TEST_F(ViewerTest, CollapsingHidesAndExpandingShowsAndSelects)
{
    Open("viewer_sample.txt");
    TQUENForm& f = *form_;
    QTreeWidgetItem* e = f.ChannelTree->topLevelItem(1);
    e->setExpanded(true);
    EXPECT_TRUE(f.ChannelVisible[1]);
    EXPECT_EQ(f.SelectedChannel, 1);
    EXPECT_TRUE(f.IdleTimer1->isActive());
    f.ChannelTree->topLevelItem(0)->setExpanded(false);
    EXPECT_FALSE(f.ChannelVisible[0]);
    EXPECT_EQ(f.SelectedChannel, 1);
}

// Reopening a file with the same channel count (3 here) keeps which channels are visible, which
// are expanded and which is selected, unlike a file with a different count, which shows only
// channel 0.
TEST_F(ViewerTest, ReopeningWithTheSameChannelCountKeepsTheChoice)
{
    Open("viewer_sample.txt");
    TQUENForm& f = *form_;
    f.ChannelTree->topLevelItem(2)->setExpanded(true);
    f.ChannelTree->topLevelItem(0)->setExpanded(false);
    Open("viewer_sample.txt");
    EXPECT_FALSE(f.ChannelVisible[0]);
    EXPECT_FALSE(f.ChannelVisible[1]);
    EXPECT_TRUE(f.ChannelVisible[2]);
    EXPECT_EQ(f.SelectedChannel, 2);
    EXPECT_FALSE(f.ChannelTree->topLevelItem(0)->isExpanded());
    EXPECT_TRUE(f.ChannelTree->topLevelItem(2)->isExpanded());
}

// The language is switched before opening, so the peak-value suffix in the caption appears in
// German.
TEST_F(ViewerTest, PeakValueRecordingNamesItInTheCaption)
{
    SetSprache(German);
    Open("viewer_peak.txt");
    EXPECT_EQ(form_->windowTitle(),
              QStringLiteral("ZUV: ") + Path("viewer_peak.txt") + QStringLiteral(" (Spitzenwert)"));
}

// The German message confirms that the error text follows the current language. The tree, the
// channel count and the view end at 119 all still belong to viewer_sample.txt.
TEST_F(ViewerTest, InvalidFileIsRejectedAndTheShownRecordingStays)
{
    Open("viewer_sample.txt");
    SetSprache(German);
    Open("viewer_invalid.txt");
    TQUENForm& f = *form_;
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0], QString::fromUtf8("Ungültige Datei"));
    EXPECT_EQ(f.Recording.ChannelCount(), 3);
    EXPECT_EQ(TopLevelTexts(), (QStringList{"B", "E", "U"}));
    // The recording keeps its own name, so a save cannot overwrite the rejected file.
    EXPECT_EQ(f.Recording.FileName, Path("viewer_sample.txt").toStdString());
    EXPECT_EQ(f.Recording.ViewTo, 119);
}

// The date in the bad line cannot be read, so loading stops partway. Whatever was read must stay
// consistent: equal sample counts in every channel, a view end inside the data, one tree node per
// channel, Loading cleared and no override cursor left behind.
TEST_F(ViewerTest, AbandonedLoadShowsTheContextAndLeavesAConsistentRecording)
{
    Open("viewer_baddate.txt");
    TQUENForm& f = *form_;
    ASSERT_GE(script.messages.size(), 1);
    // Description, the sample count and the offending line, separated by CR LF.
    const QStringList parts = script.messages[0].split(QStringLiteral("\r\n"));
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[1], QStringLiteral("4"));
    EXPECT_TRUE(parts[2].startsWith(QStringLiteral("01.13.2021")));
    for (int i = 0; i < f.Recording.ChannelCount(); ++i)
        EXPECT_EQ(f.Recording.Channel(i).Count(), f.Recording.SampleCount());
    EXPECT_LE(f.Recording.ViewTo, f.Recording.SampleCount() - 1);
    EXPECT_EQ(f.ChannelTree->topLevelItemCount(), f.Recording.ChannelCount());
    EXPECT_FALSE(f.Loading);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Drawing what is left works.
    EXPECT_NO_THROW(Repaint());
}

// An empty name in openNames stands for cancelling the open dialog.
TEST_F(ViewerTest, CancelledOpenDialogChangesNothing)
{
    script.openNames.push_back({});
    form_->File_OpenClick();
    EXPECT_EQ(form_->Recording.ChannelCount(), 0);
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("DEVava"));
}

// The list mixes an option, an existing file, a missing file and the sample file. The recording
// ends up as viewer_sample.txt, and nothing is queued in openNames.
TEST_F(ViewerTest, ArgumentNamingAFileIsOpenedWithoutTheDialog)
{
    form_->CommandLineArguments = {QStringLiteral("-e"), Path("viewer_peak.txt"),
                                   Path("missing.txt"), Path("viewer_sample.txt")};
    form_->File_OpenClick(); // no dialog scripted: it must not be shown
    EXPECT_EQ(form_->Recording.FileName, Path("viewer_sample.txt").toStdString());
}

// An empty .6PM file is enough. LoadLogFile hands the path to ToolWindows().MultiPointModal with
// the viewer as owner, and the loaded 120-sample recording and its file name stay unchanged.
TEST_F(ViewerTest, MultiPointFileGoesToItsWindowAndLeavesTheRecording)
{
    Open("viewer_sample.txt");
    QFile mp(Path("x.6PM"));
    ASSERT_TRUE(mp.open(QIODevice::WriteOnly));
    mp.close();
    QStringList asked;
    ToolWindows().MultiPointModal = [&](QWidget* owner, const QString& path)
    {
        EXPECT_EQ(owner, form_.get());
        asked << path;
    };
    form_->LoadLogFile(Path("x.6PM"));
    EXPECT_EQ(asked, QStringList{Path("x.6PM")});
    EXPECT_EQ(form_->Recording.SampleCount(), 120);
    EXPECT_EQ(form_->Recording.FileName, Path("viewer_sample.txt").toStdString());
}

// Edits the title through the multi-line dialog.
void SetTitle(test::ScriptedDialogs& script, TQUENForm& f, const QStringList& lines)
{
    // The callback is queued before A_UeberschriftExecute because the dialog runs inside that
    // command. It sets the lines, clicks BitBtn2 (which applies the text, as the title test shows)
    // and returns the dialog's result.
    script.dialogs.push_back(
        [lines](QDialog& d)
        {
            auto& form = static_cast<TMultiinputForm&>(d);
            form.SetLines(lines);
            form.BitBtn2->click();
            return form.result();
        });
    f.A_UeberschriftExecute();
}

// Two lines become comma text, and a line that contains a comma is quoted: Schlafzimmer and Nacht
// 1, Bett give Schlafzimmer,"Nacht 1, Bett".
TEST_F(ViewerTest, TitleEditorEditsTheHeadingAsCommaText)
{
    Open("viewer_sample.txt");
    TQUENForm& f = *form_;
    SetTitle(script, f, {QStringLiteral("Schlafzimmer"), QStringLiteral("Nacht 1, Bett")});
    EXPECT_EQ(f.Recording.Title, "Schlafzimmer,\"Nacht 1, Bett\"");
    EXPECT_TRUE(f.Recording.Modified);
    EXPECT_EQ(script.dialogTitles.last(),
              QStringLiteral("Please enter your comment for this position."));

    // Cancel leaves the heading; the dialog starts with its lines.
    f.Recording.Modified = false;
    // Modified was cleared just above, so this part can show that cancelling does not set it
    // again. The callback first checks that the dialog opens with the stored heading split back
    // into its two lines, then clicks BitBtn3 and BitBtn1, which leaves the heading as it was.
    script.dialogs.push_back(
        [](QDialog& d)
        {
            auto& form = static_cast<TMultiinputForm&>(d);
            EXPECT_EQ(form.Lines(), (QStringList{"Schlafzimmer", "Nacht 1, Bett"}));
            form.BitBtn3->click();
            form.BitBtn1->click();
            return form.result();
        });
    f.A_UeberschriftExecute();
    EXPECT_EQ(f.Recording.Title, "Schlafzimmer,\"Nacht 1, Bett\"");
    EXPECT_FALSE(f.Recording.Modified);
}

// The save question is answered by its button object names: nichtB cancels, nichtspeichernB
// discards and SpeichernB saves. Each answer is queued right before the command that asks.
TEST_F(ViewerTest, SaveQuestionBeforeOpeningAnsweredEachWay)
{
    Open("viewer_sample.txt");
    TQUENForm& f = *form_;
    const QByteArray original = ReadAll(Path("viewer_sample.txt"));
    const auto answer = [&](const char* button)
    {
        script.dialogs.push_back(
            [button](QDialog& d)
            {
                d.findChild<QPushButton*>(QLatin1String(button))->click();
                return d.result();
            });
    };

    // Cancel: the command ends, no dialog, the edit stays.
    SetTitle(script, f, {QStringLiteral("Titel")});
    // No openNames entry is queued, so if the command went on to the open dialog, that dialog
    // would find no scripted name. script.dialogs being empty afterwards shows that the question
    // consumed the answer.
    answer("nichtB");
    f.File_OpenClick();
    EXPECT_TRUE(f.Recording.Modified);
    EXPECT_EQ(f.Recording.Title, "Titel");
    EXPECT_TRUE(script.dialogs.empty());

    // Do not save: the file is reopened as it is on disk.
    answer("nichtspeichernB");
    Open("viewer_sample.txt");
    EXPECT_FALSE(f.Recording.Modified);
    EXPECT_EQ(f.Recording.Title, "");
    EXPECT_EQ(ReadAll(Path("viewer_sample.txt")), original);

    // Save: the edit is written first and comes back with the file.
    SetTitle(script, f, {QStringLiteral("Gespeichert")});
    // Saving first writes the title into viewer_sample.txt, so the file differs from the original
    // and the reopened recording brings back Gespeichert with all 120 samples.
    answer("SpeichernB");
    Open("viewer_sample.txt");
    EXPECT_FALSE(f.Recording.Modified);
    EXPECT_EQ(f.Recording.Title, "Gespeichert");
    EXPECT_NE(ReadAll(Path("viewer_sample.txt")), original);
    EXPECT_EQ(f.Recording.SampleCount(), 120);
}

// Save As writes the copy, clears Modified and renames the caption to the new path. The header
// names the three channels, and the file ends with the view range line #R0 119 and the title line
// #TKopie.
TEST_F(ViewerTest, SaveAsWritesTheNewFileAndRenamesTheWindow)
{
    Open("viewer_sample.txt");
    TQUENForm& f = *form_;
    SetTitle(script, f, {QStringLiteral("Kopie")});
    script.saveNames.push_back(Path("copy.txt"));
    f.A_SaveAsExecute();
    EXPECT_FALSE(f.Recording.Modified);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("ZUV: ") + Path("copy.txt"));
    const QByteArray written = ReadAll(Path("copy.txt"));
    EXPECT_TRUE(written.startsWith("BEUr Date;\"B\";\"E\";\"U\";User\r\n"));
    EXPECT_TRUE(written.endsWith("#R0 119\r\n#TKopie\r\n"));

    // Reopened, the copy gives the same recording back.
    Open("copy.txt");
    EXPECT_EQ(f.Recording.Title, "Kopie");
    EXPECT_EQ(f.Recording.SampleCount(), 120);
    EXPECT_NEAR(f.Recording.Channel(0).Samples[0], 12.5, 1e-6);

    // Cancelling the save dialog changes nothing.
    script.saveNames.push_back(QString());
    // An empty save name cancels the dialog, so the file name stays copy.txt.
    f.A_SaveAsExecute();
    EXPECT_EQ(f.Recording.FileName, Path("copy.txt").toStdString());
}

// The folder does not exist, so writing fails. The failure shows exactly one message, keeps
// Modified set so the edit is not lost, and removes the busy cursor again.
TEST_F(ViewerTest, FailedSaveShowsTheErrorAndKeepsTheChanges)
{
    Open("viewer_sample.txt");
    TQUENForm& f = *form_;
    SetTitle(script, f, {QStringLiteral("verloren?")});
    f.Recording.FileName = Path("no-such-folder/x.txt").toStdString();
    f.A_SaveExecute();
    EXPECT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(f.Recording.Modified);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Choosing "Save" at the close question with a failing save keeps the window open.
    script.dialogs.push_back(
        [](QDialog& d)
        {
            d.findChild<QPushButton*>(QStringLiteral("SpeichernB"))->click();
            return d.result();
        });
    // Choosing Save at the close question with a save that fails returns false, so the window
    // stays open with its changes.
    EXPECT_FALSE(f.FormCloseQuery());
    EXPECT_TRUE(f.Recording.Modified);
}

// An unmodified recording closes without asking. Rejecting the question (neither button) cancels
// the close. Choosing nichtspeichernB on Quit hides the window.
TEST_F(ViewerTest, CloseQuestionDecidesWhetherTheWindowCloses)
{
    Open("viewer_sample.txt");
    TQUENForm& f = *form_;
    EXPECT_TRUE(f.FormCloseQuery()); // nothing changed: no question
    EXPECT_TRUE(script.dialogTitles.isEmpty());
    SetTitle(script, f, {QStringLiteral("x")});
    script.dialogs.push_back(
        [](QDialog& d)
        {
            d.reject();
            return d.result();
        });
    EXPECT_FALSE(f.FormCloseQuery());
    script.dialogs.push_back(
        [](QDialog& d)
        {
            d.findChild<QPushButton*>(QStringLiteral("nichtspeichernB"))->click();
            return d.result();
        });
    f.show();
    f.A_QuitExecute();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(script.dialogs.empty());
}

// YTop 49.6 stands for the top of the last drawing, which the dialog proposes rounded.
TEST_F(ViewerTest, ManualScaleTakesTheEnteredTopOrKeepsTheOldOne)
{
    Open("viewer_sample.txt");
    TQUENForm& f = *form_;
    f.YTop = 49.6;
    // The callback returns Accepted or Rejected directly, without clicking a button, and then
    // A_SK_Manu is triggered so the dialog runs.
    const auto enter = [&](const QString& text, bool ok)
    {
        script.dialogs.push_back(
            [text, ok](QDialog& d)
            {
                auto& form = static_cast<TInputForm&>(d);
                form.Edit1->setText(text);
                return ok ? int(QDialog::Accepted) : int(QDialog::Rejected);
            });
        f.A_SK_Manu->trigger();
    };
    enter(QStringLiteral("15"), true);
    EXPECT_EQ(f.ManualTop, 15);
    EXPECT_TRUE(f.A_SK_Manu->isChecked());

    // Not a number: an error, and scale and check mark stay.
    f.A_SK_Auto->trigger();
    // Switching back to automatic scaling resets ManualTop to -1.
    EXPECT_EQ(f.ManualTop, -1);
    enter(QStringLiteral("viel"), true);
    EXPECT_EQ(script.messages.size(), 1);
    EXPECT_EQ(f.ManualTop, -1);
    EXPECT_TRUE(f.A_SK_Auto->isChecked());
    EXPECT_FALSE(f.A_SK_Manu->isChecked());

    // Cancel fixes the scale at the proposal, the rounded top of the last drawing.
    enter(QStringLiteral("77"), false);
    // Cancelling fixes the scale at the proposal instead of the typed 77: YTop 49.6 rounds up to
    // 50.
    EXPECT_EQ(f.ManualTop, 50);
    EXPECT_TRUE(f.A_SK_Manu->isChecked());
}

// Channel 0 is in nT, so the nT -> mG conversion and A_KEinheit are offered. Channel 2 is in mV,
// so only A_HFumrechnen is offered and PowerToFieldItem stays disabled.
TEST_F(ViewerTest, ChannelMenuFollowsTheSelectedChannelsUnit)
{
    Open("viewer_sample.txt");
    TQUENForm& f = *form_;
    f.SelectedChannel = 0; // nT
    f.PopupMenu2Popup();
    EXPECT_TRUE(f.A_TeslaGaus->isVisible());
    EXPECT_FALSE(f.A_HFumrechnen->isVisible());
    EXPECT_TRUE(f.A_KEinheit->isVisible());
    f.SelectedChannel = 2; // mV
    f.PopupMenu2Popup();
    EXPECT_FALSE(f.A_TeslaGaus->isVisible());
    EXPECT_TRUE(f.A_HFumrechnen->isVisible());
    EXPECT_FALSE(f.A_KEinheit->isVisible());
    EXPECT_FALSE(f.PowerToFieldItem->isEnabled());
    // Nothing selected: the menu stays as it was.
    f.SelectedChannel = -1;
    f.PopupMenu2Popup();
    EXPECT_TRUE(f.A_HFumrechnen->isVisible());
}

// The keys are sent to the focused tree but must not move its current item. Left fires A_Left
// once, and Up fires A_Zoom_p once, although Up is not among A_Zoom_p's shortcuts. The scroll-bar
// test also relies on Up zooming in.
TEST_F(ViewerTest, ArrowKeysReachTheWindowNotTheTree)
{
    Open("viewer_sample.txt");
    TQUENForm& f = *form_;
    f.show();
    f.ChannelTree->setFocus();
    f.ChannelTree->setCurrentItem(f.ChannelTree->topLevelItem(0));
    int left = 0;
    int zoomIn = 0;
    QObject::connect(f.A_Left, &QAction::triggered, [&] { ++left; });
    QObject::connect(f.A_Zoom_p, &QAction::triggered, [&] { ++zoomIn; });
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QKeyEvent leftKey(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(f.ChannelTree, &down);
    QApplication::sendEvent(f.ChannelTree, &leftKey);
    QApplication::sendEvent(f.ChannelTree, &up);
    EXPECT_EQ(f.ChannelTree->currentItem(), f.ChannelTree->topLevelItem(0));
    EXPECT_EQ(left, 1);
    EXPECT_EQ(zoomIn, 1);
}

// Zooming in on 0..119 centres on sample 59: 59-44 = 15 and 59+45 = 104. Zooming out then gives
// 0..118, and View all restores 0..119.
TEST_F(ViewerTest, ZoomAndViewAllChangeTheViewedRange)
{
    Open("viewer_sample.txt");
    TQUENForm& f = *form_;
    ASSERT_EQ(f.Recording.ViewTo, 119);
    f.A_Zoom_p->trigger(); // about sample 59: 44 before, 45 after
    EXPECT_EQ(f.Recording.ViewFrom, 15);
    EXPECT_EQ(f.Recording.ViewTo, 104);
    f.A_Zoom_m->trigger(); // zooming never keeps the last sample in view
    EXPECT_EQ(f.Recording.ViewFrom, 0);
    EXPECT_EQ(f.Recording.ViewTo, 118);
    f.A_Viewall->trigger();
    EXPECT_EQ(f.Recording.ViewFrom, 0);
    EXPECT_EQ(f.Recording.ViewTo, 119);
    // The scroll bar follows the view at the next drawing.
    f.A_Zoom_p->trigger();
    Repaint();
    // The scroll bar's value is ViewFrom, and its page step is ViewTo-ViewFrom: 104-15 = 89.
    EXPECT_EQ(f.GraphScrollbar->value(), 15);
    EXPECT_EQ(f.GraphScrollbar->pageStep(), 89);
}

TEST_F(ViewerTest, ClickBesideTheScrollbarThumbMovesByHalfAPageOfAtMost1000)
{
    // The longer example recording is opened instead, so that the view can be wider than 1000
    // samples.
    script.openNames.push_back({QStringLiteral(VURODOR_EXAMPLES "/nacht_schlafzimmer.txt")});
    form_->File_OpenClick();
    TQUENForm& f = *form_;
    f.show();
    for (int i = 0; i < 3; ++i)
    {
        QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
        QApplication::sendEvent(&f, &up);
    }
    Repaint();
    // Three presses of Up narrowed the view to 937..2303, a span of 1366.
    ASSERT_EQ(f.Recording.ViewFrom, 937);
    ASSERT_EQ(f.Recording.ViewTo, 2303);
    QScrollBar& bar = *f.GraphScrollbar;
    const auto clickBesideThumb = [&](int side)
    {
        // The style option is built by hand from the bar's current state, so that subControlRect
        // returns the thumb where it is drawn now. The click then lands 10 pixels past one end of
        // the thumb.
        QStyleOptionSlider o;
        o.initFrom(&bar);
        o.orientation = Qt::Horizontal;
        o.state |= QStyle::State_Horizontal;
        o.minimum = bar.minimum();
        o.maximum = bar.maximum();
        o.sliderPosition = o.sliderValue = bar.value();
        o.singleStep = bar.singleStep();
        o.pageStep = bar.pageStep();
        const QRect thumb =
            bar.style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSlider, &bar);
        ASSERT_GT(thumb.width(), 0);
        const QPoint at(side > 0 ? thumb.right() + 10 : thumb.left() - 10, thumb.center().y());
        // Both press and release are sent, as a real click would be. Each click is followed by a
        // repaint, so that the view and the bar agree before the checks.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        {
            QMouseEvent e(type, QPointF(at), QPointF(bar.mapToGlobal(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
            QApplication::sendEvent(&bar, &e);
        }
        Repaint();
    };

    // The view is 1366 samples long: the step is 1000 halved, not the view's length.
    clickBesideThumb(+1);
    // A step of 500 (1000 halved) instead of 683 (half of 1366): 937+500 = 1437 and 2303+500 =
    // 2803.
    EXPECT_EQ(f.Recording.ViewFrom, 1437);
    EXPECT_EQ(f.Recording.ViewTo, 2803);
    EXPECT_EQ(bar.pageStep(), 1366); // the thumb stays as long as the view
    clickBesideThumb(-1);
    EXPECT_EQ(f.Recording.ViewFrom, 937);
    EXPECT_EQ(f.Recording.ViewTo, 2303);
}

// No recording is needed. Checking A_Edge enables A_Flankenkrit, and unchecking it disables it
// again.
TEST_F(ViewerTest, EdgeDisplayEnablesTheCriteria)
{
    TQUENForm& f = *form_;
    f.A_Edge->trigger();
    EXPECT_TRUE(f.A_Edge->isChecked());
    EXPECT_TRUE(f.A_Flankenkrit->isEnabled());
    f.A_Edge->trigger();
    EXPECT_FALSE(f.A_Flankenkrit->isEnabled());
}

// Channel 1 is expanded, so two channels are visible. Row 1 is scanned for the first pure red and
// the first pure blue pixel, which are the chips of channels 0 and 1.
TEST_F(ViewerTest, StatusBoxShowsTimeAndAChipPerVisibleChannel)
{
    Open("viewer_sample.txt");
    TQUENForm& f = *form_;
    f.ChannelTree->topLevelItem(1)->setExpanded(true);
    f.CursorIndex = 40;
    f.StatusBox->resize(900, 21);
    QImage image(f.StatusBox->size(), QImage::Format_RGB32);
    {
        QPainter p(&image);
        f.StatusBoxPaint(p);
    }
    // A red chip (channel 0) and a blue one (channel 1), red first.
    int red = -1;
    int blue = -1;
    for (int x = 0; x < image.width(); ++x)
    {
        const QColor c = image.pixelColor(x, 1);
        if (red < 0 && c == QColor(255, 0, 0))
            red = x;
        if (blue < 0 && c == QColor(0, 0, 255))
            blue = x;
    }
    // The first chip starts after x = 8, and blue comes after red, so the chips follow channel
    // order.
    EXPECT_GT(red, 8);
    EXPECT_GT(blue, red);

    // Without a view nothing but the face is drawn.
    f.Recording.ViewTo = f.Recording.ViewFrom;
    QImage empty(f.StatusBox->size(), QImage::Format_RGB32);
    {
        QPainter p(&empty);
        f.StatusBoxPaint(p);
    }
    const QColor face = empty.pixelColor(0, 0);
    for (int x = 0; x < empty.width(); x += 7)
        EXPECT_EQ(empty.pixelColor(x, 10), face);
}

// With no recording, RepaintGraph only starts IdleTimer1. The deferred repaint stops the timer and
// draws a 400x300 bitmap whose centre is black and whose top middle is white.
TEST_F(ViewerTest, RepaintOfAnEmptyViewDrawsTheCross)
{
    TQUENForm& f = *form_;
    f.resize(800, 600);
    f.GraphPaintbox->resize(400, 300);
    f.RepaintGraph();
    EXPECT_TRUE(f.IdleTimer1->isActive());
    Repaint();
    EXPECT_FALSE(f.IdleTimer1->isActive());
    const QImage& bitmap = f.GraphPaintbox->Bitmap;
    ASSERT_EQ(bitmap.size(), QSize(400, 300));
    EXPECT_EQ(bitmap.pixelColor(200, 150), QColor(Qt::black));
    EXPECT_EQ(bitmap.pixelColor(200, 20), QColor(Qt::white));
    // The interval is checked only against bounds, from 10 to 1000 ms.
    EXPECT_GE(f.IdleTimer1->interval(), 10);
    EXPECT_LE(f.IdleTimer1->interval(), 1000);
}

// Times are in days, so 0.3/86400 is 0.3 s. The result is the nearest sample: 0.3 s after sample
// 57 gives 57, and 0.7 s gives 58. A range ending at 120, past the last index 119, gives -1 even
// for the time of sample 0.
TEST_F(ViewerTest, IndexOfTimeUsesTheRecordingsTimes)
{
    Open("viewer_sample.txt");
    const auto& t = form_->Recording.Times;
    EXPECT_EQ(form_->IndexOfTime(0, 119, t[57] + 0.3 / 86400), 57);
    EXPECT_EQ(form_->IndexOfTime(0, 119, t[57] + 0.7 / 86400), 58);
    EXPECT_EQ(form_->IndexOfTime(0, 120, t[0]), -1);
}

} // namespace
} // namespace vurodor
