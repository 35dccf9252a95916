// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the date-time readers of the viewer's time axis commands: the two
// fields of the time span dialog (the input's first line and the rest) and the date-time that a
// comment gives the clock correction, in a few locales' short formats. An unreadable text is an
// expected answer; a crash, a sanitizer report, an exception other than the field's VError, a
// date-time that does not write back to what was read, or a span outside the samples, is a finding.

#include "FuzzCheck.h"
#include "analysis/ClockCorrection.h"
#include "analysis/ShortDateTime.h"
#include "analysis/TimeRange.h"
#include "core/DateTime.h"
#include "core/DateTimeField.h"
#include "core/VError.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace vurodor;
using fuzz::Check;

ShortDateTimeFormat Format(const char* date, const char* time, const char* am, const char* pm,
                           std::array<std::string, 12> shortMonths,
                           std::array<std::string, 12> longMonths)
{
    ShortDateTimeFormat f;
    f.DatePattern = date;
    f.TimePattern = time;
    f.ShortMonthNames = std::move(shortMonths);
    f.LongMonthNames = std::move(longMonths);
    f.AmText = am;
    f.PmText = pm;
    f.PivotYear = 2025;
    return f;
}

const std::vector<ShortDateTimeFormat>& Formats()
{
    static const std::vector<ShortDateTimeFormat> formats = {
        Format("dd.MM.yy", "HH:mm", "", "",
               {"Jan.", "Feb.", "März", "Apr.", "Mai", "Juni", "Juli", "Aug.", "Sept.", "Okt.",
                "Nov.", "Dez."},
               {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September",
                "Oktober", "November", "Dezember"}),
        Format("M/d/yy", "h:mm AP", "AM", "PM",
               {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
               {"January", "February", "March", "April", "May", "June", "July", "August",
                "September", "October", "November", "December"}),
        Format(
            "yyyy-MM-dd", "HH:mm:ss", "a. m.", "p. m.",
            {"ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sept", "oct", "nov", "dic"},
            {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre",
             "octubre", "noviembre", "diciembre"}),
    };
    return formats;
}

// 300 samples a second apart, then a clock that jumped back an hour: the axis need not rise.
const std::vector<double>& Axis()
{
    static const std::vector<double> times = []
    {
        std::vector<double> t;
        const double start = EncodeDateTime(2021, 3, 12, 22, 0, 0);
        for (int i = 0; i < 300; ++i)
            t.push_back(start + i / kSecondsPerDay);
        for (int i = 0; i < 50; ++i)
            t.push_back(start - 1.0 / 24 + i / kSecondsPerDay);
        return t;
    }();
    return times;
}

std::optional<double> Field(const std::string& text)
{
    const std::optional<double> value = TryParseDateTimeField(text);
    bool threw = false;
    try
    {
        Check(ParseDateTimeField(text) == value, "the two field readers disagree");
    }
    catch (const VError&)
    {
        threw = true;
    }
    Check(threw == !value.has_value(), "the two field readers disagree on what is readable");
    if (value)
    {
        // The dialog shows what it reads back in the very same form.
        std::string shown = text;
        shown[10] = ' ';
        Check(FormatDateTimeField(*value) == shown, "a field does not write back as it was read");
    }
    return value;
}

// The viewer asks only with a time axis; without one it shows nothing to type a span for.
void CheckSpan(const std::vector<double>& times, double von, double bis)
{
    const SampleRange r = TypedTimeSpan(times, von, bis, {3, 7});
    const auto last = static_cast<int32_t>(times.size()) - 1;
    Check(0 <= r.From && r.From <= r.To && r.To <= last, "a typed span outside the samples");
}

void ShortDateTime(const std::string& text)
{
    for (const ShortDateTimeFormat& format : Formats())
    {
        const std::optional<double> t = ReadShortDateTime(text, format);
        if (!t)
            continue;
        Check(std::isfinite(*t), "a date-time read that is not finite");
        // Written back with all its fields in the format's order, it reads the same.
        const DateTimeFields f = DecodeDateTime(*t);
        Check(IsValidDate(f.year, f.month, f.day), "a date-time read on an impossible day");
        char date[32];
        if (format.DatePattern[0] == 'd')
            std::snprintf(date, sizeof date, "%02d.%02d.%04d", f.day, f.month, f.year);
        else if (format.DatePattern[0] == 'M')
            std::snprintf(date, sizeof date, "%d/%d/%04d", f.month, f.day, f.year);
        else
            std::snprintf(date, sizeof date, "%04d-%02d-%02d", f.year, f.month, f.day);
        char time[32];
        std::snprintf(time, sizeof time, " %02d:%02d:%02d.%03d", f.hour, f.minute, f.second,
                      f.millisecond);
        const std::optional<double> again = ReadShortDateTime(std::string(date) + time, format);
        Check(again.has_value() && *again == *t, "a date-time read does not read back");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    // The time span dialog: "von" is the first line, "bis" the rest.
    const size_t newline = text.find('\n');
    const std::string vonText = text.substr(0, newline);
    const std::string bisText = newline == std::string::npos ? vonText : text.substr(newline + 1);
    const std::optional<double> von = Field(vonText);
    const std::optional<double> bis = Field(bisText);
    Field(text);
    if (von && bis)
    {
        CheckSpan(Axis(), *von, *bis);
        CheckSpan({Axis()[0]}, *von, *bis);
    }

    // The clock correction reads a comment's text ("C" as it stands, "c" hex-encoded).
    ShortDateTime(text);
    if (const std::optional<std::string> candidate = ClockCandidate(text))
        ShortDateTime(*candidate);
    return 0;
}
