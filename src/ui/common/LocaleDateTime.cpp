// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/LocaleDateTime.h"

#include "core/DateTime.h"

#include <QDate>
#include <QTime>

namespace vurodor
{

namespace
{

// Only the clock fields are used; the decoded date is dropped. Milliseconds are passed on as well,
// so a format that shows them can print them.
QTime TimeOf(const DateTimeFields& f) { return QTime(f.hour, f.minute, f.second, f.millisecond); }

} // namespace

QString LongTimeFormat(const QLocale& locale)
{
    // Every unquoted 't', the time-zone field of a Qt format, is dropped. Text between single
    // quotes is kept, and so are the quote characters, because the flag toggles before the check.
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (const QChar ch : format)
    {
        if (ch == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && ch == QLatin1Char('t'))
            continue;
        out += ch;
    }
    // simplified removes the space left where the zone stood: "HH:mm:ss t" becomes "HH:mm:ss " and
    // then "HH:mm:ss".
    return out.simplified();
}

QString TimeText(double dateTime, const QLocale& locale)
{
    return locale.toString(TimeOf(DecodeDateTime(dateTime)), LongTimeFormat(locale));
}

QString DateTimeText(double dateTime, const QLocale& locale)
{
    // The value is decoded once; both the date and the clock part come from the same fields.
    const DateTimeFields f = DecodeDateTime(dateTime);
    const QDate date(f.year, f.month, f.day);
    // The short date, one space, then the long time without its zone field.
    return locale.toString(date, QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(TimeOf(f), LongTimeFormat(locale));
}

ShortDateTimeFormat ShortDateTimeFormatOf(const QLocale& locale)
{
    ShortDateTimeFormat f;
    f.DatePattern = locale.dateFormat(QLocale::ShortFormat).toStdString();
    f.TimePattern = locale.timeFormat(QLocale::ShortFormat).toStdString();
    // Months are 1-based for QLocale, so month m goes to index m - 1, which covers 0 to 11.
    for (int m = 1; m <= 12; ++m)
    {
        f.ShortMonthNames[static_cast<size_t>(m - 1)] =
            locale.monthName(m, QLocale::ShortFormat).toStdString();
        f.LongMonthNames[static_cast<size_t>(m - 1)] =
            locale.monthName(m, QLocale::LongFormat).toStdString();
    }
    f.AmText = locale.amText().toStdString();
    f.PmText = locale.pmText().toStdString();
    // The pivot is the year at the moment of the call, so the returned format depends on when it
    // was made.
    f.PivotYear = DecodeDateTime(NowDateTime()).year;
    return f;
}

} // namespace vurodor
