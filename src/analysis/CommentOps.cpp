// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/CommentOps.h"

#include "core/CommentText.h"

#include <cstdlib>

namespace vurodor
{

namespace
{

void ForgetLabel(TKommentar& c)
{
    // All four sides are set to -1, the state AddComment leaves a label in before it is drawn.
    c.HitLeft = -1;
    c.HitTop = -1;
    c.HitRight = -1;
    c.HitBottom = -1;
}

} // namespace

void AddComment(TAufzeichnung& rec, const std::string& text, int32_t sampleIndex)
{
    TKommentar c;
    c.Text = text;
    c.SampleIndex = sampleIndex; // the label's place stays -1 until it is drawn
    rec.Comments.push_back(std::move(c));
}

CommentAtSample FindCommentAt(const TAufzeichnung& rec, int32_t sampleIndex)
{
    CommentAtSample found;
    for (size_t i = 0; i < rec.Comments.size(); ++i)
    {
        if (rec.Comments[i].SampleIndex != sampleIndex)
            continue;
        // The texts of several entries at one sample are joined without a separator. Position ends
        // at the last matching entry, which may be an emptied one.
        found.Text += rec.Comments[i].Text;
        found.Position = static_cast<int>(i);
    }
    return found;
}

void SetCommentLines(TAufzeichnung& rec, int32_t sampleIndex, const std::vector<std::string>& lines)
{
    const std::string text = EncodeCommentLines(lines);
    const int k = FindCommentAt(rec, sampleIndex).Position;
    // Only the entry at Position gets the text. Other entries at the same sample keep theirs.
    if (k < 0)
        AddComment(rec, text, sampleIndex);
    else
        rec.Comments[static_cast<size_t>(k)].Text = text;
    rec.Modified = true;
}

int NearestComment(const TAufzeichnung& rec, int32_t sampleIndex)
{
    int nearest = -1;
    int64_t best = 0;
    for (size_t i = 0; i < rec.Comments.size(); ++i)
    {
        // The distance is taken in 64 bits, so -1 against INT32_MAX cannot overflow. The strict <
        // keeps the first entry on ties.
        const int64_t d = std::llabs(int64_t(rec.Comments[i].SampleIndex) - sampleIndex);
        if (nearest < 0 || d < best)
        {
            nearest = static_cast<int>(i);
            best = d;
        }
    }
    return nearest;
}

bool DeleteCommentsAt(TAufzeichnung& rec, int32_t sampleIndex)
{
    bool any = false;
    for (TKommentar& c : rec.Comments)
    {
        if (c.SampleIndex != sampleIndex)
            continue;
        // This is tested before the clear, so an entry that is already empty does not count. The
        // entry keeps its sample, so FindCommentAt can still find and revive it.
        any = any || !c.Text.empty();
        c.Text.clear();
    }
    if (any)
        rec.Modified = true;
    return any;
}

int CountCommentsInRange(const TAufzeichnung& rec, int32_t from, int32_t to)
{
    int count = 0;
    for (const TKommentar& c : rec.Comments)
        if (c.SampleIndex >= from && c.SampleIndex <= to && !c.Text.empty())
            ++count;
    return count;
}

bool DeleteCommentsInRange(TAufzeichnung& rec, int32_t from, int32_t to)
{
    bool any = false;
    for (TKommentar& c : rec.Comments)
    {
        if (c.SampleIndex < from || c.SampleIndex > to)
            continue;
        any = any || !c.Text.empty();
        // Unlike in DeleteCommentsAt, the entry loses its sample too. When -1 lies within
        // from..to, such entries match again, but being empty they set nothing.
        c.SampleIndex = -1;
        c.Text.clear();
        ForgetLabel(c);
    }
    if (any)
        rec.Modified = true;
    return any;
}

} // namespace vurodor
