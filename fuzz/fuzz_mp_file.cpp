// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the multi-point reader, as the text of a .9PM, a .4PM and a .6PM file
// and once through LoadFile from a file on disk. A VError is an expected answer to a bad file; a
// crash, a sanitizer report, any other exception or a result that contradicts itself is a finding.

#include "FuzzCheck.h"
#include "FuzzTempFile.h"
#include "core/VError.h"
#include "multipoint/MPFile.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace
{

using namespace vurodor;
using fuzz::Check;

std::string InputPath() { return fuzz::FuzzTempFile::Instance().Folder() + "/input.9PM"; }

struct Reading
{
    MPDataSets sets;
    std::string error;
};

Reading Read(const std::string& text, const char* extension)
{
    Reading r;
    try
    {
        // The name of the file on disk below, so that both readings give the same message.
        ReadMPText(text, extension, r.sets, InputPath());
    }
    catch (const VError& e)
    {
        r.error = e.what();
    }
    return r;
}

void CheckSets(const Reading& r, int points)
{
    for (const auto& set : r.sets)
        Check(set != nullptr, "a data set is missing");
    if (r.error.empty() && !r.sets.empty())
    {
        Check(points >= 1 && points <= TMPDataSet::kMaxPoints, "a point count outside 1..10");
        for (const auto& set : r.sets)
            Check(set->PointCount == points, "data sets of one file differ in their point count");
    }
    // The data sets with the unit of the first one come first (once the file has been read; a
    // file that fails half-way keeps its data sets in column order).
    bool otherUnitSeen = false;
    for (const auto& set : r.sets)
    {
        if (!r.error.empty())
            break;
        const bool firstUnit = set->UnitCode == r.sets[0]->UnitCode;
        Check(!(firstUnit && otherUnitSeen), "a data set of the first unit after one of another");
        otherUnitSeen = otherUnitSeen || !firstUnit;
    }
    for (const auto& set : r.sets)
    {
        for (int i = 0; i < TMPDataSet::kMaxPoints; ++i)
            Check(std::isfinite(set->RawValue(i)), "a point value that is not finite");
        Check(std::isfinite(set->Level1()) && std::isfinite(set->Level2()) &&
                  std::isfinite(set->Level3()),
              "a guidance level that is not finite");
        Check(!set->Name.empty() && set->Name.back() == ']', "a name without its unit");
    }
}

// The window shows every value in every mode; none of that may fail.
void ShowEveryMode(const MPDataSets& sets)
{
    for (const auto& set : sets)
    {
        for (int mode = 0; mode <= 3; ++mode)
        {
            set->SetMode(mode);
            for (int i = 0; i < set->PointCount; ++i)
            {
                const double v = set->Value(i);
                Check(!std::isnan(v), "a shown value that is not a number");
                Check(!TMPDataSet::FormatValue(v, ',').empty(), "an empty value text");
            }
        }
        set->SetMode(0);
    }
}

bool SameSets(const MPDataSets& a, const MPDataSets& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t k = 0; k < a.size(); ++k)
    {
        if (a[k]->Name != b[k]->Name || a[k]->UnitCode != b[k]->UnitCode)
            return false;
        for (int i = 0; i < TMPDataSet::kMaxPoints; ++i)
            if (a[k]->RawValue(i) != b[k]->RawValue(i))
                return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    const Reading nine = Read(text, ".9PM");
    int points = 0;
    if (!nine.sets.empty())
        points = nine.sets[0]->PointCount;
    CheckSets(nine, points);
    ShowEveryMode(nine.sets);

    // The extension decides only the point count of .4PM and .6PM files.
    const Reading four = Read(text, ".4PM");
    const Reading six = Read(text, ".6PM");
    CheckSets(four, 4);
    CheckSets(six, 6);
    Check(four.error == nine.error && six.error == nine.error,
          "the extension changed whether the file reads");
    Check(SameSets(four.sets, nine.sets) && SameSets(six.sets, nine.sets),
          "the extension changed the data sets");

    // From disk, as the window opens it: the same answer.
    fuzz::FuzzTempFile::Instance().AddSideFile("input.9PM", text);
    Reading loaded;
    try
    {
        Check(LoadFile(InputPath(), loaded.sets), "a .9PM file was not taken");
    }
    catch (const VError& e)
    {
        loaded.error = e.what();
    }
    Check(loaded.error == nine.error, "reading from disk failed differently");
    Check(SameSets(loaded.sets, nine.sets), "reading from disk gave other data sets");
    return 0;
}
