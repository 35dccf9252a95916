// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QTimer;
class QWidget;

namespace vurodor
{

// One drawing requested through an idle timer: stops the timer, runs draw, shows an error it
// raises with the general error handler, and lets the next drawing wait half as long as this one
// took (10 to 1000 ms), so that slow drawings are not queued up.
void RunIdleDrawing(QWidget* window, QTimer& timer, const std::function<void()>& draw);

} // namespace vurodor
