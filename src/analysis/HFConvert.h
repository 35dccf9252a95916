// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/TAufzeichnung.h"

namespace vurodor
{

// Conversions of high-frequency channels. Each appends one new channel computed once from the
// selected one (it does not follow later changes), sets the recording's Modified and returns the
// new channel's index; the caller gives it its colour and makes it visible. With no valid
// selected channel nothing happens and -1 is returned.

// The analyser's output voltage to power density: a new channel "HF" in uW/m^2 ('P') holding
// |factor x sample| for every sample, the samples taken as millivolts whatever the source's unit.
int HFConvertChannel(TAufzeichnung& rec, int selected, double factor);

// Power density in uW/m^2 to the field strength in mV/m ('D') of a plane wave in free space
// (377 ohms): a new channel named after the source followed by " in mV/m".
int PowerToField(TAufzeichnung& rec, int selected);

// The field strength in mV/m of a plane wave of power density s uW/m^2 (its magnitude).
double PowerDensityToFieldStrength(double s);

// Which channels the conversions are offered for: the analyser conversion for voltages in mV or
// V, the field strength for power densities.
bool HFConvertOffered(char unitCode);
bool PowerToFieldOffered(char unitCode);

} // namespace vurodor
