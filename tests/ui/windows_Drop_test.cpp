// SPDX-License-Identifier: GPL-3.0-or-later
// Files dragged from a file manager onto the launcher, the viewer and a multi-point window, as
// synthetic drag and drop events.
#include "support/ScriptedDialogs.h"
#include "text/Texte.h"
#include "ui/app/TVURodorF.h"
#include "ui/common/ToolWindows.h"
#include "ui/multipoint/TQuenMPForm.h"
#include "ui/viewer/TQUENForm.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

// Drags urls onto the window and drops them there, then lets the deferred opening run. Returns
// whether the window took the drag.
bool Drop(QWidget& window, const QList<QUrl>& urls)
{
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    EXPECT_TRUE(drop.isAccepted());
    QApplication::processEvents();
    return true;
}

class DropTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        language_ = Sprache();
        SetSprache(English);
        ASSERT_TRUE(dir_.isValid());
        for (const char* name : {"viewer_sample.txt", "viewer_peak.txt", "viewer_invalid.txt"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(VURODOR_FIXTURES "/") + name, Path(name)));
        QFile mp(Path("desk.4PM"));
        ASSERT_TRUE(mp.open(QIODevice::WriteOnly));
        ToolWindows().MultiPointWindow = [this](const QString& path) { multiPoint << path; };
        ToolWindows().OpenRecording = [this](const QString& path) { recordings << path; };
    }
    void TearDown() override
    {
        ResetToolWindows();
        SetSprache(language_);
    }

    QString Path(const char* name) const { return dir_.filePath(QLatin1String(name)); }
    QUrl Url(const char* name) const { return QUrl::fromLocalFile(Path(name)); }

    // Answers the save question with the button of that name.
    void Answer(const char* button)
    {
        script.dialogs.push_back(
            [button](QDialog& d)
            {
                d.findChild<QPushButton*>(QLatin1String(button))->click();
                return d.result();
            });
    }

    test::ScriptedDialogs script;
    QStringList multiPoint;
    QStringList recordings;

private:
    QTemporaryDir dir_;
    int language_ = English;
};

TEST_F(DropTest, ViewerOpensARecordingAfterItsSaveQuestion)
{
    TQUENForm viewer;
    ASSERT_TRUE(Drop(viewer, {Url("viewer_sample.txt")}));
    EXPECT_EQ(viewer.Recording.FileName, Path("viewer_sample.txt").toStdString());
    EXPECT_EQ(viewer.Recording.SampleCount(), 120);

    // Unsaved changes: Cancel keeps them, "Do NOT Save" lets the dropped file in.
    viewer.Recording.Modified = true;
    Answer("nichtB");
    ASSERT_TRUE(Drop(viewer, {Url("viewer_peak.txt")}));
    EXPECT_EQ(viewer.Recording.FileName, Path("viewer_sample.txt").toStdString());
    EXPECT_TRUE(viewer.Recording.Modified);
    Answer("nichtspeichernB");
    ASSERT_TRUE(Drop(viewer, {Url("viewer_peak.txt")}));
    EXPECT_EQ(viewer.Recording.FileName, Path("viewer_peak.txt").toStdString());
    EXPECT_TRUE(viewer.Recording.PeakValues);
    EXPECT_TRUE(script.dialogs.empty());
}

TEST_F(DropTest, ViewerSendsMultiPointFilesToWindowsOfTheirOwnAndRejectsOtherFiles)
{
    TQUENForm viewer;
    // Several files at once: each multi-point file gets its window, the last other one is read.
    ASSERT_TRUE(Drop(viewer, {Url("desk.4PM"), Url("viewer_sample.txt"), Url("desk.4PM")}));
    EXPECT_EQ(multiPoint, (QStringList{Path("desk.4PM"), Path("desk.4PM")}));
    EXPECT_EQ(viewer.Recording.SampleCount(), 120);

    ASSERT_TRUE(Drop(viewer, {Url("viewer_invalid.txt")}));
    EXPECT_EQ(script.messages, QStringList{QStringLiteral("Invalid file")});
    EXPECT_EQ(viewer.Recording.SampleCount(), 120); // what was shown stays

    // Folders, missing files and web addresses are not taken at all.
    EXPECT_FALSE(Drop(viewer, {QUrl::fromLocalFile(Path(""))}));
    EXPECT_FALSE(Drop(viewer, {Url("missing.txt")}));
    EXPECT_FALSE(Drop(viewer, {QUrl(QStringLiteral("https://example.org/a.txt"))}));
}

TEST_F(DropTest, MultiPointWindowOpensOthersAndHandsRecordingsToTheViewer)
{
    TQuenMPForm form;
    ASSERT_TRUE(Drop(form, {Url("desk.4PM"), Url("viewer_sample.txt")}));
    EXPECT_EQ(multiPoint, QStringList{Path("desk.4PM")});
    EXPECT_EQ(recordings, QStringList{Path("viewer_sample.txt")});
    EXPECT_TRUE(form.DataSets().empty()); // the window itself keeps what it shows
}

TEST_F(DropTest, LauncherOpensTheViewerOrAMultiPointWindow)
{
    ResetToolWindows(); // the real way from a window to the launcher's viewer
    ToolWindows().MultiPointWindow = [this](const QString& path) { multiPoint << path; };
    TVURodorF launcher({});
    ASSERT_TRUE(Drop(launcher, {Url("desk.4PM")}));
    EXPECT_EQ(multiPoint, QStringList{Path("desk.4PM")});
    EXPECT_EQ(launcher.SeeForm, nullptr);

    ASSERT_TRUE(Drop(launcher, {Url("viewer_sample.txt")}));
    ASSERT_NE(launcher.SeeForm, nullptr);
    TQUENForm* viewer = launcher.SeeForm;
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->Recording.SampleCount(), 120);

    // A recording dropped onto a multi-point window reaches the same viewer, save question first.
    viewer->Recording.Modified = true;
    Answer("nichtB");
    TQuenMPForm form;
    ASSERT_TRUE(Drop(form, {Url("viewer_peak.txt")}));
    EXPECT_EQ(launcher.SeeForm, viewer);
    EXPECT_EQ(viewer->Recording.FileName, Path("viewer_sample.txt").toStdString());
    EXPECT_TRUE(script.dialogs.empty());
}

} // namespace
} // namespace vurodor
