// SPDX-License-Identifier: GPL-3.0-or-later
// "Compare with...": a second recording opened as B, after, beside the viewer's own as A, before,
// and both shown in the comparison window.
#include "analysis/compare/ChannelPairing.h"
#include "core/LogReader.h"
#include "render/compare/CompareTexts.h"
#include "text/ClientReportTexts.h"
#include "text/Texte.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/DialogSeam.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/TProgressForm.h"
#include "ui/compare/TCompareForm.h"
#include "ui/compare/TComparePairsForm.h"
#include "ui/viewer/TQUENForm.h"

#include <QAction>
#include <QFileInfo>
#include <QGroupBox>
#include <QMenu>
#include <memory>

namespace vurodor
{

namespace
{

constexpr int kTextReading = 20;
constexpr int kTextInvalidFile = 21;

} // namespace

void TQUENForm::CreateCompareAction()
{
    A_Compare = NewAction("A_Compare", &TQUENForm::A_CompareExecute);
    A_Compare->setText(Q(Txt(kTextCompareWith)) + QStringLiteral("..."));
    // After the menu's own entries, so that they keep their places.
    M_Datei->addAction(A_Compare);
}

std::unique_ptr<TAufzeichnung> TQUENForm::LoadRecordingToCompare(const QString& F)
{
    auto rec = std::make_unique<TAufzeichnung>();
    LoadOutcome outcome = LoadOutcome::InvalidFile;
    Loading = true;
    try
    {
        const BusyCursor busy;
        TProgressForm progress(this);
        progress.setWindowTitle(Q(Txt(kTextReading)));
        progress.GroupBox1->setTitle(Q(Txt(kTextReading)) + QLatin1Char(' ') + F);
        LoadCallbacks callbacks;
        callbacks.colorOf = [this](int i)
        { return i >= 0 && i < kMaxChannels ? ChannelColors[static_cast<size_t>(i)] : 0u; };
        callbacks.progress = [&progress](double f)
        {
            progress.Update(f);
            if (f == 0)
                progress.show();
        };
        outcome = ReadLogFile(*rec, F.toStdString(), callbacks);
    }
    catch (const LogReadError& e)
    {
        // As the open command reports it: the message with its context, then the description.
        Loading = false;
        Dialogs().message(this, windowTitle(), QString::fromUtf8(e.what()));
        ReportError(this, Q(e.Description));
        return nullptr;
    }
    catch (const std::exception& e)
    {
        Loading = false;
        ReportError(this, QString::fromUtf8(e.what()));
        return nullptr;
    }
    Loading = false;
    if (outcome != LoadOutcome::Loaded)
    {
        // Multi-point and KTL files hold no recording to compare either.
        Dialogs().message(this, windowTitle(), Q(Txt(kTextInvalidFile)));
        return nullptr;
    }
    return rec;
}

void TQUENForm::A_CompareExecute()
{
    if (Loading || Recording.SampleCount() == 0)
        return;
    const QString folder = Recording.FileName.empty()
                               ? OpenDialogInitialDir
                               : QFileInfo(Q(Recording.FileName)).absolutePath();
    const QStringList names =
        Dialogs().openFileNames(this, Q(Txt(kTextCompareWith)), folder,
                                Q(Txt(kTextRecordingsFilter)) + QStringLiteral(" (*.txt *.TXT)"),
                                false);
    if (names.isEmpty())
        return;
    std::unique_ptr<TAufzeichnung> other = LoadRecordingToCompare(names.last());
    if (!other)
        return;

    std::vector<ChannelPair> pairs = PairByNameAndUnit(Recording, *other).Pairs;
    if (pairs.empty())
    {
        // Nothing pairs by itself; the user may still pair the channels by hand.
        Dialogs().message(this, Q(Txt(kTextComparison)), Q(Txt(kTextNoChannelPair)));
        if (!ChoosePairs(this, Recording, *other, pairs) || pairs.empty())
            return;
    }
    // One comparison at a time: a new one takes the place of the last.
    if (CompareForm)
        CompareForm->close();
    std::vector<bool> shown(ChannelVisible.begin(), ChannelVisible.end());
    // A window of its own beside the viewer, which stays usable; it goes when it is closed.
    auto* form = new TCompareForm(Recording, std::move(other), pairs, shown, this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setWindowFlag(Qt::Window);
    CompareForm = form;
    form->show();
}

void TQUENForm::RecordingChangedForCompare(bool replaced)
{
    if (!CompareForm)
        return;
    if (replaced)
    {
        TCompareForm* form = CompareForm;
        CompareForm = nullptr;
        form->close();
        Dialogs().message(this, Q(Txt(kTextComparison)),
                          Q(Txt(kTextComparisonClosed))
                              .replace(QLatin1String("%0"), Q(Txt(kTextOtherRecording))));
        return;
    }
    CompareForm->FollowRecording();
}

} // namespace vurodor
