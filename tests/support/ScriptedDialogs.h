// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/common/DialogSeam.h"

#include <QDialog>
#include <deque>
#include <functional>
#include <stdexcept>

namespace vurodor::test
{

// A dialog seam driven by a script: each call takes the next answer of its kind. A call with no
// answer left fails the test loudly instead of blocking. Installs itself for its lifetime.
class ScriptedDialogs final : public DialogSeam
{
public:
    ScriptedDialogs() { SetDialogs(this); }
    ~ScriptedDialogs() override { SetDialogs(nullptr); }

    // Fills in the dialog's controls and returns its result code.
    std::deque<std::function<int(QDialog&)>> dialogs;
    std::deque<QMessageBox::StandardButton> answers;
    std::deque<QStringList> openNames;
    std::deque<QString> saveNames;
    std::deque<QColor> colors;

    // What was shown, for the test to check.
    QStringList messages;
    QStringList questions;
    QStringList dialogTitles;

    int run(QDialog& dialog) override
    {
        dialogTitles << dialog.windowTitle();
        return take(dialogs, "dialog")(dialog);
    }
    QMessageBox::StandardButton question(QWidget*, const QString&, const QString& text,
                                         QMessageBox::StandardButtons,
                                         QMessageBox::StandardButton) override
    {
        questions << text;
        return take(answers, "question");
    }
    void message(QWidget*, const QString&, const QString& text) override { messages << text; }
    QStringList openFileNames(QWidget*, const QString&, const QString&, const QString&,
                              bool) override
    {
        return take(openNames, "open dialog");
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&,
                         const QString&) override
    {
        return take(saveNames, "save dialog");
    }
    QColor color(QWidget*, const QColor&) override { return take(colors, "colour dialog"); }

private:
    template <typename T> static T take(std::deque<T>& queue, const char* what)
    {
        if (queue.empty())
            throw std::logic_error(std::string("unscripted ") + what);
        T value = queue.front();
        queue.pop_front();
        return value;
    }
};

} // namespace vurodor::test
