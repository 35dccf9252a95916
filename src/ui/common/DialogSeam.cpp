// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/DialogSeam.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>

namespace vurodor
{

namespace
{

class RealDialogs final : public DialogSeam
{
public:
    int run(QDialog& dialog) override { return dialog.exec(); }

    QMessageBox::StandardButton question(QWidget* parent, const QString& title, const QString& text,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton defaultButton) override
    {
        // exec() of a box with standard buttons returns the pressed button's StandardButton value,
        // so the int converts back directly.
        QMessageBox box(QMessageBox::Question, title, text, buttons, parent);
        box.setDefaultButton(defaultButton);
        return static_cast<QMessageBox::StandardButton>(box.exec());
    }

    void message(QWidget* parent, const QString& title, const QString& text) override
    {
        QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
        box.exec();
    }

    QStringList openFileNames(QWidget* parent, const QString& caption, const QString& dir,
                              const QString& filter, bool multiple) override
    {
        // Both branches give a list that is empty on Cancel; the single-file branch wraps its one
        // name, so callers treat both modes alike.
        if (multiple)
            return QFileDialog::getOpenFileNames(parent, caption, dir, filter);
        const QString name = QFileDialog::getOpenFileName(parent, caption, dir, filter);
        return name.isEmpty() ? QStringList() : QStringList{name};
    }

    QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter, const QString& defaultSuffix) override
    {
        // A dialog object is used rather than the static helper because only it lets a default
        // suffix be set, which is appended when the chosen name has none.
        QFileDialog dialog(parent, caption, dir, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(defaultSuffix);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().first();
    }

    QColor color(QWidget* parent, const QColor& initial) override
    {
        // QColorDialog returns an invalid colour on Cancel, which is the seam's sign of it.
        return QColorDialog::getColor(initial, parent);
    }
};

// The real dialogs live for the whole program. gSeam starts at them and SetDialogs points it
// elsewhere; an installed seam is not owned, so it must outlive its installation.
RealDialogs gReal;
DialogSeam* gSeam = &gReal;

} // namespace

DialogSeam& Dialogs() { return *gSeam; }

void SetDialogs(DialogSeam* seam) { gSeam = seam ? seam : &gReal; }

} // namespace vurodor
