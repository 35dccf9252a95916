// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vurodor
{

// Rows of the text table with which the channel edits refuse what cannot be done or stored.
constexpr int kTextTooManyChannels = 345;        // "%0": the most channels a recording holds
constexpr int kTextSumNeedsShownChannels = 346;  // a sum with no channel ticked
constexpr int kTextChannelNameNotStorable = 347; // a name the log header cannot hold
constexpr int kTextConversionOutOfRange = 348;   // "%0": the first sample a float cannot hold

} // namespace vurodor
