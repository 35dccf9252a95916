// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vurodor
{

// Program-wide flag: while it is set, the configuration tool offers and writes the meter's
// internal settings. False at start; the launcher's version label sets it.
bool ExpertMode();
void SetExpertMode(bool on);

} // namespace vurodor
