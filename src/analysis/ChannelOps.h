// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/TAufzeichnung.h"

#include <string>
#include <vector>

namespace vurodor
{

// Operations on the channel set of a recording: the vector sum of channels, renaming, and the
// switch of all magnetic channels between nT and mG. Deleting is TAufzeichnung::DeleteChannel.

// Throws VError when k is not the index of a channel.
void RequireChannel(const TAufzeichnung& rec, int k);

// Throws VError (text "Too many channels") when the recording has no room for one more channel
// (the viewer keeps one colour and one visibility flag per index, and the reader takes no more).
void RequireRoomForChannel(const TAufzeichnung& rec);

// Whether a saved file gives the name back as it is: not "User" in any case (the reader would
// take it for the comment column and read the channels after it as comments), and without a
// double quote, a semicolon or a line break, which the header cannot hold.
bool ChannelNameStorable(const std::string& name);

// The name of a sum: the display names of its components, in the order given, separated by one
// blank, without blanks or control characters at either end.
std::string SumName(const TAufzeichnung& rec, const std::vector<int>& components);

// Appends the vector sum of the components (channel indices): named by SumName, in their unit,
// each sample the root of the sum of their squares, flags 0, edge settings and range of the last
// component, statistics computed once. The sum keeps its components as sub-channels but is not
// recomputed when they change. Returns its index. Modified is left as it was: a sum is derived
// and can be made again. Throws VError, changing nothing, for an empty or invalid component list,
// for components of different units (text 277) and when there is no room for another channel.
// A sum whose component is deleted later keeps its samples for good (TKanal::ComponentDeleted).
int SumChannels(TAufzeichnung& rec, const std::vector<int>& components);

// Gives channel k a new name and marks the recording changed. Throws VError, changing nothing,
// for an invalid k and for a name that is not ChannelNameStorable.
void RenameChannel(TAufzeichnung& rec, int k, const std::string& name);

// Converts every channel in nT to mG (toMilligauss) or every channel in mG to nT: unit, values
// (1 mG = 100 nT), flags cleared, statistics recomputed; edge settings keep their numbers. Marks
// the recording changed. Returns how many channels were converted.
int SwitchMagneticUnit(TAufzeichnung& rec, bool toMilligauss);

} // namespace vurodor
