// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer's file commands: open (with the save question first), load, save, save as, and the
// question before the window closes.
#include "core/LogReader.h"
#include "core/LogWriter.h"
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
#include <QFileInfo>
#include <QGroupBox>
#include <QMessageBox>
#include <QTimer>
#include <memory>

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

} // namespace

int TQUENForm::AskSave() { return SaveQuestion(this); }

void TQUENForm::File_OpenClick()
{
    if (Loading || !SaveQuestionBeforeReplacing())
        return;

    QString chosen;
    int named = 0;
    for (const QString& arg : CommandLineArguments)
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
    // A save that failed must not be followed by replacing the recording.
    return answer != QMessageBox::Yes || SaveRecording();
}

void TQUENForm::OpenChosenFile(const QString& F)
{
    if (Loading || !SaveQuestionBeforeReplacing())
        return;
    if (IsExistingFile(F))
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

    A_Save->setEnabled(true);
    A_SaveAs->setEnabled(true);
    RestoreVisibility(remembered, Recording.ChannelCount(), ChannelVisible, SelectedChannel);
    makestats(A_Edge->isChecked(), GraphPaintbox->width());
    BuildChannelTree();
    RepaintGraph();
    Recording.Modified = false;
    SetWindowCaption();
}

bool TQUENForm::SaveRecording()
{
    if (Recording.ViewFrom == Recording.ViewTo)
        return true;
    const std::string path = Recording.FileName;
    if (IsKtlPath(path))
    {
        WriteLogFile(Recording, path); // named, but nothing is written
        return true;
    }
    const BusyCursor busy;
    const std::unique_ptr<TProgressForm> progress = NewProgressForm(this, Q(Txt(24)), Q(Txt(24)));
    progress->Update(0);
    progress->show();
    try
    {
        const SaveOutcome outcome = WriteLogFile(Recording, path,
                                                 [&progress](double f)
                                                 {
                                                     if (f > 0)
                                                         progress->Update(f);
                                                 });
        if (outcome == SaveOutcome::Saved)
            Recording.Modified = false;
        return true;
    }
    catch (const std::exception& e)
    {
        ReportError(this, QString::fromUtf8(e.what()));
        return false;
    }
}

void TQUENForm::A_SaveExecute() { SaveRecording(); }

void TQUENForm::A_SaveAsExecute()
{
    const QString dir =
        Recording.FileName.empty() ? SaveDialogInitialDir : QFileInfo(Q(Recording.FileName)).path();
    const QString name = Dialogs().saveFileName(
        this, Q(Txt(33)), dir, QStringLiteral("*.txt (*.txt);;KTL (*.ktl)"), QStringLiteral("txt"));
    if (name.isEmpty())
        return;
    Recording.FileName = name.toStdString();
    SetWindowCaption();
    A_SaveExecute();
}

void TQUENForm::A_QuitExecute() { close(); }

bool TQUENForm::FormCloseQuery()
{
    if (!Recording.Modified)
        return true;
    const int answer = AskSave();
    if (answer == QMessageBox::No)
        return true;
    if (answer == QMessageBox::Cancel)
        return false;
    // After a failed save the window stays, so the changes are not lost unseen.
    return SaveRecording();
}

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
