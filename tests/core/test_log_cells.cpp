// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DateTime.h"
#include "core/LogCells.h"
#include "core/LogLineReader.h"
#include "core/VError.h"
#include "test_log_files.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace vurodor
{
namespace
{

namespace fs = std::filesystem;
using Cells = std::vector<std::string>;

// One row of the split table: the name is streamed into the failure message so that a failing row
// can be found, the line is the input, and the cells are the expected result in order.
struct SplitCase
{
    const char* name;
    std::string line;
    Cells cells;
};

// A semicolon, a blank or a control character ends a cell. Blanks around a cell are dropped, and a
// run of blanks gives no empty cell. Blanks between two semicolons still give one empty cell. A
// semicolon at either end adds an empty cell on that side. Inside quotes, blanks and semicolons
// are kept, and a doubled quote reads as one. A closing quote also ends the cell.
const SplitCase kSplitCases[] = {
    {"semicolons", "a;b;c", {"a", "b", "c"}},
    {"empty line", "", {}},
    {"blanks only", "   ", {}},
    {"two semicolons give an empty cell", "a;;b", {"a", "", "b"}},
    {"blanks between semicolons give an empty cell", "a;  ;b", {"a", "", "b"}},
    {"semicolon at the end gives an empty last cell", "a;", {"a", ""}},
    {"semicolon alone", ";", {"", ""}},
    {"semicolon first", ";a", {"", "a"}},
    {"blank splits like a semicolon",
     "01.02.2021 10:11:12,345;1,5",
     {"01.02.2021", "10:11:12,345", "1,5"}},
    {"blanks around cells are skipped", "  a ;\tb  ", {"a", "b"}},
    {"control characters split",
     "a\tb\x01"
     "c",
     {"a", "b", "c"}},
    {"unit after a value", "12 \xC2\xB5T;", {"12", "\xC2\xB5T", ""}},
    {"quoted cell keeps blanks and semicolons", "\"x y;z\";w", {"x y;z", "w"}},
    {"doubled quote stands for one", "\"say \"\"hi\"\"\";b", {"say \"hi\"", "b"}},
    {"empty quoted cell", "\"\";b", {"", "b"}},
    {"unterminated quote runs to the end", "a;\"open end", {"a", "open end"}},
    {"text right after a closing quote is a cell of its own", "\"ab\"cd;e", {"ab", "cd", "e"}},
    {"writer's header",
     "BbEr Date;\"B 1\";\"b\";\"E\";User",
     {"BbEr", "Date", "B 1", "b", "E", "User"}},
};

TEST(SplitLogCells, SplitsAsTheLogFormatSays)
{
    // Every row is checked even after a failure, because EXPECT_EQ does not stop the loop.
    for (const SplitCase& c : kSplitCases)
        EXPECT_EQ(SplitLogCells(c.line), c.cells) << c.name;
}

// Views into the line, and into the scratch text for cells whose doubled quotes were made single;
// several of those in one line must not move each other.
TEST(SplitLogCells, ViewsStayValidForSeveralUnquotedCells)
{
    // Both calls share these two buffers, the way a reader of many lines would reuse them.
    std::vector<std::string_view> views;
    std::string scratch;
    // This first call leaves the views and the scratch text filled. The second call must replace
    // them, not append to them, because exactly four cells are expected.
    SplitLogCells("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa;b;c;d;e;f", views, scratch);
    // Three of the four cells contain doubled quotes, so three unquoted texts go into the scratch
    // text. If writing a later one moved an earlier one, its view would no longer match. For
    // example, the quoted cell of four quotes holds one doubled quote, which reads as a single
    // quote.
    SplitLogCells("\"a\"\"b\";\"c\"\"\"\"d\";e;\"\"\"\"", views, scratch);
    EXPECT_EQ(Cells(views.begin(), views.end()), (Cells{"a\"b", "c\"\"d", "e", "\""}));
}

// One cell and the number ParseLogValue must read from it.
struct ValueCase
{
    std::string cell;
    double value;
};

TEST(ParseLogValue, ReadsDecimalCommaOrPointAndDropsOtherCharacters)
{
    // Only digits, one leading minus and one decimal comma or point count. Everything else is
    // dropped before the number is read. If what remains is no number, the result is 0. For
    // example, "ab-4x,5" keeps "-4,5" and reads -4.5, while "1-2" keeps a minus in the middle and
    // reads 0.
    const ValueCase cases[] = {
        {"1,5", 1.5},     {"-0,25", -0.25}, {"1.5", 1.5}, {"12", 12},   {"0,000", 0},
        {"1000,0", 1000}, {",5", 0.5},      {"3,", 3},    {"12nT", 12}, {"ab-4x,5", -4.5},
        {"1e5", 15},                        // the exponent letter is dropped like any other letter
        {"1 234", 1234},                    // a blank is not a digit
        {"1,2.3", 0},                       // two points
        {"", 0},          {"\xC2\xB5T", 0}, // nothing remains
        {"-", 0},         {".", 0},         {"1-2", 0},   {"--1", 0},   {"+5", 5}, // "+" is dropped
    };
    for (const ValueCase& c : cases)
        EXPECT_DOUBLE_EQ(ParseLogValue(c.cell), c.value) << c.cell;
}

TEST(ParseLogValue, ACellLongerThan255CharactersReadsAsZero)
{
    // The limit counts the whole cell, including the blanks that are dropped later. 254 blanks
    // plus "7" is 255 characters and still reads 7.
    EXPECT_DOUBLE_EQ(ParseLogValue(std::string(254, ' ') + "7"), 7);
    // At 256 characters the same digit reads 0.
    EXPECT_DOUBLE_EQ(ParseLogValue(std::string(255, ' ') + "7"), 0);
}

TEST(ParseLogDateTime, TakesFieldsAtFixedPositionsToTheTenth)
{
    struct Case
    {
        std::string date;
        std::string time;
        double expected;
    };
    // The date is read as dd.mm.yyyy and the time as hh:mm:ss followed by one tenths digit. For
    // example, "12,345" keeps only the 3, so it gives 300 ms. The unused time arguments of
    // EncodeDateTime give midnight.
    const Case cases[] = {
        {"01.02.2021", "10:11:12,345", EncodeDateTime(2021, 2, 1, 10, 11, 12, 300)},
        {"01.02.2021", "10:11:12,3", EncodeDateTime(2021, 2, 1, 10, 11, 12, 300)},
        {"29.02.2020", "23:59:59,9", EncodeDateTime(2020, 2, 29, 23, 59, 59, 900)},
        {"31.12.1999", "00:00:00,0", EncodeDateTime(1999, 12, 31)},
        // Only the positions count, not the separators.
        {"01/02/2021", "10-11-12.5", EncodeDateTime(2021, 2, 1, 10, 11, 12, 500)},
        // Characters beyond the year are ignored.
        {"01.02.2021x", "10:11:12,0", EncodeDateTime(2021, 2, 1, 10, 11, 12)},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ParseLogDateTime(c.date, c.time), c.expected) << c.date << ' ' << c.time;
}

TEST(ParseLogDateTime, BadDigitsAndImpossibleDatesAreErrors)
{
    // Each row either puts a non-digit where a digit must stand, is too short for a field, or
    // names a day, month, hour or minute that does not exist. For example, "10:11:12" ends before
    // the tenths position.
    const std::pair<std::string, std::string> cases[] = {
        {"1.2.2021", "10:11:12,3"},   // day "1."
        {"01.02.2021", "10:11:12"},   // no tenths
        {"01.02.2021", "10:11:12,x"}, // tenths not a digit
        {"01.02.", "10:11:12,3"},     // no year
        {"31.02.2021", "10:11:12,3"}, // no such day
        {"01.13.2021", "10:11:12,3"}, // no such month
        {"01.02.2021", "24:00:00,0"}, // no such hour
        {"01.02.2021", "10:60:00,0"}, // no such minute
        {"", ""},
    };
    // The pair is unpacked so that both strings go into the failure message.
    for (const auto& [date, time] : cases)
        EXPECT_THROW(ParseLogDateTime(date, time), VError) << date << ' ' << time;
}

// Every block size puts line ends somewhere else on a block border, CR LF split included.
TEST(LogLineReader, SplitsLinesOnAnyLineEndAcrossBlockBorders)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        Cells lines;
    };
    // CR, LF and CR LF each end one line, and LF then CR ends two. A final line end adds no empty
    // line after it, and an empty file gives no line at all.
    const Case cases[] = {
        {"CR LF", "ab\r\ncd\r\n", {"ab", "cd"}},
        {"LF", "ab\ncd\n", {"ab", "cd"}},
        {"CR", "ab\rcd\r", {"ab", "cd"}},
        {"mixed", "ab\r\ncd\nef\rgh", {"ab", "cd", "ef", "gh"}},
        {"no end after the last line", "ab\r\ncd", {"ab", "cd"}},
        {"empty lines", "\r\n\n\r\r\nx", {"", "", "", "", "x"}}, // CR LF, LF, CR, CR LF
        {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
        {"empty file", "", {}},
        {"a single end", "\r\n", {""}},
        {"a long line", std::string(300, 'x') + "\r\ny", {std::string(300, 'x'), "y"}},
    };
    // One folder serves every row: each row overwrites the same file before it is read.
    const logtest::ScratchFolder scratch;
    const fs::path& folder = scratch.Path();
    for (const Case& c : cases)
    {
        const fs::path file = folder / "lines.txt";
        logtest::WriteBytes(file, c.bytes);
        // The small sizes put line ends, and the middle of a CR LF, on block borders at different
        // places. 64 is shorter than the 300-character line, so that line spans several blocks. 1
        // << 20 holds each file in one block.
        for (size_t block : {1, 2, 3, 5, 7, 64, 1 << 20})
        {
            // The deleter closes the file at the end of each pass, and also when ASSERT_TRUE
            // leaves the test early.
            std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(file.c_str(), "rb"),
                                                              &std::fclose);
            ASSERT_TRUE(f);
            LogLineReader reader(f.get(), block);
            Cells lines;
            std::string_view line;
            // Each view is copied into a string at once, so the stored lines do not depend on
            // where the view points.
            while (reader.Next(line))
                lines.emplace_back(line);
            EXPECT_EQ(lines, c.lines) << c.name << ", block " << block;
        }
    }
}

} // namespace
} // namespace vurodor
