// SPDX-License-Identifier: GPL-3.0-or-later
#include "gps/Parabola.h"

#include <cmath>

namespace vurodor
{

double Q(double t, double ta, double ya, double tm, double ym, double tb, double yb)
{
    const double u = t - tm;
    const double ua = ta - tm;
    const double va = ya - ym;
    const double ub = tb - tm;
    const double vb = yb - ym;
    const double d = ua * ua * ub - ub * ub * ua;
    if (std::fabs(d) < 1e-40)
        return ym + (va + vb) / 2;
    return ym + (va * (ub * u * u - ub * ub * u) + vb * (ua * ua * u - ua * u * u)) / d;
}

double QThroughOrigin(double t, double ta, double ya, double tb, double yb)
{
    // ta²·tb − tb²·ta and ya·(tb·t² − tb²·t) + yb·(ta²·t − ta·t²), factored: written out, the
    // products of date-time values near 44 000 cancel to a few digits.
    const double d = ta * tb * (ta - tb);
    if (std::fabs(d) < 1e-40)
        return (ya + yb) / 2;
    return (ya * tb * t * (t - tb) + yb * ta * t * (ta - t)) / d;
}

} // namespace vurodor
