// SPDX-License-Identifier: GPL-3.0-or-later
// The KML export: a GPS receiver's track with the recording's values raised above it, and a pin
// for every comment.
#include "core/FileNames.h"
#include "core/OutputFile.h"
#include "core/VError.h"
#include "gps/GpsTexts.h"
#include "gps/KmlExport.h"
#include "gps/TPosDaten.h"
#include "text/Texte.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/DialogSeam.h"
#include "ui/common/ErrorReport.h"
#include "ui/viewer/TGPS_ExportF.h"
#include "ui/viewer/TQUENForm.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

namespace vurodor
{

void TQUENForm::A_KMLerzeugen2Execute()
{
    TPosDaten store(FileNameOnly(Recording.FileName));
    const QString folder = Recording.FileName.empty()
                               ? OpenDialogInitialDir
                               : QFileInfo(Q(Recording.FileName)).absolutePath();
    const QStringList chosen = Dialogs().openFileNames(this, Q(Txt(300)), folder,
                                                       QStringLiteral("GPX (*.GPX *.gpx)"), false);
    if (chosen.isEmpty())
        return;
    const QString gpx = chosen.first();
    try
    {
        const BusyCursor busy;
        store.LoadGPX(gpx.toStdString());
    }
    catch (const std::exception& e)
    {
        ReportError(this, Q(e.what()));
        return;
    }
    // Said now rather than after the settings: a track this short cannot place anything.
    if (store.Track.size() < kMinTrackPoints)
    {
        ReportError(this, Q(TrackTooShortMessage(store)));
        return;
    }

    // route.gpx proposes route.kml beside it.
    const QString kml = gpx.left(gpx.size() - 3) + QStringLiteral("kml");
    const double first = Recording.Times.empty() ? 0 : Recording.Times.front();
    const double last = Recording.Times.empty() ? 0 : Recording.Times.back();
    TGPS_ExportF dialog(store, first, last, AudioCommentStarts(Recording), this);
    dialog.FileNameEdit->setText(kml);
    dialog.FileNameInitialDir = QFileInfo(kml).absolutePath();
    if (Dialogs().run(dialog) != QDialog::Accepted)
        return;

    const std::string output = dialog.FileNameEdit->text().toStdString();
    // Samples before or after the track all land on its ends: asked rather than drawn silently.
    const TTrackCoverage coverage =
        SamplesOffTrack(store, Recording.Times, dialog.GetZeitverschiebung());
    if (ManyOffTrack(coverage) &&
        Dialogs().question(this, Q(Txt(300)),
                           Q(OffTrackWarning(coverage)) + QStringLiteral(".\n\n") +
                               Q(Txt(kTextExportAnyway)),
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    try
    {
        const BusyCursor busy;
        BuildKml(store, Recording, ChannelVisible, dialog.Settings());
        std::vector<std::string> inputs = InputsOf(Recording);
        inputs.push_back(QFile::encodeName(gpx).toStdString());
        store.SaveKml(output, inputs);
    }
    catch (const std::exception& e)
    {
        ReportError(this, Q(e.what()));
    }
}

} // namespace vurodor
