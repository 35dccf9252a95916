// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// Each command of the batch tool takes its own arguments (after the command word) and returns the
// process exit code.
using ZuvArgs = std::vector<std::string>;

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1; // the work failed (an abandoned load, a file that cannot be written)
constexpr int kExitRejected = 2; // the file is not a recording ("Invalid file")
constexpr int kExitUsage = 64;   // the arguments were wrong

// The pixel columns over which the statistics count edges when no --columns is given.
constexpr int kStatsColumns = 1000;

int ZuvStats(const ZuvArgs& args);
int ZuvConvert(const ZuvArgs& args);
int ZuvEdit(const ZuvArgs& args);
int ZuvConfig(const ZuvArgs& args);
int ZuvMpRender(const ZuvArgs& args);
int ZuvRender(const ZuvArgs& args);
int ZuvTable(const ZuvArgs& args);
int ZuvKml(const ZuvArgs& args);
int ZuvReport(const ZuvArgs& args);
int ZuvExport(const ZuvArgs& args);
int ZuvCompare(const ZuvArgs& args);
int ZuvSummary(const ZuvArgs& args);
int ZuvEvents(const ZuvArgs& args);
