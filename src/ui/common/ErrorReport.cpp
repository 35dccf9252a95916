// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/ErrorReport.h"

#include "text/Texte.h"
#include "ui/common/DialogSeam.h"

#include <QCoreApplication>
#include <QWidget>

namespace vurodor
{

void ReportError(QWidget* parent, const QString& text)
{
    // The box is titled with the application's name, since the error is tied to no one window.
    Dialogs().message(parent, QCoreApplication::applicationName(), text);
}

void ReportCannotWrite(QWidget* window, const QString& fileName, const QString& error)
{
    constexpr int kTextCannotWrite = 328;
    // window is dereferenced for its title, so it must not be null. The text's %0 becomes the file
    // name, and the writer's error follows on its own line.
    Dialogs().message(window, window->windowTitle(),
                      Q(Txt(kTextCannotWrite)).replace(QLatin1String("%0"), fileName) + '\n' +
                          error);
}

} // namespace vurodor
