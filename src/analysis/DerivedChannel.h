// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/TAufzeichnung.h"

#include <functional>
#include <string>

namespace vurodor
{

// Appends a channel named name, as long as source, holding value(x) for each sample x of source,
// all unflagged; marks the recording modified and returns the new channel for the caller to give
// its unit. Only as many samples are computed as both the time axis and the source hold: they may
// differ in length after a damaged load, and no conversion reads past either.
TKanal& AppendDerivedChannel(TAufzeichnung& rec, const TKanal& source, const std::string& name,
                             const std::function<double(double)>& value);

} // namespace vurodor
