#pragma once

#include <string>

namespace vurodor
{

// A coordinate as GPS receivers write it, with "." or "," as the decimal separator: blanks and
// control characters around it are dropped, every character other than a digit or "-" counts as
// a separator, and a text that is no number then ("+8.5", "1.2.3") gives 0.
double ParseCoordinate(const std::string& text);

// A GPX time such as 2013-06-01T14:22:05Z as a date-time value. Only year, month, day, hour,
// minute and second are read; fractions of a second and any zone offset are ignored, and no zone
// is applied, so the value stays in the receiver's clock. An empty text gives 0. Throws VError
// "XMLDateToDateTime: <why>\r\n<the text with every non-digit made a comma>" when the text does
// not hold six numbers that make a valid date and time.
double XMLDateToDateTime(const std::string& text);

} // namespace vurodor
