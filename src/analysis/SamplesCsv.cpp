// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/SamplesCsv.h"

#include "core/CommentText.h"
#include "core/DateTime.h"
#include "core/FloatText.h"
#include "core/OutputFile.h"
#include "core/Utf8Text.h"
#include "core/VError.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace vurodor
{

namespace
{

constexpr size_t kBlockSize = size_t(1) << 22;
constexpr size_t kNumberRoom = kShortestFixedRoom;
// "yyyy-mm-ddThh:nn:ss.zzz" with room for a year of more digits.
constexpr size_t kTimeRoom = 32;
// "yyyy-mm-ddT" is 11 characters; a year of ten digits and a sign makes it 18.
constexpr size_t kDateCopy = 18;

char* PutDigits2(char* p, int v)
{
    p[0] = static_cast<char>('0' + v / 10);
    p[1] = static_cast<char>('0' + v % 10);
    return p + 2;
}

// At least width digits, zero-padded; a sign before them.
char* PutPadded(char* p, int64_t v, int width)
{
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, v < 0 ? -v : v);
    (void)error;
    if (v < 0)
        *p++ = '-';
    for (auto n = end - digits; n < width; ++n)
        *p++ = '0';
    std::memcpy(p, digits, static_cast<size_t>(end - digits));
    return p + (end - digits);
}

// Time stamps as ISO 8601 local time, the date worked out once per day: a recording changes its
// day once in hundreds of thousands of samples.
class TimeWriter
{
public:
    char* Put(char* p, double t)
    {
        // The rounding of DecodeDateTime: the day, then the time of day to the millisecond.
        auto days = static_cast<int64_t>(std::floor(t));
        auto ms = static_cast<int64_t>(std::nearbyint((t - static_cast<double>(days)) * kMsPerDay));
        if (ms >= 86400000)
        {
            ++days;
            ms -= 86400000;
        }
        if (days != day_ || dateLength_ == 0)
            SetDay(days);
        std::memcpy(p, date_, kDateCopy); // a fixed size stays inline; the row has the room
        p += dateLength_;
        const auto s = static_cast<int>(ms / 1000);
        p = PutDigits2(p, s / 3600);
        *p++ = ':';
        p = PutDigits2(p, s / 60 % 60);
        *p++ = ':';
        p = PutDigits2(p, s % 60);
        *p++ = '.';
        return PutPadded(p, ms % 1000, 3);
    }

private:
    void SetDay(int64_t days)
    {
        const DateTimeFields f = DecodeDateTime(static_cast<double>(days));
        char* p = PutPadded(date_, f.year, 4);
        *p++ = '-';
        p = PutDigits2(p, f.month);
        *p++ = '-';
        p = PutDigits2(p, f.day);
        *p++ = 'T';
        day_ = days;
        dateLength_ = static_cast<size_t>(p - date_);
    }

    int64_t day_ = 0;
    char date_[kTimeRoom] = {};
    size_t dateLength_ = 0;
};

// The fixed-point text with the fewest decimals that reads back as the same float (never the C
// library's locale): as short as the shortest form for every value a meter gives, and never an
// exponent. Nothing for NaN.
char* PutValue(char* p, float v, char decimalMark)
{
    if (std::isnan(v))
        return p;
    char* end = FormatShortestFixed(p, v);
    if (decimalMark != '.')
        std::replace(p, end, '.', decimalMark);
    return end;
}

// The comment column of each sample in the range that has comments, in sample order; several
// comments of one sample in list order, one after the other on lines of their own.
std::vector<std::pair<int32_t, std::string>> CommentFields(const TAufzeichnung& rec, int32_t from,
                                                           int32_t to, char separator)
{
    std::vector<std::pair<int32_t, std::string>> texts;
    for (const TKommentar& c : rec.Comments)
        if (c.SampleIndex >= from && c.SampleIndex <= to)
            if (std::string text = CsvCommentText(c.Text); !text.empty())
                texts.emplace_back(c.SampleIndex, std::move(text));
    std::stable_sort(texts.begin(), texts.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<int32_t, std::string>> fields;
    for (auto& [sample, text] : texts)
    {
        if (!fields.empty() && fields.back().first == sample)
            fields.back().second += '\n' + text;
        else
            fields.emplace_back(sample, std::move(text));
    }
    for (auto& field : fields)
        field.second = CsvField(field.second, separator);
    return fields;
}

// Rows are put into one large block that goes to the file whenever the next row might not fit.
class BlockOutput
{
public:
    BlockOutput(const std::string& path, const std::vector<std::string>& inputs)
        : file_(path, inputs), block_(kBlockSize, '\0')
    {
    }

    // Where the next row of at most room bytes goes.
    char* Reserve(size_t room)
    {
        if (used_ + room > block_.size())
        {
            Flush();
            if (room > block_.size())
                block_.resize(room);
        }
        return block_.data() + used_;
    }

    void Done(const char* end) { used_ = static_cast<size_t>(end - block_.data()); }

    void Commit()
    {
        Flush();
        file_.Commit();
    }

private:
    void Flush()
    {
        file_.Write(block_.data(), used_);
        used_ = 0;
    }

    OutputFile file_;
    std::string block_;
    size_t used_ = 0;
};

char* PutText(char* p, const std::string& s)
{
    std::memcpy(p, s.data(), s.size());
    return p + s.size();
}

} // namespace

std::string CsvFormatProblem(const CsvFormat& format)
{
    const char s = format.Separator;
    const char d = format.DecimalMark;
    if (s != ',' && s != ';' && s != '\t')
        return "the separator is a comma, a semicolon or a tab";
    if (d != '.' && d != ',')
        return "the decimal mark is a point or a comma";
    if (s == d)
        return "the separator and the decimal mark cannot both be a comma";
    return {};
}

std::string CsvField(const std::string& text, char separator)
{
    if (text.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string::npos)
        return text;
    std::string out = "\"";
    for (const char c : text)
    {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + '"';
}

std::string CsvChannelHeading(const TKanal& k)
{
    std::string heading = k.DisplayName();
    if (!k.UnitText.empty())
        heading += " [" + k.UnitText + "]";
    return Utf8OrLatin1(heading);
}

std::string CsvCommentText(const std::string& stored)
{
    if (stored.empty())
        return {};
    if (stored[0] != 'c' && stored[0] != 'C')
        return Utf8OrLatin1(stored);
    std::string text;
    const std::vector<std::string> lines = CommentLines(stored);
    for (size_t i = 0; i < lines.size(); ++i)
    {
        if (i > 0)
            text += '\n';
        text += lines[i];
    }
    return Utf8OrLatin1(text);
}

void WriteSamplesCsv(const TAufzeichnung& rec, int32_t from, int32_t to, const CsvFormat& format,
                     const std::string& path)
{
    if (const std::string problem = CsvFormatProblem(format); !problem.empty())
        throw VError("Cannot export: " + problem);
    const int32_t count = rec.SampleCount();
    if (from <= to && (from < 0 || to >= count))
        throw VError("Cannot export samples " + std::to_string(from) + " to " + std::to_string(to) +
                     " of " + std::to_string(count));
    for (const auto& k : rec.Channels)
        if (k->Count() < count)
            throw VError("Channel " + k->DisplayName() + " has fewer samples than the recording");

    const char sep = format.Separator;
    std::string heading = "time";
    for (const auto& k : rec.Channels)
        heading += sep + CsvField(CsvChannelHeading(*k), sep);
    heading += sep;
    heading += "comment\r\n";

    BlockOutput out(path, InputsOf(rec));
    out.Done(PutText(out.Reserve(heading.size()), heading));

    const std::vector<std::pair<int32_t, std::string>> comments = CommentFields(rec, from, to, sep);
    auto nextComment = comments.begin();
    std::vector<const float*> values;
    std::vector<const uint8_t*> flags;
    for (const auto& k : rec.Channels)
    {
        values.push_back(k->Samples.data());
        flags.push_back(std::as_const(k->SampleFlags).data());
    }
    const size_t rowRoom = kTimeRoom + values.size() * (kNumberRoom + 1) + 3;
    TimeWriter time;
    for (int32_t i = from; i <= to; ++i)
    {
        const auto s = static_cast<size_t>(i);
        const bool commented = nextComment != comments.end() && nextComment->first == i;
        char* p = out.Reserve(rowRoom + (commented ? nextComment->second.size() : 0));
        p = time.Put(p, rec.Times[s]);
        for (size_t c = 0; c < values.size(); ++c)
        {
            *p++ = sep;
            if (flags[c][s] == 0)
                p = PutValue(p, values[c][s], format.DecimalMark);
        }
        *p++ = sep;
        if (commented)
            p = PutText(p, (nextComment++)->second);
        *p++ = '\r';
        *p++ = '\n';
        out.Done(p);
    }
    out.Commit();
}

} // namespace vurodor
