#pragma once

#include "core/TAufzeichnung.h"

#include <cstdint>
#include <string>

namespace vurodor
{

// Appends a channel named name, as long as source and without a unit yet, for a conversion to
// fill. count receives how many samples to compute: the time axis and the source may differ in
// length after a damaged load, and no conversion reads past either.
TKanal& AppendDerivedChannel(TAufzeichnung& rec, const TKanal& source, const std::string& name,
                             int32_t& count);

} // namespace vurodor
