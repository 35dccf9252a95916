// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/TAufzeichnung.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vurodor
{

// Adding, editing and deleting the text comments of a recording. A deleted comment keeps its
// entry with an empty text while the recording is open; saving drops it.

// Appends a comment with that text at that sample, not yet drawn.
void AddComment(TAufzeichnung& rec, const std::string& text, int32_t sampleIndex);

// The texts of every comment at the sample, one after the other, and the position of the last of
// them (-1 for none). The comment dialog edits that entry, reviving a deleted one.
struct CommentAtSample
{
    std::string Text;
    int Position = -1;
};
CommentAtSample FindCommentAt(const TAufzeichnung& rec, int32_t sampleIndex);

// Stores the lines as this program's own comment at the sample: the entry found there gets the
// new text, or a new entry is added. Sets Modified.
void SetCommentLines(TAufzeichnung& rec, int32_t sampleIndex,
                     const std::vector<std::string>& lines);

// The comment whose sample is nearest to sampleIndex, deleted entries included; on equal
// distance the first in the list. -1 without comments.
int NearestComment(const TAufzeichnung& rec, int32_t sampleIndex);

// Empties every comment at the sample. Returns whether a comment was there to delete (a deleted
// entry is none); only then is Modified set.
bool DeleteCommentsAt(TAufzeichnung& rec, int32_t sampleIndex);

// How many comments lie from sample `from` to `to`, both included (deleted entries do not count):
// what deleting them would take away.
int CountCommentsInRange(const TAufzeichnung& rec, int32_t from, int32_t to);

// Deletes every comment from sample `from` to `to`, both included: the entry is emptied, loses
// its sample and its label's place. Returns whether a comment was there (and Modified set).
bool DeleteCommentsInRange(TAufzeichnung& rec, int32_t from, int32_t to);

} // namespace vurodor
