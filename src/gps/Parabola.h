// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vurodor
{

// The value at t of the parabola through (ta, ya), (tm, ym) and (tb, yb), computed relative to
// the middle point so that large time values lose no precision. Where the three times give no
// parabola, the middle value shifted by the mean of the two differences.
double Q(double t, double ta, double ya, double tm, double ym, double tb, double yb);

// The value at t of the parabola through the origin and (ta, ya), (tb, yb). With time values of
// tens of thousands of days the origin lies far away, so near ta and tb this is almost the straight
// line through the two points.
double QThroughOrigin(double t, double ta, double ya, double tb, double yb);

} // namespace vurodor
