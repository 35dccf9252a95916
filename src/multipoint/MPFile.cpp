// SPDX-License-Identifier: GPL-3.0-or-later
#include "multipoint/MPFile.h"

#include "core/FileNames.h"
#include "core/LogCells.h"
#include "core/NumberText.h"
#include "core/Units.h"
#include "core/VError.h"

#include <algorithm>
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

// Lines end with LF or CR LF; a final line break does not start another line.
class LineCursor
{
public:
    explicit LineCursor(const std::string& text) : Text(text) {}

    bool AtEnd() const { return Pos >= Text.size(); }

    std::string_view Next()
    {
        const size_t end = std::min(Text.find('\n', Pos), Text.size());
        std::string_view line(Text.data() + Pos, end - Pos);
        Pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return line;
    }

private:
    const std::string& Text;
    size_t Pos = 0;
};

double ReadPointValue(std::string field)
{
    std::replace(field.begin(), field.end(), ',', '.');
    return ParseFloatOrZero(field);
}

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

void ReadMPText(const std::string& text, const std::string& extension, MPDataSets& sets)
{
    LineCursor lines(text);
    const std::string header(lines.AtEnd() ? std::string_view() : lines.Next());
    const std::vector<std::string> head = SplitMPFields(header);
    if (head.size() < 3)
        throw VError("Bad Header " + header);

    const std::string units = head[0] + std::string(kUnitPadding, ' ');
    const size_t columns = head.size() - 3;
    const size_t firstNew = sets.size();
    for (size_t i = 0; i < columns; ++i)
    {
        if (i >= units.size())
            throw VError("Bad Header: " + std::to_string(columns) +
                         " columns, but unit codes for only " + std::to_string(units.size()));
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
        if (lines.AtEnd())
        {
            if (points == 0)
                throw VError("not enought points");
            break;
        }
        if (points == TMPDataSet::kMaxPoints)
            throw VError("to many points");
        const std::vector<std::string> fields = SplitMPFields(lines.Next());
        if (fields.size() < columns + 2)
            throw VError("Point line " + std::to_string(points + 1) + " has " +
                         std::to_string(fields.size()) + " fields, the header announces " +
                         std::to_string(columns) + " columns");
        for (size_t i = 0; i < columns; ++i)
            sets[firstNew + i]->SetValue(points, ReadPointValue(fields[i + 2]));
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
    ReadMPText(content.str(), UpperExtension(path), sets);
    return true;
}

} // namespace vurodor
