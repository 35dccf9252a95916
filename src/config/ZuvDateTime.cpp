#include "config/ZuvDateTime.h"

#include <QDateTime>
#include <cmath>
#include <cstdio>

namespace vurodor::zuvtime
{

namespace
{

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil-days algorithm).
int64_t DaysFromCivil(int64_t y, int m, int d)
{
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

constexpr int64_t kDaysTo1899_12_30 = -25569; // 1899-12-30 counted from 1970-01-01
constexpr double kMsPerDay = 86400000.0;

int DaysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

} // namespace

double EncodeDate(int year, int month, int day)
{
    return static_cast<double>(DaysFromCivil(year, month, day) - kDaysTo1899_12_30);
}

double EncodeDateTime(const DateTimeFields& f)
{
    const double ms = ((f.Hour * 60.0 + f.Minute) * 60.0 + f.Second) * 1000.0 + f.Millisecond;
    return EncodeDate(f.Year, f.Month, f.Day) + ms / kMsPerDay;
}

DateTimeFields DecodeDateTime(double t)
{
    double days = std::floor(t);
    double ms = std::nearbyint((t - days) * kMsPerDay);
    if (ms >= kMsPerDay)
    {
        days += 1;
        ms = 0;
    }
    DateTimeFields f;
    CivilFromDays(static_cast<int64_t>(days) + kDaysTo1899_12_30, f.Year, f.Month, f.Day);
    const int64_t msOfDay = static_cast<int64_t>(ms);
    f.Hour = static_cast<int>(msOfDay / 3600000);
    f.Minute = static_cast<int>(msOfDay / 60000 % 60);
    f.Second = static_cast<int>(msOfDay / 1000 % 60);
    f.Millisecond = static_cast<int>(msOfDay % 1000);
    return f;
}

double NowDateTime()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return EncodeDateTime(
        {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()});
}

std::string FormatIsoDateTime(double t)
{
    const DateTimeFields f = DecodeDateTime(t);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", f.Year, f.Month, f.Day,
                  f.Hour, f.Minute, f.Second);
    return text;
}

std::optional<double> ParseIsoDateTime(const std::string& text)
{
    // Exactly "YYYY-MM-DDThh:mm:ss": digits where digits belong, the separators where they belong.
    static const char pattern[] = "dddd-dd-ddTdd:dd:dd";
    if (text.size() != sizeof pattern - 1)
        return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        const char p = pattern[i];
        const bool ok = p == 'd'   ? (c >= '0' && c <= '9')
                        : p == 'T' ? (c == 'T' || c == ' ')
                                   : c == p;
        if (!ok)
            return std::nullopt;
    }
    auto num = [&](size_t at, size_t len)
    {
        int v = 0;
        for (size_t i = at; i < at + len; ++i)
            v = v * 10 + (text[i] - '0');
        return v;
    };
    DateTimeFields f;
    f.Year = num(0, 4);
    f.Month = num(5, 2);
    f.Day = num(8, 2);
    f.Hour = num(11, 2);
    f.Minute = num(14, 2);
    f.Second = num(17, 2);
    if (f.Month < 1 || f.Month > 12 || f.Day < 1 || f.Day > DaysInMonth(f.Year, f.Month) ||
        f.Hour > 23 || f.Minute > 59 || f.Second > 59)
        return std::nullopt;
    return EncodeDateTime(f);
}

} // namespace vurodor::zuvtime
