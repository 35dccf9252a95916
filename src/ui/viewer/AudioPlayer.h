#pragma once

#include "core/TWaveFile.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <string>

namespace vurodor
{

// Plays audio comments by handing their files to the desktop's default program for the type; the
// viewer does not wait for it.

// Opens a URL with the desktop's default program; true when the desktop accepted it.
using UrlOpener = std::function<bool(const QUrl&)>;

// Replaces the opener (tests check the URL without opening anything); an empty function
// restores the desktop's.
void SetUrlOpener(UrlOpener opener);

// True when path names an existing file whose folder, with links resolved, is the folder of the
// recording file recordingFile.
bool IsInRecordingFolder(const QString& path, const QString& recordingFile);

// Plays an audio comment of the recording read from recordingFile. Only a file in the recording's
// own folder is handed over, so that a crafted log cannot make the desktop open anything else;
// false when the file was refused or the desktop did not take it.
bool Play(const TWaveFile& wave, const std::string& recordingFile);

} // namespace vurodor
