// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/FileDrop.h"

#include "core/FileNames.h"
#include "ui/common/ToolWindows.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace vurodor
{

QStringList DroppedFiles(const QMimeData* data)
{
    QStringList files;
    // A drag with no MIME data or no URLs yields nothing, as do non-local URLs, folders and
    // missing paths.
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls())
    {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (QFileInfo(path).isFile())
            files << path;
    }
    return files;
}

void AcceptFileDrag(QDragEnterEvent* event)
{
    // Ignoring the drag makes the cursor show that the window will not take it.
    if (!DroppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void OpenDroppedFiles(QDropEvent* event, QObject* receiver,
                      const std::function<void(const QString&)>& openRecording)
{
    const QStringList files = DroppedFiles(event->mimeData());
    if (files.isEmpty())
    {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // A zero timer runs the opening after the drop event has returned, and Qt drops the call if
    // receiver is destroyed first. files and openRecording are captured by value, since the event
    // and the caller's function may be gone by then.
    QTimer::singleShot(0, receiver,
                       [files, openRecording]
                       {
                           // recording is overwritten for each non-multi-point file, so for
                           // [a.4PM, b.log, c.log], a opens as multi-point and only c opens as a
                           // recording.
                           QString recording;
                           for (const QString& f : files)
                           {
                               if (IsMultiPointPath(f.toStdString()))
                               {
                                   if (ToolWindows().MultiPointWindow)
                                       ToolWindows().MultiPointWindow(f);
                               }
                               else
                                   recording = f;
                           }
                           if (!recording.isEmpty() && openRecording)
                               openRecording(recording);
                       });
}

} // namespace vurodor
