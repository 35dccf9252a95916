// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/ShortDateTime.h"
#include "core/TAufzeichnung.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vurodor
{

// Correcting the meter's clock afterwards: the user writes the true date and time into a comment
// at a sample whose moment is known, and the whole time axis moves so that this sample gets it.

// The text of a comment that may carry a date-time: for "C" the rest as it stands (not split into
// comma-text items), for "c" the rest decoded from hexadecimal; nothing for any other comment,
// including a deleted (empty) one.
std::optional<std::string> ClockCandidate(const std::string& commentText);

// The comment that sets the clock and what it says.
struct ClockComment
{
    size_t CommentIndex = 0; // in the recording's Comments
    int32_t SampleIndex = 0;
    double DateTime = 0; // the true date and time of that sample
};

// The first comment in list order whose candidate reads as a date-time in the given short
// formats and whose sample lies on the time axis; later ones do not count.
std::optional<ClockComment> FindClockComment(const TAufzeichnung& rec,
                                             const ShortDateTimeFormat& format);

// What a clock correction did.
struct ClockOutcome
{
    bool Shifted = false; // false: no comment carries a readable date-time; nothing changed
    ClockComment Comment; // when shifted: the comment used
    double Delta = 0;     // when shifted: days added to every time stamp (may be negative)
};

// Finds the clock comment and adds the difference between its date-time and its sample's time
// stamp to every time stamp, and marks the recording changed, so that closing it asks before the
// correction is lost. When nothing is found, nothing changes and the caller shows
// ClockCommentMissingText.
ClockOutcome ApplyClockCorrection(TAufzeichnung& rec, const ShortDateTimeFormat& format);

// The message for a recording without such a comment; it names the formats to use. (Only in
// German, as it always was.)
std::string ClockCommentMissingText(const ShortDateTimeFormat& format);

} // namespace vurodor
