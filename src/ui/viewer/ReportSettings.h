// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/report/ReportHeader.h"

namespace vurodor
{

// The report's letterhead (company, address, logo) as the user last set it in the report settings
// dialog, kept between runs of the program in the user's settings (report.ini in the program's
// folder of the user's configuration). The job is not among them: it is kept with its recordings.
// Nothing stored gives an empty header: the report as it is without one.
ReportHeader LoadReportSettings();
void SaveReportSettings(const ReportHeader& header);

} // namespace vurodor
