// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/TAufzeichnung.h"

#include <functional>
#include <string>

namespace vurodor
{

// What a call of WriteLogFile did.
enum class SaveOutcome
{
    Saved,         // the file now holds the recording
    NothingToSave, // ViewFrom equals ViewTo: nothing was written
    Ktl            // a .KTL name: nothing was written
};

// What a save could not keep of the recording.
struct SaveLosses
{
    // Samples with an error mark that also carry a comment: the file has one comment cell per
    // sample, so the comment is written and the mark is not.
    int32_t ErrorMarksNotKept = 0;
};

// Writes the recording as a log file that ReadLogFile reads back: the header, one data line per
// time stamp, the "#C" line of every channel, the "#R" and the "#T" line, each ending in CR LF.
// progress gets 0 at the start, then the fraction done every 5000 samples.
//
// A sample with an error mark in any channel and no comment gets the comment cell "E", which the
// reader takes back as the same mark; audio comments whose WAVE file could not be played are
// written back as they were read. losses, when given, learns what could not be kept.
//
// The file is replaced only once it has been written completely (a device or FIFO is written to
// directly): a save that fails throws VError (OutputError) and leaves an existing file as it was.
// A path that is one of the recording's wave files is refused. The caller clears Modified after
// Saved.
SaveOutcome WriteLogFile(const TAufzeichnung& rec, const std::string& path,
                         const std::function<void(double)>& progress = {},
                         SaveLosses* losses = nullptr);

// A sample as a data line holds it: "0.000", "00.00", "000.0" or "0000" by its magnitude
// (negative values take the first), rounded, with "," as the decimal separator.
std::string FormatLogValue(float value);

// A time stamp as "dd.mm.yyyy hh:nn:ss,zzz".
std::string FormatLogDateTime(double value);

} // namespace vurodor
