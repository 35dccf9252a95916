// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/report/ReportHeader.h"

#include <string>

// The letterhead and job of a report, as report and compare take them: --header FILE gives the
// letterhead (and, from files made before jobs had a file of their own, a job); the job comes from
// --job FILE, or else from the job file in the folder of the first recording where there is one,
// and replaces whatever job the header gave; --no-job reads no job file.
struct HeaderChoice
{
    std::string HeaderFile;
    std::string JobFile;
    bool NoJob = false;
};

// Reads what choice names for a report of firstRecording into header. On failure the reason is
// on standard error after "zuvtool command: " and the exit status returned; 0 on success.
int ReadHeaderChoice(const char* command, const HeaderChoice& choice,
                     const std::string& firstRecording, vurodor::ReportHeader& header);
