// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/config/DateField.h"

#include <QLocale>
#include <cmath>

namespace vurodor
{

namespace
{

const QDate kDayZero(1899, 12, 30);

// The locale's short date, but always with four year digits: a two-digit year cannot tell
// 1921 from 2021.
QString DateFormat()
{
    // A short format of "dd.MM.yy" becomes "dd.MM.yyyy"; a format that already has "yyyy" is kept
    // as it is.
    QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

} // namespace

DateField::DateField(QWidget* parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(DateFormat());
    // The minimum date is the empty value. The special value text, a blank, is shown whenever the
    // date equals the minimum.
    setMinimumDate(kDayZero);
    setSpecialValueText(QStringLiteral(" "));
    clearDate();
}

bool DateField::isEmpty() const { return date() == kDayZero; }

void DateField::clearDate() { setDate(kDayZero); }

// Counts whole days only: 1899-12-31 gives 1.
double DateField::dayNumber() const { return static_cast<double>(kDayZero.daysTo(date())); }

void DateField::setDayNumber(double days)
{
    // Floors the day number and drops the time of day: 1.75 gives 1899-12-31.
    setDate(kDayZero.addDays(static_cast<qint64>(std::floor(days))));
}

void DateField::mousePressEvent(QMouseEvent* event)
{
    // Set before the base handler runs, so the calendar popup that the click opens starts at
    // today.
    if (isEnabled() && isEmpty())
        setDate(QDate::currentDate());
    QDateEdit::mousePressEvent(event);
}

} // namespace vurodor
