// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace vurodor
{

// Asks for the viewed time span as two date-times in the fixed form "YYYY-MM-DD hh:mm:ss".
class TvonbisF : public QDialog
{
    Q_OBJECT
public:
    explicit TvonbisF(QWidget* parent = nullptr);

    void SetVon(double dateTime);
    void SetBis(double dateTime);
    // The fields read back; an incomplete or impossible entry is a VError quoting it.
    double GetVon() const;
    double GetBis() const;

    QGroupBox* vonGroup = nullptr;
    QLineEdit* vonEdit = nullptr;
    QGroupBox* bisGroup = nullptr;
    QLineEdit* bisEdit = nullptr;
    QPushButton* BitBtn2 = nullptr; // "&Ok"
    QPushButton* BitBtn1 = nullptr; // "Abbrechen"
};

} // namespace vurodor
