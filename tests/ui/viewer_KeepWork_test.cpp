// SPDX-License-Identifier: GPL-3.0-or-later
// What the user did is not dropped unasked: every way another recording replaces the open one asks
// first, a save never writes over another program's file or changes the window's file when it
// fails, error marks and voice notes survive a save, and one change set is asked about once.
#include "core/LogReader.h"
#include "support/FileBytes.h"
#include "ui/app/TVURodorF.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/TMultiinputForm.h"
#include "ui/multipoint/TQuenMPForm.h"
#include "viewer_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDropEvent>
#include <QFrame>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <functional>

namespace vurodor
{
namespace
{

using test::ReadAll;

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A recording of 40 samples as the meter writes it, every second one with an error mark and
// every other with a comment when comments is set.
QByteArray MarkedLog(bool comments = false)
{
    QByteArray log = "BEr Date;\"B\";\"E\";User\r\n";
    for (int s = 0; s < 40; ++s)
    {
        log += QStringLiteral("01.02.2021 22:00:%1,000;%2,000;1,500;")
                   .arg(s, 2, 10, QLatin1Char('0'))
                   .arg(10 + s)
                   .toLatin1();
        if (s % 2 == 1)
            log += "E";
        else if (comments)
            log += "Notiz " + QByteArray::number(s);
        log += "\r\n";
    }
    return log;
}

// The comment cells of a saved log, data lines only.
QList<QByteArray> CommentCells(const QByteArray& log)
{
    QList<QByteArray> cells;
    const QList<QByteArray> lines = log.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (!lines[i].isEmpty() && lines[i][0] != '#')
            cells << lines[i].mid(lines[i].lastIndexOf(';') + 1).trimmed();
    return cells;
}

// Drags the files onto the window and drops them, then lets the deferred opening run.
void Drop(QWidget& window, const QString& path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    QApplication::processEvents();
}

class KeepWorkTest : public test::ViewerFixture
{
protected:
    // Answers the next dialog by clicking the button of that name.
    void Click(const char* button)
    {
        script.dialogs.push_back(
            [button](QDialog& d)
            {
                QPushButton* b = d.findChild<QPushButton*>(QLatin1String(button));
                EXPECT_NE(b, nullptr) << button;
                if (b)
                    b->click();
                return d.result();
            });
    }

    // A real edit: the title set through its dialog.
    void EditTitle(TQUENForm& f, const QString& title)
    {
        script.dialogs.push_back(
            [title](QDialog& d)
            {
                auto& form = static_cast<TMultiinputForm&>(d);
                form.SetLines({title});
                form.BitBtn2->click();
                return form.result();
            });
        f.A_UeberschriftExecute();
        ASSERT_TRUE(f.Recording.Modified);
    }

    QString Copy(const char* fixture, const char* name)
    {
        const QString path = Path(name);
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(QStringLiteral(VURODOR_FIXTURES "/") + fixture, path));
        return path;
    }
};

// The way a file reaches the viewer, given the launcher that owns it.
struct ReplacingPath
{
    const char* name;
    std::function<void(test::ScriptedDialogs&, TVURodorF&, const QString&)> open;
};

TEST_F(KeepWorkTest, EveryPathThatReplacesTheRecordingAsksFirst)
{
    ResetToolWindows(); // the real way from a multi-point window to the launcher's viewer
    const QString first = Copy("viewer_sample.txt", "first.txt");
    const QString other = Copy("viewer_peak.txt", "other.txt");
    const ReplacingPath paths[] = {
        {"File > Open",
         [](test::ScriptedDialogs& s, TVURodorF& l, const QString& f)
         {
             s.openNames.push_back({f});
             l.SeeForm->File_OpenClick();
         }},
        {"start picture",
         [](test::ScriptedDialogs& s, TVURodorF& l, const QString& f)
         {
             s.openNames.push_back({f});
             l.startx(1);
         }},
        {"dropped on the viewer",
         [](test::ScriptedDialogs&, TVURodorF& l, const QString& f) { Drop(*l.SeeForm, f); }},
        {"dropped on the launcher",
         [](test::ScriptedDialogs&, TVURodorF& l, const QString& f) { Drop(l, f); }},
        {"dropped on a multi-point window",
         [](test::ScriptedDialogs&, TVURodorF&, const QString& f)
         {
             TQuenMPForm mp;
             Drop(mp, f);
         }},
    };
    for (const ReplacingPath& p : paths)
    {
        SCOPED_TRACE(p.name);
        TVURodorF launcher({});
        launcher.OpenRecording(first);
        ASSERT_NE(launcher.SeeForm, nullptr);
        TQUENForm& f = *launcher.SeeForm;
        ASSERT_EQ(f.Recording.FileName, first.toStdString());
        EditTitle(f, QStringLiteral("Bett"));

        // Cancel: the edit stays, the other file is not read.
        Click("nichtB");
        p.open(script, launcher, other);
        EXPECT_TRUE(script.dialogs.empty()) << "no save question";
        script.openNames.clear();
        EXPECT_EQ(f.Recording.FileName, first.toStdString());
        EXPECT_EQ(f.Recording.Title, "Bett");
        EXPECT_TRUE(f.Recording.Modified);

        // Do not save: the other file replaces it.
        Click("nichtspeichernB");
        p.open(script, launcher, other);
        EXPECT_TRUE(script.dialogs.empty());
        EXPECT_EQ(f.Recording.FileName, other.toStdString());
        EXPECT_TRUE(f.Recording.PeakValues);
        EXPECT_FALSE(f.Recording.Modified);
    }
}

TEST_F(KeepWorkTest, OpenAfterAStartWithAFileShowsTheDialog)
{
    const QString named = Copy("viewer_sample.txt", "named.txt");
    const QString other = Copy("viewer_peak.txt", "other.txt");
    // The launcher started with "-e FILE" loads the file once.
    TVURodorF launcher({QStringLiteral("-e"), named});
    ASSERT_NE(launcher.SeeForm, nullptr);
    TQUENForm& f = *launcher.SeeForm;
    EXPECT_EQ(f.Recording.FileName, named.toStdString());
    script.openNames.push_back({other});
    f.File_OpenClick();
    EXPECT_TRUE(script.openNames.empty()) << "the dialog was shown";
    EXPECT_EQ(f.Recording.FileName, other.toStdString());

    // Files handed to the window's first Open are taken by that one alone.
    form_->CommandLineArguments = {named};
    form_->File_OpenClick();
    EXPECT_EQ(form_->Recording.FileName, named.toStdString());
    script.openNames.push_back({other});
    form_->File_OpenClick();
    EXPECT_EQ(form_->Recording.FileName, other.toStdString());
    script.openNames.push_back({});
    form_->File_OpenClick(); // cancelled: still no file from the command line
    EXPECT_EQ(form_->Recording.FileName, other.toStdString());
}

// Another program writes the file while it is open: the ways it can change (size, time, a copy
// put over it with the same size and time) are each noticed, and each answer does what it says.
TEST_F(KeepWorkTest, AFileChangedOnDiskIsNotOverwrittenSilently)
{
    struct Case
    {
        const char* change;
        std::function<void(const QString&)> apply;
        const char* answer; // the button pressed; null: no question expected
    };
    const Case cases[] = {
        {"grown",
         [](const QString& p)
         {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::Append));
             f.write("#Tfremd\r\n");
         },
         "CancelB"},
        {"same size, rewritten in place later",
         [](const QString& p)
         {
             QByteArray bytes = ReadAll(p);
             bytes[bytes.size() - 3] = '9';
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.write(bytes);
             f.close();
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                       QFileDevice::FileModificationTime));
         },
         "OverwriteB"},
        {"a copy put over it, same size and time",
         [](const QString& p)
         {
             QFile old(p);
             ASSERT_TRUE(old.open(QIODevice::ReadOnly));
             const QDateTime time = old.fileTime(QFileDevice::FileModificationTime);
             const QByteArray bytes = old.readAll();
             old.close();
             const QString copy = p + QStringLiteral(".copy");
             WriteAll(copy, bytes);
             QFile c(copy);
             ASSERT_TRUE(c.open(QIODevice::ReadWrite));
             ASSERT_TRUE(c.setFileTime(time, QFileDevice::FileModificationTime));
             c.close();
             ASSERT_TRUE(QFile::remove(p));
             ASSERT_TRUE(QFile::rename(copy, p));
         },
         "SaveAsB"},
        {"deleted", [](const QString& p) { ASSERT_TRUE(QFile::remove(p)); }, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.change);
        form_->Recording.Modified = false; // what the case before left is of no concern here
        const QString path = Copy("viewer_sample.txt", "open.txt");
        // A time in whole seconds, so that a copy can be given exactly the same one.
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(QDateTime::fromSecsSinceEpoch(1612213200),
                                      QFileDevice::FileModificationTime));
        }
        OpenPath(path);
        TQUENForm& f = *form_;
        EditTitle(f, QStringLiteral("meins"));
        c.apply(path);
        const QByteArray onDisk = ReadAll(path);
        if (c.answer)
            Click(c.answer);
        const QString elsewhere = Path("elsewhere.txt");
        const QString caption = f.windowTitle();
        if (c.answer && QByteArray(c.answer) == "SaveAsB")
            script.saveNames.push_back(elsewhere);
        f.A_Save->trigger();
        EXPECT_TRUE(script.dialogs.empty());
        EXPECT_TRUE(script.saveNames.empty());

        const QByteArray mine = "#Tmeins\r\n";
        if (!c.answer)
        {
            EXPECT_TRUE(ReadAll(path).endsWith(mine));
            continue;
        }
        EXPECT_EQ(script.dialogTitles.last(), caption);
        const QString answer = QLatin1String(c.answer);
        if (answer == QLatin1String("CancelB"))
        {
            EXPECT_EQ(ReadAll(path), onDisk);
            EXPECT_TRUE(f.Recording.Modified);
        }
        if (answer == QLatin1String("OverwriteB"))
        {
            EXPECT_TRUE(ReadAll(path).endsWith(mine));
            EXPECT_FALSE(f.Recording.Modified);
            // The file is now the window's own again: the next save asks nothing.
            EditTitle(f, QStringLiteral("meins"));
            f.A_Save->trigger();
            EXPECT_FALSE(f.Recording.Modified);
        }
        if (answer == QLatin1String("SaveAsB"))
        {
            EXPECT_EQ(ReadAll(path), onDisk);
            EXPECT_TRUE(ReadAll(elsewhere).endsWith(mine));
            EXPECT_EQ(f.Recording.FileName, elsewhere.toStdString());
            EXPECT_FALSE(f.Recording.Modified);
        }
        QFile::remove(elsewhere);
    }
}

TEST_F(KeepWorkTest, AFailedSaveAsKeepsTheWindowsFile)
{
    Open("viewer_sample.txt");
    TQUENForm& f = *form_;
    const QString caption = f.windowTitle();
    EditTitle(f, QStringLiteral("neu"));
    // A folder that is a file cannot take the new file, whoever runs the test.
    WriteAll(Path("plain"), "x");
    script.saveNames.push_back(Path("plain/copy.txt"));
    f.A_SaveAs->trigger();
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(f.Recording.FileName, Path("viewer_sample.txt").toStdString());
    EXPECT_EQ(f.windowTitle(), caption);
    EXPECT_TRUE(f.Recording.Modified);

    // The next Save goes to the file the window came from.
    f.A_Save->trigger();
    EXPECT_FALSE(f.Recording.Modified);
    EXPECT_TRUE(ReadAll(Path("viewer_sample.txt")).endsWith("#Tneu\r\n"));
}

TEST_F(KeepWorkTest, DeletingTheVisibleCommentsAsksWithTheirCount)
{
    WriteAll(Path("comments.txt"), MarkedLog(true));
    OpenPath(Path("comments.txt"));
    TQUENForm& f = *form_;
    ASSERT_EQ(f.Recording.Comments.size(), 20u);

    script.answers.push_back(QMessageBox::No);
    f.A_DeleteVisibleComments->trigger();
    EXPECT_EQ(script.questions, QStringList{QStringLiteral("Delete 20 comments?")});
    EXPECT_EQ(f.Recording.Comments[0].Text, "Notiz 0");
    EXPECT_FALSE(f.Recording.Modified);

    // Zoomed onto one comment; then nothing left in view asks nothing.
    f.Recording.ViewFrom = 3;
    f.Recording.ViewTo = 5;
    script.answers.push_back(QMessageBox::Yes);
    f.A_DeleteVisibleComments->trigger();
    EXPECT_EQ(script.questions.last(), QStringLiteral("Delete 1 comment?"));
    EXPECT_TRUE(f.Recording.Modified);
    f.A_DeleteVisibleComments->trigger();
    EXPECT_EQ(script.questions.size(), 2);

    f.Recording.ViewFrom = 0;
    f.Recording.ViewTo = 39;
    script.answers.push_back(QMessageBox::Yes);
    f.A_DeleteVisibleComments->trigger();
    EXPECT_EQ(script.questions.last(), QStringLiteral("Delete 19 comments?"));
    for (const TKommentar& c : f.Recording.Comments)
        EXPECT_TRUE(c.Text.empty());
}

TEST_F(KeepWorkTest, ChangesDeclinedWhenTheViewerClosedAreNotAskedAboutAgain)
{
    const QString path = Copy("viewer_sample.txt", "b.txt");
    TVURodorF launcher({});
    launcher.OpenRecording(path);
    TQUENForm& f = *launcher.SeeForm;
    EditTitle(f, QStringLiteral("verworfen"));
    Click("nichtspeichernB");
    f.A_Quit->trigger();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(launcher.FormCloseQuery()); // no question scripted: none may come

    // A change made after that is a new one, and is asked about.
    f.show();
    EditTitle(f, QStringLiteral("neu"));
    Click("nichtB");
    EXPECT_FALSE(launcher.FormCloseQuery());
    EXPECT_TRUE(script.dialogs.empty());
}

TEST_F(KeepWorkTest, ErrorMarksSurviveASaveAndAMarkUnderACommentIsTold)
{
    WriteAll(Path("marked.txt"), MarkedLog());
    OpenPath(Path("marked.txt"));
    TQUENForm& f = *form_;
    EXPECT_TRUE(f.MessagePanel->isHidden());
    f.CursorIndex = 7; // a marked sample
    script.dialogs.push_back(
        [](QDialog& d)
        {
            static_cast<TMultiinputForm&>(d).Memo->setPlainText(QStringLiteral("Tür auf"));
            return int(QDialog::Accepted);
        });
    f.A_Comment->trigger();
    f.A_Save->trigger();
    ASSERT_FALSE(f.Recording.Modified);

    const QList<QByteArray> cells = CommentCells(ReadAll(Path("marked.txt")));
    ASSERT_EQ(cells.size(), 40);
    for (int s = 0; s < 40; ++s)
    {
        const QByteArray expected = s == 7       ? QByteArray(f.Recording.Comments[0].Text.c_str())
                                    : s % 2 == 1 ? QByteArray("E")
                                                 : QByteArray();
        EXPECT_EQ(cells[s], expected) << s;
    }
    EXPECT_FALSE(f.MessagePanel->isHidden());
    EXPECT_EQ(f.MessageLine->text(),
              QStringLiteral("Error marks that could not be kept (a comment lies on their "
                             "sample): 1"));

    OpenPath(Path("marked.txt"));
    int marks = 0;
    for (const uint8_t flag : f.Recording.Channel(0).SampleFlags)
        marks += flag;
    EXPECT_EQ(marks, 19);
    EXPECT_TRUE(f.MessagePanel->isHidden()) << "a new recording, nothing to tell";
}

// The kitchen example with its voice note, in a folder of its own.
class VoiceNoteTest : public KeepWorkTest
{
protected:
    void SetUp() override
    {
        KeepWorkTest::SetUp();
        ASSERT_TRUE(QDir(Path("")).mkpath(QStringLiteral("card")));
        for (const char* name : {"spitzenwert_kueche.txt", "notiz1.wav"})
            ASSERT_TRUE(
                QFile::copy(QStringLiteral(VURODOR_EXAMPLES "/") + name, Path("card/") + name));
    }
    QByteArray Note() const { return ReadAll(QStringLiteral(VURODOR_EXAMPLES "/notiz1.wav")); }
};

TEST_F(VoiceNoteTest, SaveAsIntoAnotherFolderTakesTheNoteAlong)
{
    OpenPath(Path("card/spitzenwert_kueche.txt"));
    TQUENForm& f = *form_;
    ASSERT_EQ(f.Recording.AudioComments.size(), 1u);
    ASSERT_TRUE(QDir(Path("")).mkpath(QStringLiteral("office")));
    script.saveNames.push_back(Path("office/kueche.txt"));
    f.A_SaveAs->trigger();
    EXPECT_EQ(ReadAll(Path("office/notiz1.wav")), Note());
    EXPECT_TRUE(script.questions.isEmpty());
    EXPECT_TRUE(script.messages.isEmpty());

    OpenPath(Path("office/kueche.txt"));
    ASSERT_EQ(f.Recording.AudioComments.size(), 1u);
    EXPECT_EQ(QFileInfo(Q(f.Recording.AudioComments[0]->WaveFileName)).absolutePath(),
              QFileInfo(Path("office/kueche.txt")).absolutePath());
    EXPECT_TRUE(f.Recording.UnplayableAudioComments.empty());
    EXPECT_TRUE(f.MessagePanel->isHidden());

    // Saved as again into the same folder: the note there is the same, nothing is asked.
    script.saveNames.push_back(Path("office/kueche2.txt"));
    f.A_SaveAs->trigger();
    EXPECT_TRUE(script.questions.isEmpty());
}

TEST_F(VoiceNoteTest, ANoteOfThatNameInTheNewFolderIsReplacedOnlyWhenTheUserSaysSo)
{
    OpenPath(Path("card/spitzenwert_kueche.txt"));
    TQUENForm& f = *form_;
    ASSERT_TRUE(QDir(Path("")).mkpath(QStringLiteral("office")));
    WriteAll(Path("office/notiz1.wav"), "eine andere Notiz");

    script.answers.push_back(QMessageBox::No);
    script.saveNames.push_back(Path("office/kueche.txt"));
    f.A_SaveAs->trigger();
    EXPECT_EQ(script.questions, QStringList{QStringLiteral(
                                    "The folder of the new file already holds a file notiz1.wav. "
                                    "Replace it?")});
    EXPECT_EQ(ReadAll(Path("office/notiz1.wav")), QByteArray("eine andere Notiz"));

    script.answers.push_back(QMessageBox::Yes);
    script.saveNames.push_back(Path("office/kueche.txt"));
    f.A_SaveAs->trigger();
    EXPECT_EQ(ReadAll(Path("office/notiz1.wav")), Note());
}

TEST_F(VoiceNoteTest, ANoteThatCannotBeCopiedIsNamedAndItsLinkKept)
{
    OpenPath(Path("card/spitzenwert_kueche.txt"));
    TQUENForm& f = *form_;
    // A folder in the note's place cannot be replaced by a file.
    ASSERT_TRUE(QDir(Path("")).mkpath(QStringLiteral("office/notiz1.wav")));
    script.answers.push_back(QMessageBox::Yes);
    script.saveNames.push_back(Path("office/kueche.txt"));
    f.A_SaveAs->trigger();
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.messages[0].startsWith(
        QStringLiteral("The voice note notiz1.wav could not be copied beside the new file; its "
                       "link is saved all the same.\n")))
        << script.messages[0].toStdString();
    EXPECT_TRUE(ReadAll(Path("office/kueche.txt")).contains(";Anotiz1.wav\r\n"));
    EXPECT_EQ(f.Recording.FileName, Path("office/kueche.txt").toStdString());
}

// Opened without its WAVE file, the note is named once in the message line and saved back as it
// was read.
TEST_F(VoiceNoteTest, ANoteWithoutItsFileIsNamedOnOpenAndSavedAsRead)
{
    const QByteArray original = ReadAll(Path("card/spitzenwert_kueche.txt"));
    ASSERT_TRUE(QFile::remove(Path("card/notiz1.wav")));
    OpenPath(Path("card/spitzenwert_kueche.txt"));
    TQUENForm& f = *form_;
    EXPECT_TRUE(f.Recording.AudioComments.empty());
    EXPECT_FALSE(f.MessagePanel->isHidden());
    EXPECT_EQ(f.MessageLine->text(),
              QStringLiteral("Voice notes that cannot be played stay in the recording: "
                             "notiz1.wav (file missing)"));
    EXPECT_TRUE(script.messages.isEmpty()) << "no box to click away";

    f.A_Save->trigger();
    // Every data line as it was, the note's among them (the marker lines after them carry the
    // edge settings that drawing the graph chose).
    const QByteArray saved = ReadAll(Path("card/spitzenwert_kueche.txt"));
    const qsizetype markers = original.indexOf("\r\n#C") + 2;
    EXPECT_EQ(saved.left(markers), original.left(markers));
    EXPECT_TRUE(saved.contains("14.03.2021 12:10:00,000;1571;48,30;546,3;32,47;Anotiz1.wav\r\n"));
}

} // namespace
} // namespace vurodor
