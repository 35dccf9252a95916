// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/compare/Comparison.h"
#include "core/TAufzeichnung.h"

#include <QFont>
#include <QLocale>
#include <QString>
#include <functional>

namespace vurodor
{

// What a comparison report is made of: the two recordings, their comparison, the font the texts
// start from, the locale of the numbers and the date-time text of a time stamp.
struct ComparisonReportOptions
{
    const TAufzeichnung* A = nullptr;
    const TAufzeichnung* B = nullptr;
    const Comparison* Result = nullptr;
    QFont Font;
    QLocale Locale;
    std::function<QString(double)> DateTimeText;
};

// The comparison of two recordings as an A4 portrait PDF: both titles with file, time range and
// samples, the alignment and the common span (or the note that there is none), the channels left
// without a partner, and per pair its overlaid graph over both whole recordings, the tables of
// its figures over the common span and over the whole recordings, and a bar of the shares of the
// guidance bands for A and for B. The file is replaced only once it has been written whole; false
// and the reason in error when it cannot be. pageCount receives the number of pages.
bool WriteComparisonReport(const QString& path, const ComparisonReportOptions& options,
                           QString* error = nullptr, int* pageCount = nullptr);

} // namespace vurodor
