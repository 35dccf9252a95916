// SPDX-License-Identifier: GPL-3.0-or-later
#include "multipoint/TMPDataSet.h"

#include "core/NumberText.h"
#include "core/Units.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vurodor
{

namespace
{

// Shared by SetValue and RawValue, and so by Value. The bound is the array size, not PointCount,
// so points beyond the count in use can still be set and read.
void CheckPoint(int i)
{
    if (i < 0 || i >= TMPDataSet::kMaxPoints)
        throw std::out_of_range("point index " + std::to_string(i) + " out of range");
}

} // namespace

void TMPDataSet::SetValue(int i, double v)
{
    CheckPoint(i);
    Values[static_cast<size_t>(i)] = v;
    // The cached picture shows the old values, so every change of a value has to drop it.
    DropPicture();
}

double TMPDataSet::RawValue(int i) const
{
    CheckPoint(i);
    return Values[static_cast<size_t>(i)];
}

void TMPDataSet::SetLevel(int k, double v)
{
    if (k >= 1 && k <= 3)
        Levels[static_cast<size_t>(k - 1)] = v;
}

void TMPDataSet::SetGuidanceLevels(char unit)
{
    for (int k = 1; k <= 3; ++k)
        SetLevel(k, GuidanceLevel(unit, k - 1));
}

void TMPDataSet::SetMode(int m)
{
    ShowMode = m;
    DropPicture();
}

double TMPDataSet::Reference() const
{
    // A data set made by hand may not have its point count yet; it then has no reference.
    const int n = std::clamp(PointCount, 0, kMaxPoints);
    // Absolute mode, and any mode number outside 1..3 (SetMode takes any int), give a reference of
    // 0, so Value then equals RawValue.
    if (n == 0 || ShowMode < RelativeToMean || ShowMode > RelativeToMin)
        return 0;
    const auto first = Values.begin();
    const auto last = Values.begin() + n;
    switch (ShowMode)
    {
    case RelativeToMean:
    {
        double sum = 0;
        for (auto it = first; it != last; ++it)
            sum += *it;
        // Example: PointCount 3 with values 2, 4 and 9 gives a reference of 5, so Value(2) is 4.
        return sum / n;
    }
    case RelativeToMax:
        return *std::max_element(first, last);
    // RelativeToMin. The range holds at least one point here because n == 0 returned above.
    default:
        return *std::min_element(first, last);
    }
}

double TMPDataSet::Value(int i) const { return RawValue(i) - Reference(); }

void TMPDataSet::ScaleValues(double f)
{
    // Only the points in use are scaled; values stored beyond PointCount keep what they were set
    // to.
    const int n = std::clamp(PointCount, 0, kMaxPoints);
    for (int i = 0; i < n; ++i)
        Values[static_cast<size_t>(i)] *= f;
    for (double& level : Levels)
        level *= f;
    DropPicture();
}

std::string TMPDataSet::FormatValue(double x, char decimalSeparator)
{
    // Example: 1234.56 becomes "1235"; values of 1000 and below, and every negative value, take
    // the decimal path.
    if (x > 1000)
        return FixedText(std::nearbyint(x), 0);
    std::string s = FixedText(x, 3);
    const size_t point = s.find('.');
    if (point != std::string::npos)
    {
        size_t end = s.size();
        // Trailing zeros are cut back towards the point: "2.500" becomes "2.5", and for "3.000"
        // the point itself goes too, leaving "3".
        while (end > point + 1 && s[end - 1] == '0')
            --end;
        if (end == point + 1)
            end = point;
        s.erase(end);
        // The point is still in the text only when some decimals remain, so the separator is
        // swapped only then.
        if (point < s.size())
            s[point] = decimalSeparator;
    }
    // A negative value that rounds to zero at three decimals reads "-0" after trimming; it is
    // shown as "0".
    if (s == "-0")
        s = "0";
    return s;
}

} // namespace vurodor
