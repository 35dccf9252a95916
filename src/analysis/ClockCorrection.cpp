// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/ClockCorrection.h"

#include "core/CommentText.h"

namespace vurodor
{

std::optional<std::string> ClockCandidate(const std::string& commentText)
{
    if (commentText.empty())
        return std::nullopt;
    // The first letter only marks the kind of comment. It is never part of the text passed on.
    if (commentText[0] == 'C')
        return commentText.substr(1);
    if (commentText[0] == 'c')
        return HexDecode(commentText.substr(1));
    return std::nullopt;
}

std::optional<ClockComment> FindClockComment(const TAufzeichnung& rec,
                                             const ShortDateTimeFormat& format)
{
    for (size_t i = 0; i < rec.Comments.size(); ++i)
    {
        const TKommentar& c = rec.Comments[i];
        // A comment outside the time axis has no time stamp to correct, so it is skipped and the
        // search goes on.
        if (c.SampleIndex < 0 || c.SampleIndex >= rec.SampleCount())
            continue;
        const std::optional<std::string> candidate = ClockCandidate(c.Text);
        if (!candidate)
            continue;
        if (const std::optional<double> t = ReadShortDateTime(*candidate, format))
            return ClockComment{i, c.SampleIndex, *t};
    }
    return std::nullopt;
}

ClockOutcome ApplyClockCorrection(TAufzeichnung& rec, const ShortDateTimeFormat& format)
{
    ClockOutcome outcome;
    const std::optional<ClockComment> found = FindClockComment(rec, format);
    if (!found)
        return outcome;
    outcome.Shifted = true;
    outcome.Comment = *found;
    // Delta is in days. A sample stamped 0.25 whose comment reads 0.5 gives 0.25, which is six
    // hours, added to every stamp, so the spacing between samples is kept.
    outcome.Delta = found->DateTime - rec.Times[static_cast<size_t>(found->SampleIndex)];
    for (double& t : rec.Times)
        t += outcome.Delta;
    rec.Modified = true;
    return outcome;
}

std::string ClockCommentMissingText(const ShortDateTimeFormat& format)
{
    // The patterns come from the same format FindClockComment reads with, so the message asks for
    // what would be accepted.
    return "Bitte Datum/Uhrzeit im Format " + format.DatePattern + " " + format.TimePattern +
           " eingeben.";
}

} // namespace vurodor
