// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/TAufzeichnung.h"

#include <array>
#include <string>

namespace vurodor
{

// A free conversion of a channel into another unit:
//   output = a x^2 + b x + c + d sqrt(|x|)
// Only the root term takes the magnitude; the others work on the signed input.
struct UnitFormula
{
    double QuadCoeff = 0;   // a
    double LinearCoeff = 1; // b
    double OffsetCoeff = 0; // c
    double RootCoeff = 0;   // d

    double operator()(double x) const;
};

// sqrt(377 / 10^6) x 1000: the field strength in mV/m of a plane wave of 1 uW/m^2, the root
// coefficient of the conversion the dialog proposes.
constexpr double kPowerToFieldRoot = 19.4164;

// The conversion the dialog proposes: power density in uW/m^2 to field strength in mV/m.
UnitFormula PowerToFieldFormula();
inline constexpr const char* kPowerToFieldUnit = "mV/m";

// Whether a result can be stored as a sample and read back: a finite value within the 32-bit
// float's range (at most FLT_MAX in magnitude). Infinities, NaN and larger finite values cannot.
bool FitsSample(double value);

// One example of the formula: input X gives output Y.
struct FormulaExample
{
    double X = 0;
    double Y = 0;
};

// Fits a, b and c so that the parabola a x^2 + b x + c passes through the three examples; d is
// left alone. Returns false and changes nothing when two inputs are equal or nearly so (the
// system's determinant is within 1e-05 of zero).
bool FitParabola(const std::array<FormulaExample, 3>& examples, UnitFormula& formula);

// Appends the channel that the formula makes of channel `selected`: named after its display name
// followed by " in " and the unit, the unit set by its text (so "mV/m" gets its code 'D' and a
// text without a code, such as "kA/m", gets '_'), every sample converted in double precision and
// stored as a float with flag 0. The new channel is computed once and does not follow the source
// later. Sets the recording's Modified and returns the new channel's index; the caller gives it
// its colour and makes it visible. With no valid channel `selected` nothing happens and -1 is
// returned. When a result does not fit a sample (FitsSample), nothing is added and VError is
// thrown, naming the first such sample: the file would hold cells that read back as 0.
//
// The unit is any text, spelled as the dialog's unit box takes it: "mV/m", "V/m", "uW/m^2",
// "kA/m" or a text of the user's own (UTF-8). On a command line it is one argument, for example
//   --formula 0 0 0 0 19.4164 mV/m
int FormulaChannel(TAufzeichnung& rec, int selected, const UnitFormula& formula,
                   const std::string& unit);

} // namespace vurodor
