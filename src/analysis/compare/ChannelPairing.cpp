// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/compare/ChannelPairing.h"

#include "core/TAufzeichnung.h"
#include "core/VError.h"

#include <string>

namespace vurodor
{

namespace
{

// The channels of each side that no pair uses.
void ListUnpaired(const TAufzeichnung& a, const TAufzeichnung& b, ChannelPairing& p)
{
    // Every index in the pairs must already name a channel of its side, as both callers ensure; a
    // channel used in several pairs is simply marked again.
    std::vector<bool> usedA(static_cast<size_t>(a.ChannelCount()), false);
    std::vector<bool> usedB(static_cast<size_t>(b.ChannelCount()), false);
    for (const ChannelPair& pair : p.Pairs)
    {
        usedA[static_cast<size_t>(pair.A)] = true;
        usedB[static_cast<size_t>(pair.B)] = true;
    }
    for (int i = 0; i < a.ChannelCount(); ++i)
        if (!usedA[static_cast<size_t>(i)])
            p.UnpairedA.push_back(i);
    for (int j = 0; j < b.ChannelCount(); ++j)
        if (!usedB[static_cast<size_t>(j)])
            p.UnpairedB.push_back(j);
}

// Index 5 against 3 channels of B gives "there is no channel 5 in B (it has 3)".
void CheckIndex(int index, int count, const char* side)
{
    if (index < 0 || index >= count)
        throw VError(std::string("there is no channel ") + std::to_string(index) + " in " + side +
                     " (it has " + std::to_string(count) + ")");
}

} // namespace

ChannelPairing PairByNameAndUnit(const TAufzeichnung& a, const TAufzeichnung& b)
{
    ChannelPairing p;
    // Marks channels of B already given to an earlier channel of A, so each B channel pairs at
    // most once: A channels 0 and 1 and B channels 2 and 4, all of one name and unit, give pairs
    // (0, 2) and (1, 4).
    std::vector<bool> taken(static_cast<size_t>(b.ChannelCount()), false);
    for (int i = 0; i < a.ChannelCount(); ++i)
    {
        const TKanal& ka = a.Channel(i);
        const std::string name = ka.DisplayName();
        for (int j = 0; j < b.ChannelCount(); ++j)
        {
            const TKanal& kb = b.Channel(j);
            if (taken[static_cast<size_t>(j)] || kb.UnitCode != ka.UnitCode ||
                kb.DisplayName() != name)
                continue;
            taken[static_cast<size_t>(j)] = true;
            p.Pairs.push_back({i, j});
            // Stops at the first free match, so each channel of A takes at most one partner.
            break;
        }
    }
    ListUnpaired(a, b, p);
    return p;
}

ChannelPairing PairByIndex(const TAufzeichnung& a, const TAufzeichnung& b,
                           const std::vector<ChannelPair>& pairs)
{
    ChannelPairing p;
    for (const ChannelPair& pair : pairs)
    {
        // Both ends are checked before the pair is kept; a throw discards the whole pairing.
        CheckIndex(pair.A, a.ChannelCount(), "A");
        CheckIndex(pair.B, b.ChannelCount(), "B");
        p.Pairs.push_back(pair);
    }
    ListUnpaired(a, b, p);
    return p;
}

} // namespace vurodor
