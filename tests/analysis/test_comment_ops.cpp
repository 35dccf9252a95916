// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/CommentOps.h"
#include "core/CommentText.h"

#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

using Lines = std::vector<std::string>;

// All 200 stamps are equal, which is enough because these tests use only sample indices; the pairs
// are appended in the order given, so an entry's index in Comments is its position in the list.
TAufzeichnung WithComments(std::initializer_list<std::pair<int32_t, const char*>> comments)
{
    TAufzeichnung rec;
    rec.Times.assign(200, 45000.0);
    for (const auto& [sample, text] : comments)
        AddComment(rec, text, sample);
    return rec;
}

// A newly added comment has HitLeft and HitBottom at -1 until it is drawn, and adding it does not
// mark the recording as modified.
TEST(CommentOps, AddedCommentIsNotYetDrawn)
{
    TAufzeichnung rec;
    AddComment(rec, "cx", 7);
    ASSERT_EQ(rec.Comments.size(), 1u);
    const TKommentar& c = rec.Comments[0];
    EXPECT_EQ(c.Text, "cx");
    EXPECT_EQ(c.SampleIndex, 7);
    EXPECT_EQ(c.HitLeft, -1);
    EXPECT_EQ(c.HitBottom, -1);
    EXPECT_FALSE(rec.Modified);
}

TEST(CommentOps, DialogLinesReplaceTheCommentOfTheirSampleOrAddOne)
{
    TAufzeichnung rec = WithComments({{10, "Cerste Zeile,zweite"}, {20, "Fenster auf"}});

    // Editing a comma-text comment gives this program's comment with the same lines.
    const CommentAtSample at10 = FindCommentAt(rec, 10);
    EXPECT_EQ(at10.Position, 0);
    const Lines lines = CommentLines(at10.Text);
    // A comma-text comment is split at both the space and the comma, giving three lines.
    EXPECT_EQ(lines, (Lines{"erste", "Zeile", "zweite"}));
    SetCommentLines(rec, 10, lines);
    // The rewritten entry holds the EncodeCommentLines form, and CommentLines reads the same three
    // lines back from it.
    EXPECT_EQ(rec.Comments[0].Text, EncodeCommentLines(lines));
    EXPECT_EQ(CommentLines(rec.Comments[0].Text), lines);
    EXPECT_TRUE(rec.Modified);

    // A sample without a comment gets a new entry at the end.
    SetCommentLines(rec, 30, {"T\xC3\xBCr"});
    ASSERT_EQ(rec.Comments.size(), 3u);
    // The new text is "c" followed by the hex of the UTF-8 bytes, ending in 0D0A for the line
    // break.
    EXPECT_EQ(rec.Comments[2].Text, "c54C3BC720D0A");
    EXPECT_EQ(rec.Comments[2].SampleIndex, 30);

    // A deleted entry is revived instead of adding another.
    ASSERT_TRUE(DeleteCommentsAt(rec, 30));
    SetCommentLines(rec, 30, {"neu"});
    ASSERT_EQ(rec.Comments.size(), 3u);
    EXPECT_EQ(CommentLines(rec.Comments[2].Text), Lines{"neu"});
}

// Distance is measured between sample indices, and the deleted entry at 10 and the foreign text at
// 30 still count; cursor 20 is 10 away from both samples 10 and 30 and gets index 1, the earlier
// entry, and cursor 60 ties samples 50 and 70 and gets index 0. An empty recording gives -1.
TEST(CommentOps, NearestCommentCountsDeletedEntriesAndPrefersTheFirstOnATie)
{
    const TAufzeichnung rec = WithComments({{50, "Ca"}, {10, ""}, {30, "Tür auf"}, {70, "Cb"}});
    const struct
    {
        int32_t cursor;
        int nearest;
    } cases[] = {{0, 1}, {12, 1}, {20, 1}, {40, 0}, {60, 0}, {61, 3}, {500, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(NearestComment(rec, c.cursor), c.nearest) << c.cursor;
    EXPECT_EQ(NearestComment(TAufzeichnung(), 5), -1);
}

// Every entry at the sample has its text emptied while keeping its SampleIndex; the call returns
// true and sets Modified only when some text actually changed.
TEST(CommentOps, DeletingAtASampleEmptiesItsCommentsAndKeepsTheEntries)
{
    TAufzeichnung rec = WithComments({{5, "Ca"}, {6, "Cb"}, {5, "x"}});
    EXPECT_TRUE(DeleteCommentsAt(rec, 5));
    EXPECT_TRUE(rec.Modified);
    ASSERT_EQ(rec.Comments.size(), 3u);
    EXPECT_EQ(rec.Comments[0].Text, "");
    EXPECT_EQ(rec.Comments[1].Text, "Cb");
    EXPECT_EQ(rec.Comments[2].Text, "");
    EXPECT_EQ(rec.Comments[0].SampleIndex, 5);

    // Nothing left there, or nothing ever there: no change to report.
    rec.Modified = false;
    EXPECT_FALSE(DeleteCommentsAt(rec, 5));
    EXPECT_FALSE(DeleteCommentsAt(rec, 99));
    EXPECT_FALSE(rec.Modified);
}

// The bounds 10 and 80 are inclusive: entries inside, foreign text included, get an empty text,
// SampleIndex -1 and HitLeft -1, while entries outside keep their index, text and HitLeft.
TEST(CommentOps, DeletingInAZoomedViewLeavesTheCommentsOutside)
{
    TAufzeichnung rec =
        WithComments({{9, "Cbefore"}, {10, "Cfirst"}, {55, "Tür"}, {80, "Clast"}, {81, "Cafter"}});
    rec.Comments[0].HitLeft = 3;
    rec.Comments[1].HitLeft = 4;
    EXPECT_TRUE(DeleteCommentsInRange(rec, 10, 80));
    EXPECT_TRUE(rec.Modified);
    const std::pair<int32_t, std::string> expected[] = {
        {9, "Cbefore"}, {-1, ""}, {-1, ""}, {-1, ""}, {81, "Cafter"}};
    for (size_t i = 0; i < rec.Comments.size(); ++i)
    {
        EXPECT_EQ(rec.Comments[i].SampleIndex, expected[i].first) << i;
        EXPECT_EQ(rec.Comments[i].Text, expected[i].second) << i;
    }
    EXPECT_EQ(rec.Comments[0].HitLeft, 3);
    EXPECT_EQ(rec.Comments[1].HitLeft, -1);

    rec.Modified = false;
    EXPECT_FALSE(DeleteCommentsInRange(rec, 10, 80));
    EXPECT_FALSE(rec.Modified);
}

} // namespace
} // namespace vurodor
