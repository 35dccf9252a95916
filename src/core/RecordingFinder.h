// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace vurodor
{

// A file to read, or a place that could not be looked into.
struct FoundFile
{
    std::string Path;    // as named, or the named folder joined with the way down to the file
    std::string Problem; // why a folder could not be listed or a file not be checked; empty if fine
    bool Named = false;  // named as it stands, not found in a folder (and so not checked)
};

// The files that the paths name: each path that is not a folder as it stands (the reader then
// says what it is, or that it does not exist), and in each folder and its sub-folders every file
// that is a recording by its first bytes. Links are followed, but a folder reached a second way
// is not listed again, so a link back up ends there. Sorted by path, component by component, and
// every file once however it was reached (the first path in that order is kept).
std::vector<FoundFile> FindRecordings(const std::vector<std::string>& paths);

} // namespace vurodor
