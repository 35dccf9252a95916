// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QRect>

namespace vurodor
{

// Two rules that every window and dialog of the program follows, kept here in one place and
// applied to all of them by one filter on the application:
//
// - A spin box, combo box or slider takes the mouse wheel only while it has keyboard focus.
//   Without focus the wheel goes on to what holds the control, so a page scrolls under the
//   pointer instead of a setting changing unseen (and being written to the meter).
// - A window whose size is larger than the available area of its screen opens fitted into that
//   area; on a screen large enough it opens at its own size.
//
// The program installs the rules once, before its first window; tests install them around the
// windows they look at.
void InstallWindowRules();
void RemoveWindowRules();

// Where a window of frame geometry frame (its size with the frame margins around it) opens on a
// screen whose available area is available: unchanged when its size fits; otherwise its size
// bounded by the area's, centred on the area.
QRect FittedFrame(const QRect& frame, const QRect& available);

} // namespace vurodor
