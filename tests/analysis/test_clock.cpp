// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/ClockCorrection.h"
#include "core/DateTime.h"

#include <gtest/gtest.h>

using namespace vurodor;

namespace
{

// Format fills in English month names and a PivotYear of 2025, so each case below changes only the
// date and time patterns and the half-day texts; with this pivot the cases expect "21" to read as
// 2021 and "99" as 1999.
ShortDateTimeFormat Format(const char* date, const char* time, const char* am = "AM",
                           const char* pm = "PM")
{
    ShortDateTimeFormat f;
    f.DatePattern = date;
    f.TimePattern = time;
    f.ShortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    f.LongMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                        "July",    "August",   "September", "October", "November", "December"};
    f.AmText = am;
    f.PmText = pm;
    f.PivotYear = 2025;
    return f;
}

// Most tests here use this pattern set, and the message for a missing clock comment quotes its two
// patterns word for word.
const ShortDateTimeFormat kGerman = Format("dd.MM.yy", "HH:mm");

// Hex writes each byte as two uppercase hex digits, high nibble first, so "c" + Hex(text) builds
// the comment form the tests attribute to the comment dialog; for example, the byte 0x0D becomes
// "0D".
std::string Hex(const std::string& s)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    // Iterating as unsigned char keeps bytes above 127, such as UTF-8 letters, in 0..255, so c >>
    // 4 and c & 15 both index the 16-entry table.
    for (unsigned char c : s)
    {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// 100 samples a minute apart from 2021-03-24 01:00, the meter an hour slow.
TAufzeichnung Night()
{
    TAufzeichnung rec;
    // i / 1440.0 is one minute in days, so sample 10 is stamped 01:10 and sample 99 is stamped
    // 01:39.
    for (int i = 0; i < 100; ++i)
        rec.Times.push_back(EncodeDateTime(2021, 3, 24, 1, 0) + i / 1440.0);
    return rec;
}

// Comments are appended in call order, so the position in rec.Comments is the order of the
// AddComment calls.
void AddComment(TAufzeichnung& rec, const std::string& text, int32_t sample)
{
    TKommentar c;
    c.Text = text;
    c.SampleIndex = sample;
    rec.Comments.push_back(c);
}

} // namespace

// Each case must read to within 0.1 ms of its expected value; together they cover short and long
// years, missing leading zeros, milliseconds, surrounding whitespace and line breaks, 12-hour
// clocks with their half-day text before or after the time, and months given by short name, long
// name in any case, or number.
TEST(ShortDateTime, ReadsWhatUsersTypeInTheirLocale)
{
    struct Case
    {
        const char* what;
        ShortDateTimeFormat format;
        const char* text;
        double expected;
    };
    const double t = EncodeDateTime(2021, 3, 24, 14, 5);
    const Case cases[] = {
        {"German as shown", kGerman, "24.03.21 14:05", t},
        {"four-digit year, seconds", kGerman, "24.03.2021 14:05:00", t},
        {"single digits", kGerman, "24.3.21 14:5", t},
        {"milliseconds", kGerman, "24.03.2021 14:05:00.250", t + 250 / kMsPerDay},
        {"line break of a dialog comment", kGerman, " 24.03.2021 14:05\r\n", t},
        {"two-digit year near the pivot", kGerman, "24.03.99 14:05",
         EncodeDateTime(1999, 3, 24, 14, 5)},
        {"US order with PM", Format("M/d/yy", "h:mm AP"), "3/24/21 2:05 PM", t},
        {"US midnight", Format("M/d/yy", "h:mm AP"), "3/24/21 12:05 am",
         EncodeDateTime(2021, 3, 24, 0, 5)},
        {"AM/PM text with dots", Format("d/M/yy", "H:mm", "a. m.", "p. m."), "24/3/21 2:05 p.m.",
         t},
        {"half of the day first", Format("yy. M. d.", "AP h:mm"), "21. 3. 24. PM 2:05", t},
        {"year first, dotted", Format("yyyy. MM. dd.", "H:mm"), "2021. 03. 24. 14:05", t},
        {"ISO order", Format("yyyy-MM-dd", "HH:mm"), "2021-03-24 14:05", t},
        {"month by name", Format("d MMM yyyy", "HH:mm:ss"), "24 Mar 2021 14:05:00", t},
        {"month by long name", Format("d MMM yyyy", "HH:mm:ss"), "24 march 2021 14:05", t},
        {"month by number where names are used", Format("d MMM yyyy", "HH:mm:ss"),
         "24 3 2021 14:05", t},
        {"dotted time separator", Format("dd.MM.yyyy", "H.mm"), "24.03.2021 14.05", t},
    };
    for (const Case& c : cases)
    {
        const std::optional<double> v = ReadShortDateTime(c.text, c.format);
        ASSERT_TRUE(v.has_value()) << c.what;
        EXPECT_NEAR(*v, c.expected, 0.1 / kMsPerDay) << c.what;
    }
}

// Any text that is more or less than one full date and time is refused: a missing part, trailing
// or leading words, an impossible day, month, hour or minute, surplus digits, and a "T" or no
// separator at all.
TEST(ShortDateTime, RefusesTextThatIsNotJustADateTime)
{
    for (const char* text :
         {"", "Licht an", "24.03.2021", "14:05", "24.03.2021 14:05 Licht an", "24.03.2021 14",
          "24.03.2021 14:05:", "31.02.2021 14:05", "24.13.2021 14:05", "24.03.2021 24:00",
          "24.03.2021 14:60", "24.03.20211 14:05", "24.03.2021 114:05", "24.03.2021T14:05",
          "24032021 14:05", "Tür 24.03.2021 14:05"})
        EXPECT_FALSE(ReadShortDateTime(text, kGerman)) << text;
    // A 12-hour clock knows no hour 0 or 13.
    EXPECT_FALSE(ReadShortDateTime("3/24/21 13:05 PM", Format("M/d/yy", "h:mm AP")));
    EXPECT_FALSE(ReadShortDateTime("3/24/21 0:05 AM", Format("M/d/yy", "h:mm AP")));
}

// The first comment in list order whose candidate text reads as a date sets the shift to its time
// minus the stamp of its sample: sample 10 is stamped 01:10 and the comment says 02:10, so every
// stamp moves by 1/24 day; the entry at sample 20 comes later and is ignored.
TEST(ClockCorrection, FirstReadableDateTimeCommentMovesTheWholeAxis)
{
    TAufzeichnung rec = Night();
    const std::vector<double> before = rec.Times;
    AddComment(rec, "Tür auf", 3);                        // foreign text: no candidate
    AddComment(rec, "CLicht aus", 5);                     // a comma text that is no date
    AddComment(rec, "c" + Hex("24.03.21 02:10\r\n"), 10); // written by the comment dialog
    AddComment(rec, "C24.03.21 05:00", 20);               // later: does not count
    // Modified is cleared first so the assertion below shows that the correction itself sets it.
    rec.Modified = false;

    const ClockOutcome o = ApplyClockCorrection(rec, kGerman);
    ASSERT_TRUE(o.Shifted);
    // CommentIndex counts every entry in the list, including the two before it that gave no date.
    EXPECT_EQ(o.Comment.CommentIndex, 2u);
    EXPECT_EQ(o.Comment.SampleIndex, 10);
    EXPECT_DOUBLE_EQ(o.Comment.DateTime, EncodeDateTime(2021, 3, 24, 2, 10));
    EXPECT_NEAR(o.Delta, 1 / 24.0, 1e-9);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR(rec.Times[i] - before[i], 1 / 24.0, 1e-9) << i;
    EXPECT_NEAR(rec.Times[10], EncodeDateTime(2021, 3, 24, 2, 10), 1e-9);
    // Changed: closing the file must ask before the correction is lost.
    EXPECT_TRUE(rec.Modified);
}

TEST(ClockCorrection, CommaTextCommentIsReadWhole)
{
    TAufzeichnung rec = Night();
    // The comment reads 00:50 while sample 10 is stamped 01:10, so the delta is -20/1440 day, and
    // sample 0 moves from 01:00 to 00:40.
    AddComment(rec, "C24.03.21 00:50", 10); // the meter ran ahead: a negative shift
    const ClockOutcome o = ApplyClockCorrection(rec, kGerman);
    ASSERT_TRUE(o.Shifted);
    EXPECT_NEAR(o.Delta, -20 / 1440.0, 1e-9); // sample 10 was stamped 01:10
    EXPECT_NEAR(rec.Times[0], EncodeDateTime(2021, 3, 24, 0, 40), 1e-9);
}

// Each comment fails for a different reason, so nothing is shifted, the times stay bit-identical
// and Modified stays false; the message quotes the format's date and time patterns.
TEST(ClockCorrection, WithoutAUsableCommentNothingChanges)
{
    TAufzeichnung rec = Night();
    AddComment(rec, "", 10);                    // deleted
    AddComment(rec, "24.03.21 02:10", 11);      // foreign text, even though it reads
    AddComment(rec, "C24.03.21 02:10", -1);     // deleted in view
    AddComment(rec, "C24.03.21 02:10", 100);    // beyond the axis
    AddComment(rec, "c" + Hex("Licht an"), 12); // no date
    const std::vector<double> before = rec.Times;
    rec.Modified = false;
    const ClockOutcome o = ApplyClockCorrection(rec, kGerman);
    EXPECT_FALSE(o.Shifted);
    EXPECT_EQ(rec.Times, before);
    EXPECT_FALSE(rec.Modified);
    EXPECT_EQ(ClockCommentMissingText(kGerman),
              "Bitte Datum/Uhrzeit im Format dd.MM.yy HH:mm eingeben.");
}

// A leading "C" yields the rest of the text unchanged, commas included, and a leading "c" yields
// the hex-decoded bytes; other text and an empty text yield no candidate.
TEST(ClockCorrection, Candidates)
{
    EXPECT_EQ(ClockCandidate("Cerste Zeile,zweite"), "erste Zeile,zweite");
    EXPECT_EQ(ClockCandidate("c54C3BC72"), "Tür");
    EXPECT_FALSE(ClockCandidate("Tür auf"));
    EXPECT_FALSE(ClockCandidate(""));
}
