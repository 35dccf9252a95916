// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/report/ReportDates.h"

#include "core/DateTime.h"
#include "core/Formats.h"
#include "render/graph/TimeGrid.h"
#include "text/ClientReportTexts.h"
#include "text/Texte.h"

#include <QStringList>
#include <QTime>
#include <cmath>

namespace vurodor
{

namespace
{

// Exactly 1 gives the singular text. A whole number is written without decimals; anything else
// gets three decimals with trailing zeros trimmed, so 2.5 becomes "2.500" and then "2.5".
QString Counted(double n, int one, int many, char sep)
{
    if (n == 1)
        return QString::fromStdString(Txt(one));
    const int decimals = n == std::nearbyint(n) ? 0 : 3;
    std::string digits = FormatFixed(n, decimals, sep);
    if (decimals > 0)
    {
        // Milliseconds at most, without the zeros they do not need.
        while (digits.back() == '0')
            digits.pop_back();
    }
    return QString::fromStdString(Txt(many)).replace(QLatin1String("%0"),
                                                     QString::fromStdString(digits));
}

} // namespace

QLocale ReportDateLocale(const QLocale& numbers)
{
    const QLocale language(QString::fromStdString(LanguageCode(Sprache())));
    // Only the language is compared, so the country of numbers is kept whenever the languages
    // agree.
    return numbers.language() == language.language() ? numbers : language;
}

QString ReportDateText(const QDate& date, const QLocale& locale)
{
    return locale.toString(date, FourDigitYearPattern(locale));
}

QString ReportDateTimeText(double dateTime, const QLocale& locale)
{
    const DateTimeFields f = DecodeDateTime(dateTime);
    return ReportDateText(QDate(f.year, f.month, f.day), locale) + QLatin1Char(' ') +
           QTime(f.hour, f.minute, f.second).toString(QStringLiteral("HH:mm:ss"));
}

QString ReportClockText(double dateTime)
{
    const DateTimeFields f = DecodeDateTime(dateTime);
    return QTime(f.hour, f.minute).toString(QStringLiteral("HH:mm"));
}

// For example, 1.5 days round to 129600 seconds.
QString DurationText(double days, char sep)
{
    return SpanInWords(std::nearbyint(days * 86400.0), sep);
}

// The sign is dropped, so a span reads the same in either direction. For example, 93784.5 s gives
// 1 day, 2 hours, 3 minutes and 4.5 seconds.
QString SpanInWords(double seconds, char sep)
{
    // Counted in milliseconds, so that a shift of whole minutes stays whole.
    const double ms = std::nearbyint(std::fabs(seconds) * 1000);
    const double days = std::floor(ms / 86400000);
    const double hours = std::floor((ms - days * 86400000) / 3600000);
    const double minutes = std::floor((ms - days * 86400000 - hours * 3600000) / 60000);
    const double rest = (ms - days * 86400000 - hours * 3600000 - minutes * 60000) / 1000;
    QStringList parts;
    if (days > 0)
        parts << Counted(days, kTextOneDay, kTextDays, sep);
    if (hours > 0)
        parts << Counted(hours, kTextOneHour, kTextHours, sep);
    if (minutes > 0)
        parts << Counted(minutes, kTextOneMinute, kTextMinutes, sep);
    // A zero span still yields one part: the count 0 with the plural seconds text.
    if (rest > 0 || parts.isEmpty())
        parts << Counted(rest, kTextOneSecond, kTextSeconds, sep);
    return parts.join(QLatin1Char(' '));
}

} // namespace vurodor
