// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/TAufzeichnung.h"
#include "core/TimeIndex.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vurodor
{

// The pure side of the viewer's channel tree and channel menu: what the window shows, computed
// without widgets.

// One channel entry of the tree: the channel's index and the entries of its components that
// were not placed before.
struct ChannelNodePlan
{
    int Channel = -1;
    std::vector<ChannelNodePlan> Children;
};

// Subtree size of channel i: 1 plus the sizes of its sub-channels.
int SubtreeSize(const TAufzeichnung& rec, int channel);

// The top-level entries in tree order: composite channels first (the largest subtree sizes, from
// 10 down to 0), each with its components beneath it; every channel appears exactly once.
// Sub-channels that are no longer channels of the recording are left out.
std::vector<ChannelNodePlan> PlanChannelTree(const TAufzeichnung& rec);

// Text of a channel's statistics entry, and the channel index such a text names (-1 for a text
// that names none).
std::string StatNodeText(int channelIndex);
int StatNodeChannel(const std::string& text);

// Which entries of the channel menu a selected channel of that unit offers.
struct ChannelMenuState
{
    bool TeslaGausVisible = false;   // nT <-> mG
    bool HFumrechnenVisible = false; // HF unit of an analyser voltage
    bool KEinheitVisible = false;    // free unit conversion
    bool PowerToFieldEnabled = false;
};
ChannelMenuState ChannelMenuFor(char unitCode);

// "ZUV: " and the file name, with the peak-value note when the recording holds peak values.
std::string WindowCaptionText(const TAufzeichnung& rec);

// The colours channels get by index: nine fixed ones, then random ones from seed.
std::array<uint32_t, kMaxChannels> InitialChannelColors(uint32_t seed);

// The viewer's visibility after a load. remembered holds the flags of the channels shown before
// the load (one per channel). When the channel count is unchanged they are restored and the last
// visible channel becomes the selected one; otherwise only channel 0 is shown and selected.
void RestoreVisibility(const std::vector<bool>& remembered, int channelCount,
                       std::array<bool, kMaxChannels>& visible, int32_t& selected);

} // namespace vurodor
