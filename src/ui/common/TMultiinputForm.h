// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

namespace vurodor
{

// A multi-line text input. The caller sets the caption and the lines, shows it and reads the
// lines back after OK.
class TMultiinputForm : public QDialog
{
    Q_OBJECT
public:
    explicit TMultiinputForm(QWidget* owner = nullptr);

    QPlainTextEdit* Memo = nullptr;
    QPushButton* BitBtn1 = nullptr; // Cancel
    QPushButton* BitBtn3 = nullptr; // empties the memo
    QPushButton* BitBtn2 = nullptr; // OK

    void SetLines(const QStringList& lines);
    // The memo's lines; an empty memo has none, and a final line break adds no empty line.
    QStringList Lines() const;

    void BitBtn3Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
};

} // namespace vurodor
