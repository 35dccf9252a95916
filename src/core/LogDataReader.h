// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/LogReader.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vurodor
{

class LogBlockPipeline;
class LogLineReader;
struct LogBlock;

// Reads the lines after the header into the recording, whose channels are set up: data lines,
// comments, markers and the stop rule. Both readers of ReadLogFile run the lines through the same
// general rules here; the block reader only takes the common data lines in bulk.
class LogDataReader
{
public:
    // size is the file's size (or its estimate), headerBytes the length of the header line and
    // capacity the first array size of the line-by-line reader.
    LogDataReader(TAufzeichnung& rec, const std::string& path, const LoadCallbacks& cb,
                  int64_t size, int64_t headerBytes, int64_t capacity);

    // Line by line, until the end of the file or until the stop rule applies. The arrays grow by
    // the estimate of the total sample count; the caller cuts them to Count() at the end.
    void ReadLines(LogLineReader& lines);

    // Block by block, in file order, until the end or the stop rule. The arrays are kept as long
    // as Count(), with room for the estimate of the whole file and slack samples more.
    void ReadBlocks(LogBlockPipeline& blocks, int64_t slack);

    int32_t Count() const { return i_; }
    // The line being handled; what an error reports.
    std::string_view CurrentLine() const { return line_; }

private:
    void HandleLine(std::string_view line);
    void HandleMarker(std::string_view line);
    void HandleDataLine(std::string_view line);
    void HandleComment();
    void AddAudioComment(const std::string& name);

    void ExamineCapacity(std::string_view line);
    void SetCapacity(int64_t c);

    void MergeBlock(const LogBlock& block);
    void AppendCommon(const LogBlock& block, size_t from, size_t to);
    void HandleOtherLine(std::string_view line);
    void Reserve(int64_t samples);
    void SetLength(int64_t samples);
    void Progress(int32_t before);

    TAufzeichnung& rec_;
    const LoadCallbacks& cb_;
    const std::string folder_;
    const int n_;
    int64_t S_;
    int64_t B_;
    int64_t C_;
    int32_t i_ = 0;
    bool stop_ = false;
    int64_t lines_ = 0;    // lines of the blocks merged so far
    int64_t estimate_ = 0; // samples that the block reader expects in the whole file
    std::vector<std::string_view> cells_;
    std::string cellScratch_;
    std::string_view line_;
};

} // namespace vurodor
