// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/TAufzeichnung.h"

#include <string>

// The --range option of the commands that draw: "view" keeps the range stored in the file, "all"
// takes every sample, "A:B" the samples A to B (0 <= A < B <= last). False, with the view left as
// it was, for anything else.
bool ApplyRange(vurodor::TAufzeichnung& rec, const std::string& range);

// Whether range has one of those shapes (view, all, A:B with 0 <= A < B), before a recording is
// there to check B against.
bool RangeIsWellFormed(const std::string& range);

// The text of --range's values for a usage message, for a recording whose last sample is last.
std::string RangeHint(int last);
