// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <climits>
#include <string>
#include <string_view>

namespace vurodor
{

// A coordinate as GPS receivers and apps write it: blanks and control characters around it are
// dropped; then an optional sign, digits with at most one decimal separator ("." or ","), and an
// optional exponent ("4.79e1", "2.68E-05"). Throws VError for any other text (empty, "1.2.3",
// "47°30'") and for a number too large to be held: a coordinate that is not a number must not put
// the track anywhere.
double ParseCoordinate(const std::string& text);

// A GPX time such as 2013-06-01T14:22:05Z or 2013-06-01T14:22:05.250+02:00 as a date-time value.
// Year, month, day, hour, minute and second are read, and a fraction of the second written right
// after it ("." or ",") to the nearest millisecond, since loggers write several points a second.
// A zone offset is ignored and no zone is applied, so the value stays in the receiver's clock. An
// empty text gives 0. Throws VError "XMLDateToDateTime: <why>\r\n<the text with every non-digit
// made a comma>" when the text does not hold six numbers that make a valid date and time.
double XMLDateToDateTime(const std::string& text);

// A zone designator that a time text does not carry.
constexpr int kNoZone = INT_MIN;

// The text of a GPX "time" element read as XMLDateToDateTime reads it, after the blanks and line
// breaks around it are dropped (xsd:dateTime collapses them: an editor that indents the time
// writes a valid file). zone receives the designator's offset east of UTC in seconds ("Z" 0,
// "+01:00" 3600), kNoZone without one; the value itself stays in the receiver's clock. Throws
// VError with only the reason; the caller names the file and the point.
double ReadGpxTime(std::string_view text, int& zone);

} // namespace vurodor
