// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/compare/Comparison.h"
#include "core/TAufzeichnung.h"
#include "render/report/ReportHeader.h"

#include <QDate>
#include <QFont>
#include <QLocale>
#include <QString>

namespace vurodor
{

// What a comparison report is made of: the two recordings, their comparison, the font the texts
// start from, the locale of the numbers (the dates follow ReportDateLocale of it), the letterhead
// and job, and the date the report states as its own (today when not given).
struct ComparisonReportOptions
{
    const TAufzeichnung* A = nullptr;
    const TAufzeichnung* B = nullptr;
    const Comparison* Result = nullptr;
    QFont Font;
    QLocale Locale;
    ReportHeader Header;
    QDate Date;
};

// The comparison of two recordings as an A4 portrait PDF: the letterhead and job, both titles
// with file, time range and sample interval, the alignment (a shift in days, hours and minutes)
// and the common span (or the note that there is none), the channels left without a partner, one
// sentence per pair that says what changed, and per pair its graphs before and after on one
// scale, the tables of its figures over the common span and over the whole recordings, and the
// shares of the guidance bands for A and for B by the values they span. The file is replaced only
// once it has been written whole; false and the reason in error when it cannot be (a logo that
// cannot be read included). pageCount receives the number of pages.
bool WriteComparisonReport(const QString& path, const ComparisonReportOptions& options,
                           QString* error = nullptr, int* pageCount = nullptr);

} // namespace vurodor
