// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/viewer/AudioPlayer.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace vurodor
{

namespace
{

// Plays a wave comment by opening its file URL through an opener that can be replaced, and does so
// only when the file's resolved folder equals the log's resolved folder. The opener is a
// function-local static shared by every call, and an empty one falls back to QDesktopServices.
UrlOpener& CurrentOpener()
{
    static UrlOpener opener;
    return opener;
}

// True when path names an existing file whose folder, with links resolved, is folder.
bool IsInFolder(const QString& path, const QString& folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    // Empty for a missing file; links are resolved, so a link inside the folder that points
    // elsewhere fails the folder comparison.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty() || !QFileInfo(canonical).isFile())
        return false;
    const QString realFolder = QDir(folder).canonicalPath();
    return !realFolder.isEmpty() && QFileInfo(canonical).absolutePath() == realFolder;
}

} // namespace

void SetUrlOpener(UrlOpener opener) { CurrentOpener() = std::move(opener); }

PlayOutcome Play(const TWaveFile& wave)
{
    const QString path = QString::fromStdString(wave.WaveFileName);
    if (!IsInFolder(path, QString::fromStdString(wave.LogFolder)))
        return PlayOutcome::Refused;
    // Opens the resolved path, the same one that was checked.
    const QUrl url = QUrl::fromLocalFile(QFileInfo(path).canonicalFilePath());
    const UrlOpener& opener = CurrentOpener();
    const bool taken = opener ? opener(url) : QDesktopServices::openUrl(url);
    return taken ? PlayOutcome::Played : PlayOutcome::NoPlayer;
}

} // namespace vurodor
