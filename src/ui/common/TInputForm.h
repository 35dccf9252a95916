// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vurodor
{

// A one-line text input: prompt, edit field, "&Ok" and "Abbrechen".
class TInputForm : public QDialog
{
    Q_OBJECT
public:
    explicit TInputForm(QWidget* owner = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* BitBtn2 = nullptr; // "&Ok"
    QPushButton* BitBtn1 = nullptr; // "Abbrechen"
};

// Asks for a text: shows caption, prompt and text; on OK text becomes what was entered, otherwise
// it stays as it was. Returns whether the dialog was closed with OK.
bool InputText(const QString& caption, const QString& prompt, QString& text);

} // namespace vurodor
