// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace vurodor
{

class TAufzeichnung;

// A channel of A (index A) compared with a channel of B (index B).
struct ChannelPair
{
    int A = -1;
    int B = -1;

    bool operator==(const ChannelPair&) const = default;
};

// Which channels are compared, and those left without a partner (indices, ascending).
struct ChannelPairing
{
    std::vector<ChannelPair> Pairs;
    std::vector<int> UnpairedA;
    std::vector<int> UnpairedB;
};

// Pairs the channels that have the same unit code and the same display name; each channel of B
// goes to the first channel of A that matches it (so two channels of one name and unit pair in
// their order). Nothing else is paired: a channel whose name or unit differs stays unpaired.
ChannelPairing PairByNameAndUnit(const TAufzeichnung& a, const TAufzeichnung& b);

// The pairs the user chose by index, in the order given. A channel may take part in several
// pairs. Throws VError for an index that names no channel.
ChannelPairing PairByIndex(const TAufzeichnung& a, const TAufzeichnung& b,
                           const std::vector<ChannelPair>& pairs);

} // namespace vurodor
