// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/zuvtool/ZuvCommandLine.h"

// The commands of the batch tool: each describes its arguments in a ZuvCommand beside the code
// that runs it, takes them as ZuvArgs and returns the process exit code.

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1; // the work failed (an abandoned load, a file that cannot be written)
constexpr int kExitRejected = 2; // the file is not a recording ("Invalid file")
constexpr int kExitUsage = 64;   // the arguments were wrong

// The pixel columns over which the statistics count edges when no --columns is given.
constexpr int kStatsColumns = 1000;

extern const ZuvCommand kRenderCommand;
extern const ZuvCommand kReportCommand;
extern const ZuvCommand kMpRenderCommand;
extern const ZuvCommand kStatsCommand;
extern const ZuvCommand kConvertCommand;
extern const ZuvCommand kTableCommand;
extern const ZuvCommand kEditCommand;
extern const ZuvCommand kExportCommand;
extern const ZuvCommand kKmlCommand;
extern const ZuvCommand kCompareCommand;
extern const ZuvCommand kSummaryCommand;
extern const ZuvCommand kEventsCommand;
extern const ZuvCommand kConfigWriteCommand;
extern const ZuvCommand kConfigShowCommand;
