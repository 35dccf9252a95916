#include "ui/viewer/AudioPlayer.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace vurodor
{

namespace
{

UrlOpener& CurrentOpener()
{
    static UrlOpener opener;
    return opener;
}

} // namespace

void SetUrlOpener(UrlOpener opener) { CurrentOpener() = std::move(opener); }

bool IsInRecordingFolder(const QString& path, const QString& recordingFile)
{
    if (path.isEmpty() || recordingFile.isEmpty())
        return false;
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    if (canonical.isEmpty() || !QFileInfo(canonical).isFile())
        return false;
    const QString folder = QFileInfo(recordingFile).absoluteDir().canonicalPath();
    return !folder.isEmpty() && QFileInfo(canonical).absolutePath() == folder;
}

bool Play(const TWaveFile& wave, const std::string& recordingFile)
{
    const QString path = QString::fromStdString(wave.WaveFileName);
    if (!IsInRecordingFolder(path, QString::fromStdString(recordingFile)))
        return false;
    const QUrl url = QUrl::fromLocalFile(QFileInfo(path).canonicalFilePath());
    const UrlOpener& opener = CurrentOpener();
    return opener ? opener(url) : QDesktopServices::openUrl(url);
}

} // namespace vurodor
