// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gps/KmlExport.h"
#include "gps/TPosDaten.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QToolButton;

namespace vurodor
{

class TPaintBox;

// The settings of a KML export: output file, channels, height scale, value per step, minimum
// step and the time difference between the meter and the GPS receiver, with a preview of the
// track coloured by whether the recording covers it. Every export makes a new dialog, which
// starts from the defaults and a proposed time difference.
class TGPS_ExportF : public QDialog
{
    Q_OBJECT

public:
    // posDaten must outlive the dialog. markers are the audio comments' start times.
    TGPS_ExportF(const TPosDaten& posDaten, double firstSampleTime, double lastSampleTime,
                 std::vector<double> markers, QWidget* parent = nullptr);

    // The choices, read out as the export needs them (steps and the shift in days).
    double GetZeitschritt() const;
    double GetZeitverschiebung() const;
    int GetWertauswahl() const;
    double GetSkalierung() const;
    bool getAlleKanaele() const;
    TKmlSettings Settings() const;

    // Folder in which the output file's save dialog opens.
    QString FileNameInitialDir;

    QLabel* AusgabedateiL = nullptr;
    QLineEdit* FileNameEdit = nullptr;
    QToolButton* FileNameButton = nullptr;
    QLabel* KanaeleL = nullptr;
    QComboBox* allekanCombo = nullptr;
    QLabel* SkalierungL = nullptr;
    QComboBox* SkalierungBox = nullptr;
    QLabel* WertauswahlL = nullptr;
    QComboBox* MinMaxCombo = nullptr;
    QLabel* minimalerzeitschrittL = nullptr;
    QComboBox* ZeitschrittCombo = nullptr;
    QLabel* ZeitverschiebungL = nullptr;
    QDoubleSpinBox* Zeitverschiebungedit = nullptr;
    QLabel* Label5 = nullptr;
    TPaintBox* PaintBox1 = nullptr;
    QLabel* MeldungL = nullptr; // message line: fixes of the track left out
    QPushButton* BitBtn2 = nullptr; // "&Ok"
    QPushButton* BitBtn1 = nullptr; // "&Schließen"

    void PaintBox1Paint(QPainter& p);
    void ZeitverschiebungeditChange();
    void FileNameButtonClick();

private:
    void FormCreate();
    void FormShow();

    double FirstSampleTime = 0;
    double LastSampleTime = 0;
    const TPosDaten* PosDaten = nullptr;
    std::vector<double> Markers;
};

} // namespace vurodor
