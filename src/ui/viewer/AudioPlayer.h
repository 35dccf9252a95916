// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/TWaveFile.h"

#include <QString>
#include <QUrl>
#include <functional>

namespace vurodor
{

// Plays audio comments by handing their files to the desktop's default program for the type; the
// viewer does not wait for it.

// Opens a URL with the desktop's default program; true when the desktop accepted it.
using UrlOpener = std::function<bool(const QUrl&)>;

// Replaces the opener (tests check the URL without opening anything); an empty function
// restores the desktop's.
void SetUrlOpener(UrlOpener opener);

// What became of a request to play.
enum class PlayOutcome
{
    Played,  // the desktop took the file
    Refused, // the file is gone, or no longer in the log's folder
    NoPlayer // the desktop has nothing to open it with
};

// Plays an audio comment. Only a file in the folder of the log that named it is handed over, so
// that a crafted log cannot make the desktop open anything else.
PlayOutcome Play(const TWaveFile& wave);

} // namespace vurodor
