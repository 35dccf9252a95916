// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes as one line to the cell splitter and the date-time and value parsers.
// Beyond crashes and sanitizer reports it checks that both forms of SplitLogCells agree and that
// the parsers give finite numbers; a VError from ParseLogDateTime is an expected answer.

#include "FuzzCheck.h"
#include "core/LogCells.h"
#include "core/VError.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace
{

using vurodor::fuzz::Check;

void TryDateTime(std::string_view date, std::string_view time)
{
    try
    {
        const double t = vurodor::ParseLogDateTime(date, time);
        Check(std::isfinite(t), "ParseLogDateTime gave a value that is not finite");
    }
    catch (const vurodor::VError&)
    {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view line(reinterpret_cast<const char*>(data), size);

    const std::vector<std::string> cells = vurodor::SplitLogCells(line);
    std::vector<std::string_view> views;
    std::string scratch;
    vurodor::SplitLogCells(line, views, scratch);
    Check(views.size() == cells.size(), "the two SplitLogCells differ in the number of cells");
    for (size_t i = 0; i < cells.size() && i < views.size(); ++i)
        Check(views[i] == cells[i], "the two SplitLogCells differ in a cell");

    for (const std::string& cell : cells)
        Check(std::isfinite(vurodor::ParseLogValue(cell)), "ParseLogValue gave a non-finite value");
    Check(std::isfinite(vurodor::ParseLogValue(line)), "ParseLogValue gave a non-finite value");

    if (cells.size() >= 2)
        TryDateTime(cells[0], cells[1]);
    // The parser also sees raw text that no splitter has cut: halves of the input.
    TryDateTime(line.substr(0, size / 2), line.substr(size / 2));
    return 0;
}
