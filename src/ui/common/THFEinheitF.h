// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace vurodor
{

// Asks how a high-frequency analyser was set up when its DC output was recorded: the setup, the
// range set on the analyser and its output voltage at full scale. Every opening makes a new
// dialog, so the user always starts from the defaults (standalone, 20 uW/m^2, 2 V).
class THFEinheitF : public QDialog
{
    Q_OBJECT

public:
    explicit THFEinheitF(QWidget* parent = nullptr);

    // uW/m^2 per recorded mV for the current choices.
    double GetFactor() const;

    QComboBox* HFSCombo = nullptr;
    QComboBox* HFCombo = nullptr;
    QComboBox* ASCombo = nullptr;

private:
    void FormCreate();

    QLabel* HFsel = nullptr;
    QLabel* HFlabel = nullptr;
    QLabel* ASLabel = nullptr;
    QPushButton* BitBtn1 = nullptr; // Cancel
    QPushButton* BitBtn2 = nullptr; // OK
};

} // namespace vurodor
