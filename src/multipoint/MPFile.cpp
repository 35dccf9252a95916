// SPDX-License-Identifier: GPL-3.0-or-later
#include "multipoint/MPFile.h"

#include "core/FileNames.h"
#include "core/LogCells.h"
#include "core/NumberText.h"
#include "core/Units.h"
#include "core/VError.h"
#include "text/TextArgs.h"
#include "text/ToolTexts.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>

namespace vurodor
{

namespace
{

// The meter pads the unit codes of its header so that a few more columns than codes still get
// one (a blank: no unit).
constexpr size_t kUnitPadding = 28;

// Lines end with LF or CR LF; a final line break does not start another line. Counts the lines
// it hands out, so that a message can name the line of the file.
class LineCursor
{
public:
    explicit LineCursor(std::string_view text) : Text(text) {}

    bool AtEnd() const { return Pos >= Text.size(); }
    // The 1-based number of the line Next() returned last.
    size_t Number() const { return Count; }

    std::string_view Next()
    {
        const size_t end = std::min(Text.find('\n', Pos), Text.size());
        std::string_view line = Text.substr(Pos, end - Pos);
        Pos = end + 1;
        ++Count;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return line;
    }

    // Steps over lines of nothing but blanks and control characters, which editors leave at the
    // end of a file.
    void SkipBlankLines()
    {
        while (!AtEnd())
        {
            const size_t end = std::min(Text.find('\n', Pos), Text.size());
            for (size_t i = Pos; i < end; ++i)
                if (static_cast<unsigned char>(Text[i]) > 32)
                    return;
            Pos = end + 1;
            ++Count;
        }
    }

private:
    std::string_view Text;
    size_t Pos = 0;
    size_t Count = 0;
};

// Where the reader stopped and why: the file, the line of the file, what it found.
[[noreturn]] void Fail(const std::string& file, size_t line, const std::string& what)
{
    throw VError(TxtWith(kTextMPWhere, {file, std::to_string(line), what}));
}

// A decimal number ("." as its point) whose magnitude lies beyond the largest double. The reader
// takes a text that is no number as 0, but 0 would be a reading in the safe range for a number
// that is in truth huge. from_chars says only that the number is out of range; the sign of its
// decimal exponent tells an overflow from a number too small for a double, which is 0 rightly.
bool TooLargeForADouble(const std::string& field)
{
    const char* begin = field.data();
    const char* end = begin + field.size();
    while (begin < end && static_cast<unsigned char>(*begin) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(end[-1]) <= 32)
        --end;
    if (begin < end && *begin == '+')
        ++begin;
    double value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc::result_out_of_range || stop != end)
        return false;
    const char* p = begin + (*begin == '-');
    // Digits before the point (leading zeros aside), or minus the zeros after it.
    long long magnitude = 0;
    while (p < end && *p == '0')
        ++p;
    for (; p < end && *p >= '0' && *p <= '9'; ++p)
        ++magnitude;
    if (magnitude == 0 && p < end && *p == '.')
        for (++p; p < end && *p == '0'; ++p)
            --magnitude;
    long long exponent = 0;
    const char* e = std::find_if(p, end, [](char c) { return c == 'e' || c == 'E'; });
    if (e < end)
    {
        const bool negative = e + 1 < end && e[1] == '-';
        for (const char* d = e + 1; d < end; ++d)
            if (*d >= '0' && *d <= '9')
                exponent = std::min<long long>(exponent * 10 + (*d - '0'), 1000000000);
        if (negative)
            exponent = -exponent;
    }
    return magnitude + exponent > 0;
}

// A value as the meter writes it, with "," or "." as its point; a text that is no number is 0.
std::string Dotted(std::string field)
{
    std::replace(field.begin(), field.end(), ',', '.');
    return field;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

} // namespace

std::vector<std::string> SplitMPFields(std::string_view s)
{
    // The meter splits its multi-point lines exactly as its log lines.
    return SplitLogCells(s);
}

void OrderByFirstUnit(MPDataSets& sets)
{
    if (sets.empty() || !sets[0])
        return;
    const char first = sets[0]->UnitCode;
    auto unitOf = [&](size_t k) { return sets[k] ? sets[k]->UnitCode : '\0'; };
    for (size_t i = 1; i < sets.size(); ++i)
    {
        if (unitOf(i) == first)
            continue;
        for (size_t j = i + 1; j < sets.size(); ++j)
            if (unitOf(j) == first && unitOf(i) != first)
                std::swap(sets[i], sets[j]);
    }
}

void ReadMPText(const std::string& text, const std::string& extension, MPDataSets& sets,
                const std::string& fileName)
{
    std::string_view content(text);
    // An editor that saves "UTF-8 with BOM" puts it before the unit codes.
    if (content.starts_with(kByteOrderMark))
        content.remove_prefix(kByteOrderMark.size());
    LineCursor lines(content);
    const std::string header(lines.AtEnd() ? std::string_view() : lines.Next());
    const std::vector<std::string> head = SplitMPFields(header);
    if (head.size() < 3)
        Fail(fileName, 1, "Bad Header " + header);

    const std::string units = head[0] + std::string(kUnitPadding, ' ');
    const size_t columns = head.size() - 3;
    const size_t firstNew = sets.size();
    for (size_t i = 0; i < columns; ++i)
    {
        if (i >= units.size())
            Fail(fileName, 1,
                 "Bad Header: " + std::to_string(columns) + " columns, but unit codes for only " +
                     std::to_string(units.size()));
        auto set = std::make_unique<TMPDataSet>();
        const char unit = units[i];
        set->Name = head[i + 2] + " [" + UnitTextOf(unit) + "]";
        set->UnitCode = unit;
        set->SetGuidanceLevels(unit);
        sets.push_back(std::move(set));
    }

    int points = 0;
    while (true)
    {
        lines.SkipBlankLines();
        if (lines.AtEnd())
        {
            if (points == 0)
                Fail(fileName, lines.Number() + 1, "not enought points");
            break;
        }
        if (points == TMPDataSet::kMaxPoints)
            Fail(fileName, lines.Number() + 1, "to many points");
        const std::vector<std::string> fields = SplitMPFields(lines.Next());
        if (fields.size() < columns + 2)
            Fail(fileName, lines.Number(),
                 TxtWith(kTextMPShortLine,
                         {std::to_string(fields.size() < 2 ? 0 : fields.size() - 2),
                          std::to_string(columns)}));
        for (size_t i = 0; i < columns; ++i)
        {
            const std::string value = Dotted(fields[i + 2]);
            if (TooLargeForADouble(value))
                Fail(fileName, lines.Number(),
                     TxtWith(kTextMPValueTooLarge, {fields[i + 2], head[i + 2]}));
            sets[firstNew + i]->SetValue(points, ParseFloatOrZero(value));
        }
        ++points;
    }

    const int pointCount = extension == ".4PM" ? 4 : extension == ".6PM" ? 6 : points;
    for (size_t i = firstNew; i < sets.size(); ++i)
        sets[i]->PointCount = pointCount;
    OrderByFirstUnit(sets);
}

bool LoadFile(const std::string& path, MPDataSets& sets)
{
    if (!IsMultiPointPath(path))
        return false;
    sets.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw VError("Cannot open file \"" + path + "\"");
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad())
        throw VError("Cannot read file \"" + path + "\"");
    ReadMPText(content.str(), UpperExtension(path), sets, path);
    return true;
}

} // namespace vurodor
