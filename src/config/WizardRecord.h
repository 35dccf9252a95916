// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/TConfigZUV.h"
#include "config/TVoreinst.h"

#include <cstdint>

namespace vurodor
{

// What a setting's control yields after the wizard showed value v in it: a choice list selects
// the last choice with that value (nothing, -1, when none has it); a number field keeps v within
// -1 .. Mask.
int32_t ValueAsShown(int k, int32_t v);

// The record the wizard saves when it was opened with the given presets applied to its pages and
// nothing else changed: device settings from devicePreset; internal settings, when expert is set,
// from internPreset or else as the empty controls give them. A page without a preset (nullptr)
// leaves its choice lists unselected and its number fields at 0; a setting without a control is
// not sent. The clock and timers are left as the record's constructor sets them.
TConfigZUV ConfigFromPresets(const TVoreinst* devicePreset, const TVoreinst* internPreset,
                             bool expert);

} // namespace vurodor
