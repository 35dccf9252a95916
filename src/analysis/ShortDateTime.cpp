// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/ShortDateTime.h"

#include "core/DateTime.h"

#include <algorithm>
#include <cstdint>

namespace vurodor
{

namespace
{

// The enumerators 0, 1 and 2 index both the fields array and the positions in FieldOrder.
enum Field
{
    Day,
    Month,
    Year
};

// Every control character counts as a blank, as well as the space.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Letters of any script: ASCII letters and every byte of a multi-byte UTF-8 character.
bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           static_cast<unsigned char>(c) >= 0x80;
}
// Punctuation excludes blanks, while a separator also includes them.
bool IsPunct(char c) { return !IsBlank(c) && !IsDigit(c) && !IsLetter(c); }
bool IsSeparator(char c) { return !IsDigit(c) && !IsLetter(c); }

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A name as it is compared: lower case, without blanks and dots ("a. m." and "AM" agree).
std::string Folded(const std::string& s)
{
    std::string out;
    for (char c : s)
        if (!IsBlank(c) && c != '.')
            out += LowerAscii(c);
    return out;
}

// The order in which the pattern names day, month and year (quoted literals skipped).
std::array<Field, 3> FieldOrder(const std::string& pattern)
{
    // A field missing from the pattern keeps npos, the largest value, so it sorts last; the stable
    // sort keeps missing fields in day, month, year order. For example, "M/d/yyyy" gives month,
    // day, year.
    size_t pos[3] = {std::string::npos, std::string::npos, std::string::npos};
    bool quoted = false;
    for (size_t i = 0; i < pattern.size(); ++i)
    {
        const char c = pattern[i];
        if (c == '\'')
            quoted = !quoted;
        if (quoted)
            continue;
        const int f = c == 'd' ? Day : c == 'M' ? Month : c == 'y' ? Year : -1;
        if (f >= 0 && pos[f] == std::string::npos)
            pos[f] = i;
    }
    std::array<Field, 3> order = {Day, Month, Year};
    std::stable_sort(order.begin(), order.end(), [&](Field a, Field b) { return pos[a] < pos[b]; });
    return order;
}

// The separator of hours and minutes in the time pattern; ":" when it shows none.
char TimeSeparator(const std::string& pattern)
{
    bool quoted = false;
    bool seenField = false;
    for (char c : pattern)
    {
        if (c == '\'')
        {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        // The first punctuation after an hour letter: "HH:mm" gives ':' and "H.mm" gives '.'.
        if (c == 'h' || c == 'H')
            seenField = true;
        else if (seenField && IsPunct(c))
            return c;
    }
    return ':';
}

class Reader
{
public:
    explicit Reader(const std::string& s) : s_(s) {}

    bool AtEnd() const { return i_ >= s_.size(); }
    char Peek() const { return AtEnd() ? '\0' : s_[i_]; }
    size_t Skip(bool (*what)(char))
    {
        const size_t start = i_;
        while (!AtEnd() && what(s_[i_]))
            ++i_;
        return i_ - start;
    }
    // A run of at most maxDigits digits; false when there is none or it is longer.
    bool Number(size_t maxDigits, int& value, size_t& digits)
    {
        const size_t start = i_;
        value = 0;
        // One digit more than maxDigits may be read, so that a run that is too long is rejected:
        // with maxDigits 2, "123" reads three digits and fails.
        while (!AtEnd() && IsDigit(s_[i_]) && i_ - start <= maxDigits)
            value = value * 10 + (s_[i_++] - '0');
        digits = i_ - start;
        return digits >= 1 && digits <= maxDigits && !IsDigit(Peek());
    }
    bool Number(size_t maxDigits, int& value)
    {
        size_t digits = 0;
        return Number(maxDigits, value, digits);
    }
    bool Take(char c)
    {
        if (AtEnd() || s_[i_] != c)
            return false;
        ++i_;
        return true;
    }
    std::string Word()
    {
        const size_t start = i_;
        Skip(IsLetter);
        return s_.substr(start, i_ - start);
    }
    // Everything up to the next blank.
    std::string Chunk()
    {
        const size_t start = i_;
        while (!AtEnd() && !IsBlank(s_[i_]))
            ++i_;
        return s_.substr(start, i_ - start);
    }
    std::string Rest() { return s_.substr(std::min(i_, s_.size())); }

private:
    // The text is held by reference, so the Reader must not outlive the string it reads.
    const std::string& s_;
    size_t i_ = 0;
};

int MonthOfName(const std::string& word, const ShortDateTimeFormat& format)
{
    const std::string w = Folded(word);
    if (w.empty())
        return 0;
    // Each month's short and long names are tried in month order, and the first match wins.
    for (size_t m = 0; m < 12; ++m)
        if (w == Folded(format.ShortMonthNames[m]) || w == Folded(format.LongMonthNames[m]))
            return static_cast<int>(m) + 1;
    return 0;
}

// 0 for neither, 1 for the morning text, 2 for the afternoon text.
int HalfOfDay(const std::string& text, const ShortDateTimeFormat& format)
{
    const std::string t = Folded(text);
    if (t.empty())
        return 0;
    if (t == Folded(format.AmText))
        return 1;
    if (t == Folded(format.PmText))
        return 2;
    return 0;
}

int WindowedYear(int twoDigits, int pivot)
{
    // Puts the year in the window (pivot - 50, pivot + 50]. With pivot 2021, "80" gives 2080,
    // which is past 2071, so it becomes 1980; "71" stays 2071. With pivot 2090, "30" gives 2130.
    int year = pivot / 100 * 100 + twoDigits;
    if (year > pivot + 50)
        year -= 100;
    else if (year <= pivot - 50)
        year += 100;
    return year;
}

std::string Trimmed(const std::string& s)
{
    size_t a = 0;
    size_t b = s.size();
    while (a < b && IsBlank(s[a]))
        ++a;
    while (b > a && IsBlank(s[b - 1]))
        --b;
    return s.substr(a, b - a);
}

} // namespace

std::optional<double> ReadShortDateTime(const std::string& text, const ShortDateTimeFormat& format)
{
    // The input is trimmed first, so surrounding blanks never reach the date fields or the
    // half-of-day text.
    const std::string s = Trimmed(text);
    Reader r(s);

    // The date: three fields in the pattern's order, anything but letters and digits between.
    int fields[3] = {0, 0, 0};
    size_t yearDigits = 0;
    const std::array<Field, 3> order = FieldOrder(format.DatePattern);
    for (size_t k = 0; k < order.size(); ++k)
    {
        const Field f = order[k];
        // Between fields any run of punctuation and blanks ("24.03.", "3/24/", "2021. 03. ").
        if (k > 0 && r.Skip(IsSeparator) == 0)
            return std::nullopt;
        if (IsDigit(r.Peek()))
        {
            size_t digits = 0;
            // The year takes up to four digits and the day and month up to two each; a longer run
            // rejects the text.
            if (!r.Number(f == Year ? 4 : 2, fields[f], digits))
                return std::nullopt;
            if (f == Year)
                yearDigits = digits;
        }
        else if (f == Month && IsLetter(r.Peek()))
        {
            fields[f] = MonthOfName(r.Word(), format);
            if (fields[f] == 0)
                return std::nullopt;
        }
        else
        {
            return std::nullopt;
        }
    }
    // The year can only be read as digits, so yearDigits is at least one here; a year of one or
    // two digits is windowed, while one of three or four is kept as written.
    if (yearDigits <= 2)
        fields[Year] = WindowedYear(fields[Year], format.PivotYear);
    // The date may end in punctuation ("24.03.2021."), but a blank must then separate it from the
    // time.
    r.Skip(IsPunct);
    if (r.Skip(IsBlank) == 0)
        return std::nullopt;

    // The time, with the half of the day before it (as some locales write it) or after it.
    int half = 0;
    // When the time does not start with a digit, the text up to the next blank must be the AM or
    // PM text ("PM 3:05").
    if (!IsDigit(r.Peek()))
    {
        half = HalfOfDay(r.Chunk(), format);
        if (half == 0 || r.Skip(IsBlank) == 0)
            return std::nullopt;
    }
    const char sep = TimeSeparator(format.TimePattern);
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    // Seconds are optional, so "14:05" is accepted.
    if (!r.Number(2, hour) || !r.Take(sep) || !r.Number(2, minute))
        return std::nullopt;
    if (r.Take(sep))
    {
        if (!r.Number(2, second))
            return std::nullopt;
        if (r.Take('.') || r.Take(','))
        {
            size_t digits = 0;
            if (!r.Number(3, millisecond, digits))
                return std::nullopt;
            // Scales a fraction shorter than three digits: ".5" gives 500 ms and ".05" gives 50
            // ms.
            for (; digits < 3; ++digits)
                millisecond *= 10;
        }
    }
    const std::string rest = r.Rest();
    if (!rest.empty())
    {
        // A half-of-day text both before and after the time is rejected, as is any other trailing
        // text.
        if (half != 0)
            return std::nullopt;
        half = HalfOfDay(rest, format);
        if (half == 0)
            return std::nullopt;
    }
    if (half != 0)
    {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        // 12 AM becomes hour 0, 12 PM stays 12 and 3 PM becomes 15; with a half of the day, hour 0
        // or 13 is rejected.
        hour = hour % 12 + (half == 2 ? 12 : 0);
    }

    // The fields are checked only once they are assembled, so a date that does not exist, such as
    // 31.02., fails here.
    if (!IsValidDate(fields[Year], fields[Month], fields[Day]) ||
        !IsValidTime(hour, minute, second, millisecond))
        return std::nullopt;
    return EncodeDateTime(fields[Year], fields[Month], fields[Day], hour, minute, second,
                          millisecond);
}

} // namespace vurodor
