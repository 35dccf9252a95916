// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer's file commands: open (with the save question first), load, save, save as, and the
// question before the window closes.
#include "core/AudioPath.h"
#include "core/FileNames.h"
#include "core/KeepTexts.h"
#include "core/LogReader.h"
#include "core/LogWriter.h"
#include "core/UnplayableAudio.h"
#include "text/Texte.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/DialogSeam.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/TProgressForm.h"
#include "ui/common/ToolWindows.h"
#include "ui/common/Tsafeform.h"
#include "ui/viewer/ChannelTreeModel.h"
#include "ui/viewer/TChannelTree.h"
#include "ui/viewer/TNeuPaintbox.h"
#include "ui/viewer/TQUENForm.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <memory>
#include <utility>

namespace vurodor
{

namespace
{

bool IsExistingFile(const QString& name)
{
    const QFileInfo info(name);
    return !name.isEmpty() && info.exists() && !info.isDir();
}

std::unique_ptr<TProgressForm> NewProgressForm(QWidget* owner, const QString& caption,
                                               const QString& groupCaption)
{
    auto form = std::make_unique<TProgressForm>(owner);
    form->setWindowTitle(caption);
    form->GroupBox1->setTitle(groupCaption);
    return form;
}

// Whether two files hold the same bytes: a voice note already beside the new file needs no copy
// and no question.
bool SameBytes(const QString& a, const QString& b)
{
    QFile fa(a);
    QFile fb(b);
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    while (!fa.atEnd())
        if (fa.read(1 << 16) != fb.read(1 << 16))
            return false;
    return true;
}

} // namespace

int TQUENForm::AskSave() { return SaveQuestion(this); }

void TQUENForm::File_OpenClick()
{
    if (Loading || !SaveQuestionBeforeReplacing())
        return;

    // Files handed over for the start are opened by the first Open alone: every later one shows
    // the dialog, or the window could never open another file.
    QString chosen;
    int named = 0;
    for (const QString& arg : std::exchange(CommandLineArguments, {}))
        if (IsExistingFile(arg))
        {
            chosen = arg;
            ++named;
        }

    const QString title = Q(Txt(75));
    const QString filter =
        QStringLiteral("Logdateien (*.txt *.TXT *.?PM *.?pm);;KTL-Dateien (*.ktl *.KTL)");
    if (named == 0)
    {
        const QString dir = OpenDialogFileName.isEmpty() ? OpenDialogInitialDir
                                                         : QFileInfo(OpenDialogFileName).path();
        const QStringList names = Dialogs().openFileNames(this, title, dir, filter, false);
        if (names.isEmpty())
            return;
        chosen = names.last();
    }
    if (IsExistingFile(chosen))
        LoadLogFile(chosen);
}

bool TQUENForm::SaveQuestionBeforeReplacing()
{
    if (!Recording.Modified)
        return true;
    const int answer = AskSave();
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::No)
    {
        // Declined once, this set of changes is not asked about again (the launcher asks the
        // hidden window when it closes); a later edit sets Modified anew.
        Recording.Modified = false;
        return true;
    }
    // A save that failed must not be followed by replacing the recording.
    return SaveRecording();
}

void TQUENForm::OpenChosenFile(const QString& F)
{
    if (Loading || !IsExistingFile(F))
        return;
    // A multi-point file opens its own window and leaves the recording as it is.
    if (!IsMultiPointPath(F.toStdString()) && !SaveQuestionBeforeReplacing())
        return;
    LoadLogFile(F);
}

void TQUENForm::LoadLogFile(const QString& F)
{
    if (Loading)
        return;
    std::vector<bool> remembered;
    for (int i = 0; i < Recording.ChannelCount() && i < kMaxChannels; ++i)
        remembered.push_back(ChannelVisible[static_cast<size_t>(i)]);
    OpenDialogFileName = F;
    const std::string path = F.toStdString();

    if (IsMultiPointPath(path))
    {
        if (ToolWindows().MultiPointModal)
            ToolWindows().MultiPointModal(this, F);
        return;
    }
    if (IsKtlPath(path))
    {
        // Named but neither read nor written.
        ReadLogFile(Recording, path, {});
        return;
    }

    // The comparison window compares the recording that the load replaces: it closes first.
    RecordingChangedForCompare(true);
    // The tree refers to the channels that the load replaces; it is rebuilt afterwards in every
    // case, and no drawing runs while the recording is half read.
    Loading = true;
    IdleTimer1->stop();
    ChannelTree->clear();
    // Taken before the reading, so that a change made while the file is read counts as one.
    const FileStamp stamp = FileStampOf(F);
    LoadOutcome outcome = LoadOutcome::InvalidFile;
    bool failed = false;
    bool channelsReplaced = false;
    {
        const BusyCursor busy;
        const std::unique_ptr<TProgressForm> progress =
            NewProgressForm(this, Q(Txt(20)), Q(Txt(20)) + QLatin1Char(' ') + F);
        LoadCallbacks callbacks;
        callbacks.colorOf = [this](int i)
        { return i >= 0 && i < kMaxChannels ? ChannelColors[static_cast<size_t>(i)] : 0u; };
        callbacks.progress = [&progress](double f)
        {
            progress->Update(f);
            if (f == 0)
                progress->show();
        };
        try
        {
            outcome = ReadLogFile(Recording, path, callbacks);
        }
        catch (const LogReadError& e)
        {
            failed = true;
            channelsReplaced = e.SampleCount >= 0;
            // The message with its context (description, sample count, line), then the general
            // error handler with the description.
            Dialogs().message(this, windowTitle(), QString::fromUtf8(e.what()));
            ReportError(this, Q(e.Description));
        }
        catch (const std::exception& e)
        {
            failed = true;
            ReportError(this, QString::fromUtf8(e.what()));
        }
    }
    Loading = false;

    if (outcome != LoadOutcome::Loaded)
    {
        if (!failed)
            Dialogs().message(this, windowTitle(), Q(Txt(21)));
        if (channelsReplaced)
        {
            // What was read before the failing line stays on show, under no file name.
            RestoreVisibility(remembered, Recording.ChannelCount(), ChannelVisible,
                              SelectedChannel);
            setWindowTitle(QStringLiteral("DEVava"));
        }
        BuildChannelTree();
        RepaintGraph();
        return;
    }

    StampedPath = F;
    Stamp = stamp;
    A_Save->setEnabled(true);
    A_SaveAs->setEnabled(true);
    RestoreVisibility(remembered, Recording.ChannelCount(), ChannelVisible, SelectedChannel);
    makestats(A_Edge->isChecked(), GraphPaintbox->width());
    BuildChannelTree();
    RepaintGraph();
    Recording.Modified = false;
    SetWindowCaption();
    ShowMessageLine(Q(UnplayableAudioMessage(Recording)));
}

bool TQUENForm::SaveRecording()
{
    if (Recording.ViewFrom == Recording.ViewTo)
        return true;
    const QString path = Q(Recording.FileName);
    if (IsKtlPath(Recording.FileName))
    {
        WriteLogFile(Recording, Recording.FileName); // named, but nothing is written
        return true;
    }
    // Another program may have written the file since it was read (a card put back, a copy put
    // over it); that file is not replaced unasked. One that is gone is simply written.
    if (path == StampedPath)
    {
        const FileStamp now = FileStampOf(path);
        if (now.Exists && now != Stamp)
            switch (AskChangedOnDisk())
            {
            case ChangedOnDiskAnswer::Overwrite:
                break;
            case ChangedOnDiskAnswer::SaveAs:
                return SaveRecordingAs();
            case ChangedOnDiskAnswer::Cancel:
                return false;
            }
    }
    return WriteRecording(path);
}

TQUENForm::ChangedOnDiskAnswer TQUENForm::AskChangedOnDisk()
{
    QMessageBox box(QMessageBox::Warning, windowTitle(), Q(Txt(kTextChangedOnDisk)),
                    QMessageBox::NoButton, this);
    QPushButton* overwrite = box.addButton(Q(Txt(kTextOverwrite)), QMessageBox::AcceptRole);
    overwrite->setObjectName(QStringLiteral("OverwriteB"));
    QPushButton* saveAs =
        box.addButton(Q(Txt(33)) + QStringLiteral("..."), QMessageBox::ActionRole);
    saveAs->setObjectName(QStringLiteral("SaveAsB"));
    QPushButton* cancel = box.addButton(Q(Txt(81)), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelB"));
    // Enter must not overwrite another program's file.
    box.setDefaultButton(saveAs);
    box.setEscapeButton(cancel);
    Dialogs().run(box);
    if (box.clickedButton() == overwrite)
        return ChangedOnDiskAnswer::Overwrite;
    if (box.clickedButton() == saveAs)
        return ChangedOnDiskAnswer::SaveAs;
    return ChangedOnDiskAnswer::Cancel;
}

bool TQUENForm::WriteRecording(const QString& path)
{
    SaveLosses losses;
    SaveOutcome outcome = SaveOutcome::NothingToSave;
    {
        const BusyCursor busy;
        const std::unique_ptr<TProgressForm> progress =
            NewProgressForm(this, Q(Txt(24)), Q(Txt(24)));
        progress->Update(0);
        progress->show();
        try
        {
            outcome = WriteLogFile(
                Recording, path.toStdString(),
                [&progress](double f)
                {
                    if (f > 0)
                        progress->Update(f);
                },
                &losses);
        }
        catch (const std::exception& e)
        {
            ReportError(this, QString::fromUtf8(e.what()));
            return false;
        }
    }
    if (outcome != SaveOutcome::Saved)
        return true;
    // Only a written file becomes the window's file.
    Recording.FileName = path.toStdString();
    Recording.Modified = false;
    StampedPath = path;
    Stamp = FileStampOf(path);
    SetWindowCaption();
    if (losses.ErrorMarksNotKept > 0)
        ShowMessageLine(
            Q(Txt(kTextMarksNotKept))
                .replace(QLatin1String("%0"), QString::number(losses.ErrorMarksNotKept)));
    return true;
}

void TQUENForm::A_SaveExecute() { SaveRecording(); }

bool TQUENForm::SaveRecordingAs()
{
    const QString dir =
        Recording.FileName.empty() ? SaveDialogInitialDir : QFileInfo(Q(Recording.FileName)).path();
    const QString name = Dialogs().saveFileName(
        this, Q(Txt(33)), dir, QStringLiteral("*.txt (*.txt);;KTL (*.ktl)"), QStringLiteral("txt"));
    if (name.isEmpty())
        return false;
    if (Recording.ViewFrom == Recording.ViewTo)
        return true;
    if (IsKtlPath(name.toStdString()))
    {
        WriteLogFile(Recording, name.toStdString()); // named, but nothing is written
        return true;
    }
    // The save dialog has asked before replacing a file of that name.
    if (!WriteRecording(name))
        return false;
    CopyVoiceNotesBeside(name);
    return true;
}

void TQUENForm::A_SaveAsExecute() { SaveRecordingAs(); }

void TQUENForm::CopyVoiceNotesBeside(const QString& path)
{
    // The file names a note by its name alone, so its WAVE file must lie beside it. Notes whose
    // file is missing have nothing to copy; their link is written all the same.
    std::vector<std::string> sources;
    for (const auto& w : Recording.AudioComments)
        sources.push_back(w->WaveFileName);
    for (const UnplayableAudio& a : Recording.UnplayableAudioComments)
        if (!a.Path.empty())
            sources.push_back(a.Path);
    const QDir folder = QFileInfo(path).absoluteDir();
    QStringList failed;
    QString reasons;
    for (const std::string& source : sources)
    {
        const QString from = Q(source);
        const QString name = Q(FileNameOnly(source));
        const QString to = folder.filePath(name);
        const QFileInfo target(to);
        if (target.exists())
        {
            if (target.canonicalFilePath() == QFileInfo(from).canonicalFilePath() ||
                SameBytes(from, to))
                continue;
            if (Dialogs().question(this, windowTitle(),
                                   Q(Txt(kTextReplaceNote)).replace(QLatin1String("%0"), name),
                                   QMessageBox::Yes | QMessageBox::No,
                                   QMessageBox::No) != QMessageBox::Yes)
                continue;
        }
        try
        {
            CopyAudioFile(source, to.toStdString());
        }
        catch (const std::exception& e)
        {
            failed << name;
            reasons += QLatin1Char('\n') + QString::fromUtf8(e.what());
        }
    }
    if (!failed.isEmpty())
        Dialogs().message(this, windowTitle(),
                          Q(Txt(kTextNoteNotCopied))
                                  .replace(QLatin1String("%0"), failed.join(QLatin1String(", "))) +
                              reasons);
}

void TQUENForm::A_QuitExecute() { close(); }

bool TQUENForm::FormCloseQuery() { return SaveQuestionBeforeReplacing(); }

void TQUENForm::FormDestroy()
{
    if (destroyed_)
        return;
    destroyed_ = true;
    if (ChannelTree)
        ChannelTree->clear();
    Recording.Clear();
    delete ValueTableForm.data();
}

} // namespace vurodor
