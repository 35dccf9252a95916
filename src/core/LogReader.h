// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/FileNames.h"
#include "core/LogCells.h"
#include "core/TAufzeichnung.h"
#include "core/VError.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vurodor
{

// What a call of ReadLogFile did with the file.
enum class LoadOutcome
{
    Loaded,      // the recording now holds the file
    InvalidFile, // no ";" in the header: nothing loaded, the caller shows "Invalid file"
    MultiPoint,  // a .?PM file: not read here, the caller hands it to the multi-point window
    Ktl          // a .KTL file: not read
};

struct LoadCallbacks
{
    // The viewer's colour for channel index i (0x00BBGGRR).
    std::function<uint32_t(int)> colorOf;
    // Fraction done: 0 at the start, then every 5000 samples.
    std::function<void(double)> progress;
};

// An abandoned load: the description, the sample count and the offending line, as the message box
// shows them (joined by CR LF in what()).
class LogReadError : public VError
{
public:
    LogReadError(const std::string& description, int32_t sampleCount, const std::string& line);
    LogReadError(const std::string& description, const std::string& headerLine);

    std::string Description;
    int32_t SampleCount = -1; // -1: the header could not be set up
    std::string Line;
};

// How ReadLogFile goes about it. Every choice gives the same recording, the same errors and the
// same stop; only speed and memory differ.
struct LogReadOptions
{
    // Line by line through the general rules, growing the arrays by the estimate of the total
    // sample count, on one thread: the reference that the fast reader is compared with. Otherwise
    // the file is read in blocks of whole lines, the common data lines of each block are parsed
    // on their own (by several threads when the file is large), and the blocks are merged in
    // file order, where every other line goes through the general rules.
    bool Plain = false;
    // Bytes read at a time. Tiny blocks put block borders between every two characters.
    size_t BlockSize = size_t(1) << 20;
    // Threads that parse blocks, the calling one included; 0 takes one per core (at most 4).
    int Threads = 0;
    // Replaces the file's size as the first guess of the array sizes; the result does not depend
    // on it (tests use it to prove that).
    std::optional<int64_t> SizeEstimate;
    // Samples the block reader keeps room for beyond its estimate, so that a short file does not
    // reallocate; never touched unless used.
    int64_t ReserveSlack = 4096;
};

// Reads a log file into rec.
//
// A multi-point file leaves rec alone; a .KTL file only becomes the FileName. A file without ";"
// in its header leaves rec as it was (FileName, Title and viewed range included). After a complete
// load Modified is false; the reserved channels "Res1" and "Res2" are gone.
//
// Throws LogReadError for an abandoned load. When the header could not be set up, rec is as it
// was. When a line could not be handled, rec keeps what was read before that line, its viewed
// range is 0..0 and its FileName is empty, so that a save cannot write the part over the file.
// Throws VError when the file cannot be opened or read.
LoadOutcome ReadLogFile(TAufzeichnung& rec, const std::string& path, const LoadCallbacks& cb,
                        const LogReadOptions& options = {});

} // namespace vurodor
