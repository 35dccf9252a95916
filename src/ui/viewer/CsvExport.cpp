// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/viewer/CsvExport.h"

namespace vurodor
{

// Chooses CSV separators from the locale: the defaults, unless the decimal point is a comma, which
// gives a semicolon between values and a decimal comma.
CsvFormat CsvFormatFor(const QLocale& locale)
{
    CsvFormat format;
    if (locale.decimalPoint() == QStringLiteral(","))
    {
        format.Separator = ';';
        format.DecimalMark = ',';
    }
    return format;
}

} // namespace vurodor
