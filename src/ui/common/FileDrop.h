// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <functional>

class QDragEnterEvent;
class QDropEvent;
class QMimeData;
class QObject;

namespace vurodor
{

// Files dragged onto a window open as if they had been chosen in its open dialog: every
// multi-point file in a window of its own, the last other file as a recording (which shows
// "Invalid file" when it is none).

// The local files a drag carries that exist and are no folders, in their order.
QStringList DroppedFiles(const QMimeData* data);

// Accepts a drag that carries at least one such file.
void AcceptFileDrag(QDragEnterEvent* event);

// Takes the files of a drop and opens them once the drop has ended (a question or a long load
// must not hold up the program the files were dragged from): multi-point files through the tool
// windows, the last other file through openRecording. receiver bounds the deferred call's life.
void OpenDroppedFiles(QDropEvent* event, QObject* receiver,
                      const std::function<void(const QString&)>& openRecording);

} // namespace vurodor
