// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/ShortDateTime.h"

#include <QLocale>
#include <QString>

namespace vurodor
{

// The platform's texts of date-time values (days since 1899-12-30, no time zone): the short date
// and the long time format of the locale. The long time format loses its time-zone field, since
// the meter's times are plain local times.
QString LongTimeFormat(const QLocale& locale);
QString TimeText(double dateTime, const QLocale& locale = QLocale::system());
QString DateTimeText(double dateTime, const QLocale& locale = QLocale::system());

// What reading a date-time in the locale's short formats needs: the short date and time patterns,
// month names and the AM/PM texts; two-digit years are read near the current year.
ShortDateTimeFormat ShortDateTimeFormatOf(const QLocale& locale = QLocale::system());

} // namespace vurodor
