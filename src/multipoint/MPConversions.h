// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/TAufzeichnung.h"
#include "multipoint/TMPDataSet.h"

#include <span>
#include <vector>

namespace vurodor
{

// The viewer's hand-over: one data set per channel of channels (indices into rec, in that order),
// with the channel's name and unit, the unit's guidance levels and values[j] as the points of
// channel j. Each values[j] holds at most TMPDataSet::kMaxPoints values.
MPDataSets DataSetsOfChannels(const TAufzeichnung& rec, std::span<const int> channels,
                              const std::vector<std::vector<double>>& values);

// The window's nT/mG switch. State 1 (nT shown): every data set of unit 'B' becomes 'b', its
// values and levels divided by 100 and "[nT]" in its name replaced by "[mG]"; returns 2. State 2:
// the way back; returns 1. Another state changes nothing and is returned as it is.
int SwitchNanoTeslaMilliGauss(MPDataSets& sets, int state);

// The name after the unit switch: the text before the first `from`, followed by `to`. A name
// without `from` keeps nothing of itself and becomes `to` alone.
std::string RenameUnit(const std::string& name, const std::string& from, const std::string& to);

// The analyser conversion: every data set of unit 'U' (the analyser's output in mV) becomes a
// power density 'P' named "HF uW/m^2", scaled by factor (uW/m^2 per mV) and given the guidance
// levels of 'P'.
void ConvertAnalyserVoltages(MPDataSets& sets, double factor);

// True when some data set has unit code unit.
bool HasUnit(const MPDataSets& sets, char unit);

} // namespace vurodor
