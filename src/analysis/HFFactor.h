// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

namespace vurodor
{

// The DC output of a high-frequency analyser spans a fixed voltage over the full scale of the
// range set on the analyser, so one factor per setup, range and output voltage turns the
// recorded millivolts into the power density the analyser showed.

// Analyser setups: the text id of each list entry and its factor.
constexpr std::array<int, 2> kHFSetupTextIds = {202, 203};
constexpr std::array<double, 2> kHFSetupFactors = {1.0, 4.0};

// Ranges set on the analyser: the text id of each list entry and its full scale in uW/m^2.
constexpr std::array<int, 7> kHFRangeTextIds = {204, 205, 206, 207, 208, 278, 279};
constexpr std::array<double, 7> kHFRangeFullScale = {2, 20, 200, 2000, 20000, 200000, 2000000};

// Output voltages of the analyser at full scale, in volts.
constexpr std::array<double, 2> kHFOutputVolts = {2.0, 1.0};

// What the dialog selects when it opens: standalone, 20 uW/m^2, 2 V.
constexpr int kHFDefaultSetup = 0;
constexpr int kHFDefaultRange = 1;
constexpr int kHFDefaultVolts = 0;

// uW/m^2 per recorded mV for the chosen list entries; std::out_of_range for an index outside
// its list.
double GetFactor(int setup, int range, int volts);

} // namespace vurodor
