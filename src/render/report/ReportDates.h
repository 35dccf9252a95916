// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

namespace vurodor
{

// Dates and times as every report writes them, whichever program made it: the date as the
// report's language writes it with a four-digit year, the time of day in 24 hours. The language
// is that of the texts; its country is the one of numbers when numbers speaks the same language
// (so a report in English on a British system writes 13/03/2021), otherwise the language's own.
QLocale ReportDateLocale(const QLocale& numbers);

QString ReportDateText(const QDate& date, const QLocale& locale);
// A time stamp of the model (days since 1899-12-30): date and time with seconds.
QString ReportDateTimeText(double dateTime, const QLocale& locale);
// The time of day alone, hours and minutes.
QString ReportClockText(double dateTime);

// A span of days as a report states it: SpanInWords of its whole seconds.
QString DurationText(double days, char decimalSeparator);

// How far a time stamp lies from another in the words of the texts: whole days, hours and minutes
// and, where they do not come out even, seconds ("7 Tage", "1 Tag 2 Stunden 30 Minuten").
QString SpanInWords(double seconds, char decimalSeparator);

} // namespace vurodor
