#pragma once

#include "core/TAufzeichnung.h"
#include "core/VError.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vurodor {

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

// Reads a log file into rec. Throws LogReadError for an abandoned load; rec is then consistent
// (every channel as long as Times, the viewed range inside it).
LoadOutcome ReadLogFile(TAufzeichnung& rec, const std::string& path, const LoadCallbacks& cb);

// The cells of a header or data line.
std::vector<std::string> SplitLogCells(std::string_view line);

// "dd.mm.yyyy" and "hh:nn:ss,t" to a date-time value; throws VError on bad digits or an
// impossible date or time.
double ParseLogDateTime(std::string_view date, std::string_view time);

// A value cell: "," counts as ".", other characters but digits, "-" and "." are dropped; 0 when
// no number remains.
double ParseLogValue(std::string_view cell);

} // namespace vurodor
