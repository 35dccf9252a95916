// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vurodor
{

// What a timed switch-on and switch-off must satisfy for the meter to run, compared in whole
// seconds as the meter counts them. Instants are date-times (days since 1899-12-30).

// A switch-off at or before the switch-on would end the measurement before it began.
bool SwitchOffAfterSwitchOn(double on, double off);

// A switch-on before the time the meter's clock is set to lies in the past for the meter.
bool SwitchOnBeforeClock(double on, double clock);

} // namespace vurodor
