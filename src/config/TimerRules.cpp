// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/TimerRules.h"

#include <cmath>

namespace vurodor
{

namespace
{

// Days to rounded seconds, so two instants within half a second of each other compare as equal.
double WholeSeconds(double t) { return std::nearbyint(t * 86400.0); }

} // namespace

bool SwitchOffAfterSwitchOn(double on, double off) { return WholeSeconds(off) > WholeSeconds(on); }

bool SwitchOnBeforeClock(double on, double clock) { return WholeSeconds(on) < WholeSeconds(clock); }

} // namespace vurodor
