// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the launcher, the viewer and the small windows of the file commands as a user sees
// them and checks that their texts fit. With VURODOR_DOCS set to a folder, the pictures are saved
// there (the screenshots of the project's docs/).
#include "support/LookChecks.h"
#include "support/ScriptedDialogs.h"
#include "text/Texte.h"
#include "ui/app/TVURodorF.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/TAboutForm.h"
#include "ui/common/TMultiinputForm.h"
#include "ui/common/TProgressForm.h"
#include "ui/common/ToolWindows.h"
#include "ui/common/Tsafeform.h"
#include "ui/viewer/TChannelTree.h"
#include "ui/viewer/TFlKritForm.h"
#include "ui/viewer/TNeuPaintbox.h"
#include "ui/viewer/TPaintBox.h"
#include "ui/viewer/TQUENForm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

class LookTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        language_ = Sprache();
        SetSprache(German);
    }
    void TearDown() override
    {
        ResetToolWindows();
        SetSprache(language_);
    }

private:
    int language_ = English;
};

TEST_F(LookTest, Launcher)
{
    TVURodorF launcher({});
    launcher.show();
    QApplication::processEvents();
    EXPECT_EQ(launcher.size(), QSize(549, 367));
    // The picture fills everything above the bottom panel.
    EXPECT_EQ(launcher.Image1->width(), 549);
    EXPECT_GT(launcher.Image1->height(), 300);
    ExpectTextsFit(launcher);
    const QImage shot = launcher.grab().toImage();
    // The upper button shows blue where the viewer zone maps to.
    const QColor button =
        shot.pixelColor(shot.width() * 860 / 1208, launcher.Image1->height() * 130 / 743);
    EXPECT_GT(button.blue(), button.red() + 80);
    SaveShot(shot, "launcher.png");
}

TEST_F(LookTest, ViewerWithARecording)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/Schlafzimmer-Nacht.txt");
    ASSERT_TRUE(QFile::copy(QStringLiteral(VURODOR_FIXTURES "/viewer_sample.txt"), path));
    test::ScriptedDialogs script;
    TQUENForm viewer;
    viewer.CommandLineArguments.clear();
    viewer.resize(1432, 797);
    viewer.show();
    script.openNames.push_back({path});
    viewer.File_OpenClick();
    viewer.ChannelTree->topLevelItem(1)->setExpanded(true);
    viewer.ChannelTree->topLevelItem(0)->setExpanded(true);
    viewer.Recording.SetTitleLines({"Schlafzimmer, Nacht vom 1. auf den 2. Februar"});
    QApplication::processEvents();
    viewer.IdleTimer1Timer();
    viewer.CursorIndex = 42;
    QApplication::processEvents();

    EXPECT_EQ(viewer.GroupBox1->title(), QString::fromUtf8("Kanäle"));
    EXPECT_EQ(viewer.Panel1->width(), 250);
    EXPECT_EQ(viewer.StatusBox->height(), 21);
    // The statistics entry of the first channel is ten rows tall and fully inside the tree.
    const QRect stats =
        viewer.ChannelTree->visualItemRect(viewer.ChannelTree->topLevelItem(0)->child(0));
    EXPECT_EQ(stats.height(), 280);
    EXPECT_GE(stats.top(), 0);
    const QImage shot = viewer.grab().toImage();
    SaveShot(shot, "viewer-recording.png");
}

// The message line under the graph (a voice note without its file), and the question before a
// save writes over a file that another program changed, in German, whose texts are the longest.
TEST_F(LookTest, MessageLineAndTheQuestionBeforeOverwriting)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/spitzenwert_kueche.txt");
    ASSERT_TRUE(QFile::copy(QStringLiteral(VURODOR_EXAMPLES "/spitzenwert_kueche.txt"), path));
    test::ScriptedDialogs script;
    TQUENForm viewer;
    viewer.resize(1432, 797);
    viewer.show();
    script.openNames.push_back({path});
    viewer.File_OpenClick();
    viewer.ChannelTree->topLevelItem(0)->setExpanded(true);
    QApplication::processEvents();
    viewer.IdleTimer1Timer();
    QApplication::processEvents();
    ASSERT_TRUE(viewer.MessagePanel->isVisible());
    ExpectTextsFit(*viewer.MessagePanel);
    EXPECT_GE(viewer.MessagePanel->geometry().top(), viewer.Splitter->geometry().bottom());
    EXPECT_LE(viewer.MessagePanel->geometry().bottom(), viewer.StatusBox->geometry().top());
    SaveShot(viewer.grab().toImage(), "viewer-message-line.png");

    QFile changed(path);
    ASSERT_TRUE(changed.open(QIODevice::Append));
    changed.write("#Tanders\r\n");
    changed.close();
    script.dialogs.push_back(
        [](QDialog& d)
        {
            d.show();
            QApplication::processEvents();
            ExpectTextsFit(d);
            ExpectNoOverlap(d);
            SaveShot(d.grab().toImage(), "viewer-changed-on-disk.png");
            d.findChild<QPushButton*>(QStringLiteral("CancelB"))->click();
            return d.result();
        });
    viewer.A_SaveExecute();
    EXPECT_TRUE(script.dialogs.empty());
}

TEST_F(LookTest, SaveQuestion)
{
    Tsafeform form(nullptr);
    form.show();
    QApplication::processEvents();
    ExpectTextsFit(form);
    ExpectNoOverlap(form);
    EXPECT_GE(form.width(), 311);
    SaveShot(form.grab().toImage(), "viewer-save-question.png");
}

TEST_F(LookTest, ProgressWindow)
{
    TProgressForm form(nullptr);
    form.Locale = QLocale(QLocale::German, QLocale::Germany);
    form.setWindowTitle(Q(Txt(20)));
    form.GroupBox1->setTitle(Q(Txt(20)) + QStringLiteral(" /media/ZUV/LOG00017.TXT"));
    const double start = 44228.9;
    double now = start;
    form.Now = [&] { return now; };
    form.Update(0);
    now = start + 95.0 / 86400;
    form.Update(0.37);
    form.show();
    QApplication::processEvents();
    ExpectTextsFit(form);
    ExpectNoOverlap(form);
    EXPECT_EQ(form.Lschon->text(), QStringLiteral("eine Minute 35,0 Sekunden"));
    SaveShot(form.grab().toImage(), "viewer-progress.png");
}

TEST_F(LookTest, AboutBox)
{
    TAboutForm form;
    form.show();
    QApplication::processEvents();
    ExpectTextsFit(form);
    EXPECT_EQ(form.size(), QSize(500, 333));
    // All twelve entries are reachable; the newest is at the top of the visible part.
    EXPECT_EQ(form.ListBox1->indexAt(QPoint(5, 5)).row(), 0);
    SaveShot(form.grab().toImage(), "viewer-about.png");
}

TEST_F(LookTest, EdgeCriteriaDialog)
{
    for (const auto& [language, name] : {std::pair(German, "viewer-edge-criteria-de.png"),
                                         std::pair(English, "viewer-edge-criteria-en.png")})
    {
        SetSprache(language);
        TFlKritForm form;
        form.setWindowTitle(QStringLiteral("B-Feld"));
        form.SetChannelMean(40);
        form.SetChannelStdDev(12);
        form.SetChannelUnit("nT");
        form.SetCriterion(2);
        form.SetCriterionValue(300);
        form.show();
        QApplication::processEvents();
        ExpectTextsFit(form);
        ExpectNoOverlap(form);
        EXPECT_EQ(form.Wert->text(), QStringLiteral("300"));
        // A small tool window: the threshold field does not grow to the hundred digits it takes.
        EXPECT_LT(form.width(), 500);
        SaveShot(form.grab().toImage(), name);
    }
}

TEST_F(LookTest, CommentDialog)
{
    for (const auto& [language, name] :
         {std::pair(German, "viewer-comment-de.png"), std::pair(English, "viewer-comment-en.png")})
    {
        SetSprache(language);
        TMultiinputForm form;
        form.setWindowTitle(Q(Txt(15)));
        form.SetLines({QString::fromUtf8("Nachtspeicherheizung lädt"),
                       QStringLiteral("Bett 30 cm von der Wand abgerückt")});
        form.show();
        QApplication::processEvents();
        ExpectTextsFit(form);
        ExpectNoOverlap(form);
        SaveShot(form.grab().toImage(), name);
    }
}

} // namespace
} // namespace vurodor
