// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/SamplesCsv.h"

#include <QLocale>

namespace vurodor
{

// "Daten als CSV exportieren" / "Export data as CSV": the file menu entry and its save dialog.
constexpr int kTextExportCsv = 344;

// The separators the spreadsheets of a locale read without being asked: a comma between the
// values and a decimal point, or, where the decimal mark is a comma, a semicolon and a decimal
// comma.
CsvFormat CsvFormatFor(const QLocale& locale);

} // namespace vurodor
