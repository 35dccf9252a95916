// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QMessageBox>
#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

namespace vurodor
{

// Every modal dialog, message box, file dialog and colour dialog of the program goes through
// this one seam. The program uses the real implementation; tests install a scripted one that
// fills in the dialog's controls and answers, so no test ever blocks in exec().
class DialogSeam
{
public:
    virtual ~DialogSeam() = default;

    // Shows a modal dialog and returns its result code (QDialog::Accepted, Rejected or the
    // dialog's own code).
    virtual int run(QDialog& dialog) = 0;

    // A question or message box; returns the button pressed.
    virtual QMessageBox::StandardButton question(QWidget* parent, const QString& title,
                                                 const QString& text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton) = 0;

    // A plain message with an OK button.
    virtual void message(QWidget* parent, const QString& title, const QString& text) = 0;

    // File dialogs; an empty result (or list) means Cancel.
    virtual QStringList openFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                      const QString& filter, bool multiple) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter, const QString& defaultSuffix) = 0;

    // The colour dialog; an invalid colour means Cancel.
    virtual QColor color(QWidget* parent, const QColor& initial) = 0;
};

// The seam in use. Defaults to the real dialogs.
DialogSeam& Dialogs();

// Installs another seam (tests); nullptr restores the real dialogs. Not owned.
void SetDialogs(DialogSeam* seam);

} // namespace vurodor
