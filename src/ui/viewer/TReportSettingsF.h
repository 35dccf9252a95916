// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/report/ReportHeader.h"

#include <QDialog>

class QDateEdit;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vurodor
{

// The report settings in two parts: the letterhead (the measurer's company, address and logo),
// which belongs to the user, and this job (client and address, site, remark, instrument, serial
// number, calibration date, operator), which belongs to the recordings of one folder. Fields left
// empty leave their part out.
class TReportSettingsF : public QDialog
{
    Q_OBJECT
public:
    explicit TReportSettingsF(QWidget* parent = nullptr);

    void SetHeader(const ReportHeader& header);
    ReportHeader Header() const;
    // The job file the job's fields are kept in, shown under them; without one (no recording) the
    // job cannot be entered and a line says so.
    void SetJobFile(const QString& path);

    // Chooses the logo through the open dialog; a cancelled dialog leaves the field as it was.
    void BrowseLogoClick();

    QGroupBox* LetterheadBox = nullptr;
    QLineEdit* CompanyEdit = nullptr;
    QPlainTextEdit* AddressEdit = nullptr;
    QLineEdit* LogoEdit = nullptr;
    QPushButton* LogoButton = nullptr;
    QGroupBox* JobBox = nullptr;
    QLabel* JobFileLabel = nullptr;
    QLineEdit* ClientEdit = nullptr;
    QPlainTextEdit* ClientAddressEdit = nullptr;
    QLineEdit* SiteEdit = nullptr;
    QPlainTextEdit* RemarkEdit = nullptr;
    QLineEdit* InstrumentEdit = nullptr;
    QLineEdit* SerialNumberEdit = nullptr;
    QDateEdit* CalibrationEdit = nullptr; // its lowest date stands for "none"
    QLineEdit* OperatorEdit = nullptr;
    QDialogButtonBox* Buttons = nullptr;
};

} // namespace vurodor
