// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer's files for other programs: the measurement report as a PDF (with the letterhead of
// the report settings), the graph as a PNG, SVG or PDF file and the samples as CSV; and files
// dropped onto the window.
#include "analysis/SamplesCsv.h"
#include "render/export/PictureExport.h"
#include "render/report/MeasurementReport.h"
#include "render/report/ReportTexts.h"
#include "text/ClientReportTexts.h"
#include "text/Texte.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/DialogSeam.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/FileDrop.h"
#include "ui/viewer/CsvExport.h"
#include "ui/viewer/ReportSettings.h"
#include "ui/viewer/TNeuPaintbox.h"
#include "ui/viewer/TQUENForm.h"
#include "ui/viewer/TReportSettingsF.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>

namespace vurodor
{

namespace
{

constexpr int kTextReportAsPdf = 315;
constexpr int kTextExportGraph = 316;

// A file name beside the recording, with the recording's name and the given suffix.
QString BesideRecording(const TAufzeichnung& rec, const QString& dir, const QString& suffix)
{
    if (rec.FileName.empty())
        return dir;
    const QFileInfo file(Q(rec.FileName));
    return file.dir().filePath(file.completeBaseName() + '.' + suffix);
}

// Whether the logo of header can be read; if not, tells why in a message box.
bool LogoReadable(QWidget* window, const ReportHeader& header)
{
    if (header.Logo.isEmpty())
        return true;
    ReportLogo logo;
    QString why;
    if (logo.Load(header.Logo, &why))
        return true;
    Dialogs().message(window, window->windowTitle(),
                      Q(Txt(kTextLogoUnreadable)).replace(QLatin1String("%0"), why));
    return false;
}

} // namespace

void TQUENForm::CreateExportActions()
{
    A_Report = NewAction("A_Report", &TQUENForm::A_ReportExecute);
    A_ExportGraph = NewAction("A_ExportGraph", &TQUENForm::A_ExportGraphExecute);
    A_ReportSettings = NewAction("A_ReportSettings", &TQUENForm::A_ReportSettingsExecute);
    A_Report->setText(Q(Txt(kTextReportAsPdf)) + QStringLiteral("..."));
    A_ExportGraph->setText(Q(Txt(kTextExportGraph)) + QStringLiteral("..."));
    A_ReportSettings->setText(Q(Txt(kTextReportSettings)) + QStringLiteral("..."));
    A_ExportCsv = NewAction("A_ExportCsv", &TQUENForm::A_ExportCsvExecute);
    A_ExportCsv->setText(Q(Txt(kTextExportCsv)) + QStringLiteral("..."));
    // After the menu's own entries, so that they keep their places.
    M_Datei->addSeparator();
    M_Datei->addActions({A_Report, A_ExportGraph, A_ReportSettings, A_ExportCsv});
    setAcceptDrops(true);
}

GraphInput TQUENForm::GraphInputOf(bool onScreen)
{
    GraphInput in;
    in.Recording = &Recording;
    in.ChannelVisible = ChannelVisible;
    in.SelectedChannel = SelectedChannel;
    in.EdgeDisplay = A_Edge->isChecked();
    in.OnScreen = onScreen;
    in.WhiteBackground = A_schraffierung->isChecked();
    in.ManualTop = ManualTop;
    in.Locale = QLocale::system();
    if (onScreen)
        in.Shaded = PeriodShading();
    in.UnitStrips = A_UnitStrips && A_UnitStrips->isChecked();
    return in;
}

bool TQUENForm::ReportHeaderOfRecording(ReportHeader& header)
{
    header = LoadReportSettings();
    if (!LogoReadable(this, header))
        return false;
    if (Recording.FileName.empty())
        return true;
    const QString job = JobFileOf(Q(Recording.FileName));
    QString why;
    if (QFileInfo::exists(job) && !ReadReportJob(job, header, &why))
    {
        Dialogs().message(this, windowTitle(),
                          Q(Txt(kTextJobUnreadable)).replace(QLatin1String("%0"), why));
        return false;
    }
    return true;
}

void TQUENForm::A_ReportExecute()
{
    if (Loading || Recording.SampleCount() == 0)
        return;
    ReportDocument document;
    // A logo moved away since it was chosen, or a job file that cannot be read: told before a
    // file is asked for, and no report until it is mended.
    if (!ReportHeaderOfRecording(document.Header))
        return;
    const QString name = Dialogs().saveFileName(
        this, Q(Txt(kTextReportAsPdf)), BesideRecording(Recording, SaveDialogInitialDir, "pdf"),
        QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"));
    if (name.isEmpty())
        return;
    ReportOptions& options = document.Recordings.emplace_back();
    options.Graph = GraphInputOf(false);
    options.Font = font();
    options.StatsColumns = GraphPaintbox->width();
    QString error;
    bool written = false;
    {
        const BusyCursor busy;
        written = WriteReport(name, document, &error);
    }
    if (!written)
        ReportCannotWrite(this, name, error);
    // The statistics were brought up to date for the report; the screen shows the same range.
    RepaintGraph();
}

void TQUENForm::A_ReportSettingsExecute()
{
    TReportSettingsF dialog(this);
    ReportHeader shown = LoadReportSettings();
    // The job of the recording's folder: a folder without one starts empty.
    const QString job = Recording.FileName.empty() ? QString() : JobFileOf(Q(Recording.FileName));
    if (!job.isEmpty() && QFileInfo::exists(job))
    {
        QString why;
        if (!ReadReportJob(job, shown, &why))
            Dialogs().message(this, windowTitle(),
                              Q(Txt(kTextJobUnreadable)).replace(QLatin1String("%0"), why));
    }
    const ReportHeader before = shown;
    dialog.SetJobFile(job);
    dialog.SetHeader(shown);
    for (;;)
    {
        if (Dialogs().run(dialog) != QDialog::Accepted)
            return;
        const ReportHeader header = dialog.Header();
        if (!LogoReadable(this, header))
            continue;
        SaveReportSettings(header);
        ReportHeader oldJob;
        oldJob.TakeJob(before);
        ReportHeader newJob;
        newJob.TakeJob(header);
        // Written only when it changed: an unchanged job leaves the folder as it was.
        if (!job.isEmpty() && !(newJob == oldJob))
        {
            QString why;
            if (!WriteReportJob(job, header, &why))
                Dialogs().message(this, windowTitle(),
                                  Q(Txt(kTextJobNotStored)).replace(QLatin1String("%0"), why));
        }
        return;
    }
}

void TQUENForm::A_ExportGraphExecute()
{
    if (Loading || Recording.SampleCount() == 0)
        return;
    const QString name = Dialogs().saveFileName(
        this, Q(Txt(kTextExportGraph)), BesideRecording(Recording, SaveDialogInitialDir, "png"),
        PictureFileFilter(), QStringLiteral("png"));
    if (name.isEmpty())
        return;
    const QSize size = GraphPaintbox->size().expandedTo(QSize(1, 1));
    QString error;
    bool written = false;
    {
        const BusyCursor busy;
        // The statistics of the last repaint, as the clipboard pictures use them.
        written = ExportGraph(name, size, GraphInputOf(false), GraphPaintbox->font(), &error);
    }
    if (!written)
        ReportCannotWrite(this, name, error);
}

void TQUENForm::A_ExportCsvExecute()
{
    if (Loading || Recording.SampleCount() == 0)
        return;
    const QString name = Dialogs().saveFileName(
        this, Q(Txt(kTextExportCsv)), BesideRecording(Recording, SaveDialogInitialDir, "csv"),
        QStringLiteral("CSV (*.csv)"), QStringLiteral("csv"));
    if (name.isEmpty())
        return;
    QString error;
    {
        // Only the busy cursor: a progress window would let events through, and with them
        // commands that change the recording while it is being written.
        const BusyCursor busy;
        try
        {
            // The viewed range, as the report and the value table take it.
            WriteSamplesCsv(Recording, Recording.ViewFrom, Recording.ViewTo,
                            CsvFormatFor(QLocale::system()), name.toStdString());
        }
        catch (const std::exception& e)
        {
            error = QString::fromUtf8(e.what());
        }
    }
    if (!error.isEmpty())
        ReportCannotWrite(this, name, error);
}

void TQUENForm::dragEnterEvent(QDragEnterEvent* event) { AcceptFileDrag(event); }

void TQUENForm::dropEvent(QDropEvent* event)
{
    OpenDroppedFiles(event, this, [this](const QString& path) { OpenChosenFile(path); });
}

} // namespace vurodor
