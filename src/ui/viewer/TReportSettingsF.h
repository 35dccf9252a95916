// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/report/ReportHeader.h"

#include <QDialog>

class QDialogButtonBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vurodor
{

// The report settings: the letterhead of the measurement report (the measurer's company, address
// and logo, the client's name and address, a free remark). Fields left empty leave their part out.
class TReportSettingsF : public QDialog
{
    Q_OBJECT
public:
    explicit TReportSettingsF(QWidget* parent = nullptr);

    void SetHeader(const ReportHeader& header);
    ReportHeader Header() const;

    // Chooses the logo through the open dialog; a cancelled dialog leaves the field as it was.
    void BrowseLogoClick();

    QLineEdit* CompanyEdit = nullptr;
    QPlainTextEdit* AddressEdit = nullptr;
    QLineEdit* LogoEdit = nullptr;
    QPushButton* LogoButton = nullptr;
    QLineEdit* ClientEdit = nullptr;
    QPlainTextEdit* ClientAddressEdit = nullptr;
    QPlainTextEdit* RemarkEdit = nullptr;
    QDialogButtonBox* Buttons = nullptr;
};

} // namespace vurodor
