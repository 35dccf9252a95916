// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>

class QWidget;

namespace vurodor
{

// The program's general error handler: shows the error's text in a message box (through the
// dialog seam) and lets the operation that raised it end there.
void ReportError(QWidget* parent, const QString& text);

// Tells that a file could not be written, with the writer's own error below. Unlike ReportError
// the box has the window's own title, since the window's command wrote the file.
void ReportCannotWrite(QWidget* window, const QString& fileName, const QString& error);

// Qt text of a model string.
inline QString Q(const std::string& s) { return QString::fromStdString(s); }

} // namespace vurodor
