// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/HFFactor.h"

#include <stdexcept>
#include <string>

namespace vurodor
{

namespace
{

// Bounds-checks the list index so that a bad selection throws out_of_range naming the list, rather
// than reading outside the array.
template <size_t N> double Entry(const std::array<double, N>& table, int index, const char* what)
{
    if (index < 0 || static_cast<size_t>(index) >= N)
        throw std::out_of_range(std::string(what) + " index " + std::to_string(index));
    return table[static_cast<size_t>(index)];
}

} // namespace

double GetFactor(int setup, int range, int volts)
{
    const double fullScale = Entry(kHFRangeFullScale, range, "HF range");
    const double setupFactor = Entry(kHFSetupFactors, setup, "HF setup");
    const double outputVolts = Entry(kHFOutputVolts, volts, "HF output voltage");
    // Worked defaults: range 1 (20), setup 0 (1.0), volts 0 (2 V) give 20 x 1 / (1000 x 2) = 0.01
    // uW/m^2 per mV, so 2000 mV reads as the full scale of 20.
    return fullScale * setupFactor / (1000.0 * outputVolts);
}

} // namespace vurodor
