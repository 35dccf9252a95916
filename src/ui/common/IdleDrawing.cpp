// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/IdleDrawing.h"

#include "ui/common/ErrorReport.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <exception>

namespace vurodor
{

// The timer is stopped and not started again here. setInterval only sets the wait used the next
// time the caller starts it, so a slow drawing cannot be run again while it is still running.
void RunIdleDrawing(QWidget* window, QTimer& timer, const std::function<void()>& draw)
{
    timer.stop();
    QElapsedTimer clock;
    clock.start();
    try
    {
        draw();
    }
    catch (const std::exception& e)
    {
        ReportError(window, QString::fromUtf8(e.what()));
    }
    // The elapsed time also covers the ReportError call, because the clock is read after the
    // catch.
    const double ms = static_cast<double>(clock.elapsed());
    // Half of the drawing time, rounded and clamped: 50 ms gives 25, 4 ms gives 2 and so 10, and
    // 3000 ms gives 1500 and so 1000.
    timer.setInterval(std::clamp(static_cast<int>(std::nearbyint(ms * 0.5)), 10, 1000));
}

} // namespace vurodor
