// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/TextTable.h"

#include "text/Texte.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace vurodor
{
namespace
{

// These are the rows whose French cell holds the placeholder "fr" instead of a translation.
const std::set<int> kFrenchGaps = {132, 181, 277, 309, 310, 311, 312, 313, 314};
const std::set<int> kSpanishGaps = {132, 181, 240, 277, 309, 310, 311, 312, 313, 314};
// These rows are expected to be empty in the French and Spanish columns.
const std::set<int> kEmptyRows = {120, 121, 122, 123, 124, 125, 140};

int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    // The search resumes one character after each hit, so overlapping matches count. For example,
    // Count("aaa", "aa") is 2.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// An empty text counts as not ending in a blank.
bool EndsWithBlank(const std::string& s) { return !s.empty() && s.back() == ' '; }

struct Column
{
    int language;
    const char* placeholder;
    const std::set<int>* gaps;
};

const Column kColumns[] = {{French, "fr", &kFrenchGaps}, {Spanish, "es", &kSpanishGaps}};

// The gap test comes before the empty-row test. A row in both sets would need the placeholder, not
// "".
TEST(TextTable, TranslatedExceptTheKnownGaps)
{
    for (const Column& col : kColumns)
    {
        for (int id = 0; id < kTextCount; ++id)
        {
            const std::string cell = kTextTable[id].cell[col.language];
            if (col.gaps->count(id))
                EXPECT_EQ(cell, col.placeholder) << "row " << id;
            else if (kEmptyRows.count(id))
                EXPECT_EQ(cell, "") << "row " << id << " " << col.placeholder;
            else
            {
                EXPECT_NE(cell, "") << "row " << id << " " << col.placeholder;
                // Outside the gaps, no cell may be a bare placeholder of any language. This
                // catches one left in the wrong column.
                EXPECT_NE(cell, "fr") << "row " << id;
                EXPECT_NE(cell, "es") << "row " << id;
                EXPECT_NE(cell, "it") << "row " << id;
            }
        }
    }
}

TEST(TextTable, EmptyRowsAreEmptyInGermanAndEnglish)
{
    std::set<int> rows = kEmptyRows;
    // Row 132 is a gap in the French and Spanish columns but must still be empty in German and
    // English.
    rows.insert(132);
    for (int id : rows)
    {
        EXPECT_STREQ(kTextTable[id].cell[German], "") << id;
        EXPECT_STREQ(kTextTable[id].cell[English], "") << id;
    }
}

// Callers substitute "%0", and some texts carry quotes or a trailing blank that the layout
// relies on; a translation must keep them where the English text has them.
TEST(TextTable, TranslationsKeepTheEnglishMarkers)
{
    for (const Column& col : kColumns)
    {
        for (int id = 0; id < kTextCount; ++id)
        {
            // A gap holds only the placeholder, which carries none of the English markers.
            if (col.gaps->count(id))
                continue;
            const std::string en = kTextTable[id].cell[English];
            const std::string cell = kTextTable[id].cell[col.language];
            // Only the counts are compared, so the markers may move within a translated sentence.
            EXPECT_EQ(Count(cell, "%0"), Count(en, "%0")) << "row " << id << ": " << cell;
            EXPECT_EQ(Count(cell, "\""), Count(en, "\"")) << "row " << id << ": " << cell;
            EXPECT_EQ(EndsWithBlank(cell), EndsWithBlank(en)) << "row " << id << ": " << cell;
        }
    }
}

} // namespace
} // namespace vurodor
