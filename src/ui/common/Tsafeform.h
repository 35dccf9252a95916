// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace vurodor
{

// The save question asked before unsaved changes would be lost. Its modal results are
// QMessageBox::Yes (save), No (do not save) and Cancel, which is also what closing the window
// by its system menu or with Escape gives.
class Tsafeform : public QDialog
{
    Q_OBJECT
public:
    explicit Tsafeform(QWidget* owner);

    QLabel* MeldungL = nullptr;
    QPushButton* SpeichernB = nullptr;
    QPushButton* nichtspeichernB = nullptr;
    QPushButton* nichtB = nullptr;

    void reject() override;

private:
    void FormCreate();
};

// Shows the save question modally over owner and returns Yes, No or Cancel.
int SaveQuestion(QWidget* owner);

} // namespace vurodor
