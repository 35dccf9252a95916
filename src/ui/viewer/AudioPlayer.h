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

// Plays an audio comment. Only a file in the folder of the log that named it is handed over, so
// that a crafted log cannot make the desktop open anything else; false when the file was refused
// or the desktop did not take it.
bool Play(const TWaveFile& wave);

} // namespace vurodor
