// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/ExpertMode.h"

namespace vurodor
{

namespace
{
// It is file-local, so only the two accessors below read or write it.
bool gExpertMode = false;
}

bool ExpertMode() { return gExpertMode; }

void SetExpertMode(bool on) { gExpertMode = on; }

} // namespace vurodor
