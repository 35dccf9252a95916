// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/VError.h"
#include "multipoint/MPFile.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace vurodor;

namespace
{

// Joins the fixture directory, fixed at build time, with a file name.
std::string Fixture(const std::string& name) { return std::string(VURODOR_FIXTURES) + "/" + name; }

std::vector<std::string> Names(const MPDataSets& sets)
{
    std::vector<std::string> names;
    for (const auto& s : sets)
        names.push_back(s->Name);
    return names;
}

// Gives one character per data set, in the sets' order, so a single string comparison checks both
// the codes and their order.
std::string UnitCodes(const MPDataSets& sets)
{
    std::string codes;
    for (const auto& s : sets)
        codes += s->UnitCode;
    return codes;
}

// Runs the reader and returns the message it raised ("" when it raised none).
std::string ReadExpectingError(const std::string& text, const std::string& ext, MPDataSets& sets)
{
    try
    {
        // "m.9PM" is only the name that error messages start with. The extension argument decides
        // how points are counted.
        ReadMPText(text, ext, sets, "m.9PM");
    }
    catch (const VError& e)
    {
        return e.what();
    }
    return "";
}

} // namespace

TEST(MPFields, SplitRules)
{
    struct Case
    {
        const char* line;
        std::vector<std::string> fields;
    };
    // ";" separates fields, and a trailing ";" yields an empty last field. Leading blanks are
    // skipped, a blank or tab separates like ";", and quotes keep both. Inside quotes a doubled
    // quote stands for one quote. An empty line gives no fields at all, while a lone ";" gives two
    // empty ones.
    const Case cases[] = {
        {"BBE;Punkt;M1;M2;E1;", {"BBE", "Punkt", "M1", "M2", "E1", ""}},
        {"a;;b", {"a", "", "b"}},
        {"  a;b", {"a", "b"}},
        {"a b;c", {"a", "b", "c"}},      // a blank separates like ";"
        {"\"a b;c\";d", {"a b;c", "d"}}, // quotes keep ";" and blanks
        {"\"say \"\"hi\"\"\";x", {"say \"hi\"", "x"}},
        {"a\tb", {"a", "b"}},
        {"", {}},
        {";", {"", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitMPFields(c.line), c.fields) << c.line;
}

// Only the file name's own extension counts, compared without regard to case. The extension "PM"
// alone does not qualify, while ".XPMX" does. UpperExtension returns the extension upper-cased,
// with its dot.
TEST(MPFile, ExtensionDecidesWhatIsAMultiPointFile)
{
    EXPECT_TRUE(IsMultiPointPath("/card/Bett.9PM"));
    EXPECT_TRUE(IsMultiPointPath("a.6pm"));
    EXPECT_TRUE(IsMultiPointPath("a.XPMX"));
    EXPECT_FALSE(IsMultiPointPath("a.PM"));
    EXPECT_FALSE(IsMultiPointPath("a.txt"));
    EXPECT_FALSE(IsMultiPointPath("a.KTL"));
    EXPECT_FALSE(IsMultiPointPath("/dir.4PM/file"));
    EXPECT_EQ(UpperExtension("x/y.6pm"), ".6PM");
}

TEST(MPFile, ThreeColumnHeaderWithOnePoint)
{
    MPDataSets sets;
    ASSERT_TRUE(LoadFile(Fixture("three_columns.9PM"), sets));
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(Names(sets), (std::vector<std::string>{"M1 [nT]", "M2 [nT]", "E1 [V/m]"}));
    EXPECT_EQ(UnitCodes(sets), "BBE");
    EXPECT_DOUBLE_EQ(sets[0]->RawValue(0), 1.5);
    EXPECT_DOUBLE_EQ(sets[1]->RawValue(0), 2.0);
    EXPECT_DOUBLE_EQ(sets[2]->RawValue(0), 0.3);
    // A .9PM file counts its point lines.
    EXPECT_EQ(sets[0]->PointCount, 1);
    EXPECT_DOUBLE_EQ(sets[2]->Level1(), 0.3);
    EXPECT_DOUBLE_EQ(sets[2]->Level2(), 1.5);
    EXPECT_DOUBLE_EQ(sets[2]->Level3(), 10);
}

TEST(MPFile, SixPointFileWithThreeLinesHasSixPoints)
{
    MPDataSets sets;
    // Three point lines are read, but the .6PM extension gives every set six points; points 3 to 5
    // stay 0.
    ASSERT_TRUE(LoadFile(Fixture("three_points.6PM"), sets));
    ASSERT_EQ(sets.size(), 2u);
    for (const auto& s : sets)
        EXPECT_EQ(s->PointCount, 6);
    EXPECT_DOUBLE_EQ(sets[1]->RawValue(2), 3.6);
    for (int p = 3; p < 6; ++p)
        EXPECT_EQ(sets[0]->RawValue(p), 0.0);
}

// A digit extension fixes the count regardless of the lines (one line still gives 4). ".XPM"
// counts its point lines, as ".9PM" does.
TEST(MPFile, FourPointExtensionFixesTheCount)
{
    MPDataSets sets;
    ReadMPText("B;P;M;\n1;x;5;\n", ".4PM", sets, "m.9PM");
    EXPECT_EQ(sets[0]->PointCount, 4);
    sets.clear();
    ReadMPText("B;P;M;\n1;x;5;\n2;x;6;\n", ".XPM", sets, "m.9PM");
    EXPECT_EQ(sets[0]->PointCount, 2);
}

TEST(MPFile, ElevenPointLinesRaiseAfterTen)
{
    MPDataSets sets;
    try
    {
        LoadFile(Fixture("eleven_points.9PM"), sets);
        FAIL() << "no error";
    }
    catch (const VError& e)
    {
        EXPECT_EQ(e.what(), Fixture("eleven_points.9PM") + ", line 12: to many points");
    }
    ASSERT_EQ(sets.size(), 1u);
    for (int p = 0; p < 10; ++p)
        EXPECT_DOUBLE_EQ(sets[0]->RawValue(p), (p + 1) * 10.0);
}

TEST(MPFile, UnitsOfTheFirstDataSetComeFirst)
{
    MPDataSets sets;
    ASSERT_TRUE(LoadFile(Fixture("unit_order.4PM"), sets));
    EXPECT_EQ(UnitCodes(sets), "BBE");
    EXPECT_EQ(Names(sets), (std::vector<std::string>{"B1 [nT]", "B2 [nT]", "E1 [V/m]"}));
    EXPECT_DOUBLE_EQ(sets[1]->RawValue(3), 12); // the values travel with their data set

    struct Case
    {
        const char* codes;
        const char* ordered;
    };
    // The expected orders fit this rule: each later column carrying the first column's code is
    // swapped into the place just after the ones already gathered. That can reorder the others, so
    // "BEUB" gives "BBUE".
    for (const Case& c :
         {Case{"EBB", "EBB"}, Case{"BEEB", "BBEE"}, Case{"BEUB", "BBUE"}, Case{"UBUBU", "UUUBB"}})
    {
        sets.clear();
        // Builds one named column per code, and a point line that gives column i the value i.
        std::string header = std::string(c.codes) + ";P;";
        std::string line = "1;x;";
        for (size_t i = 0; i < std::string(c.codes).size(); ++i)
        {
            header += "c" + std::to_string(i) + ";";
            line += std::to_string(i) + ";";
        }
        ReadMPText(header + "\n" + line + "\n", ".9PM", sets, "m.9PM");
        EXPECT_EQ(UnitCodes(sets), c.ordered) << c.codes;
    }
}

TEST(MPFile, ReaderErrors)
{
    struct Case
    {
        const char* text;
        const char* message;
        size_t setsLeft;
    };
    const Case cases[] = {
        {"B;P\n1;2;3\n", "m.9PM, line 1: Bad Header B;P", 0},
        {"", "m.9PM, line 1: Bad Header ", 0},
        {"B;P;M;\n", "m.9PM, line 2: not enought points", 1},
        {"B;P;M;\r\n", "m.9PM, line 2: not enought points", 1},
    };
    for (const Case& c : cases)
    {
        MPDataSets sets;
        EXPECT_EQ(ReadExpectingError(c.text, ".9PM", sets), c.message) << c.text;
        EXPECT_EQ(sets.size(), c.setsLeft) << c.text;
    }
}

TEST(MPFile, HeaderWithThreeFieldsGivesNoDataSet)
{
    MPDataSets sets;
    // "BE;Punkt;" yields no column after the point field, only the trailing empty field, so
    // neither code gets a data set.
    ReadMPText("BE;Punkt;\n1;x;\n", ".9PM", sets, "m.9PM");
    EXPECT_TRUE(sets.empty());
}

TEST(MPFile, NameWithBlankSplitsUnlessQuoted)
{
    MPDataSets sets;
    ReadMPText("BE;P;Feld 1;E;\n1;x;5;7;\n", ".9PM", sets, "m.9PM");
    // "Feld 1" gives two columns, so E moves to a third column without a code.
    ASSERT_EQ(sets.size(), 3u);
    // Code B appends "[nT]", code E appends "[V/m]", and a column without a code gets "[]".
    EXPECT_EQ(Names(sets), (std::vector<std::string>{"Feld [nT]", "1 [V/m]", "E []"}));
    sets.clear();
    // Quoted, the name keeps its blank, and E becomes the second column with the value 7.
    ReadMPText("BE;P;\"Feld 1\";E;\n1;x;5;7;\n", ".9PM", sets, "m.9PM");
    EXPECT_EQ(Names(sets), (std::vector<std::string>{"Feld 1 [nT]", "E [V/m]"}));
    EXPECT_DOUBLE_EQ(sets[1]->RawValue(0), 7);
}

TEST(MPFile, ValuesThatAreNoNumberReadAsZero)
{
    MPDataSets sets;
    // A decimal comma reads "-1,5e2" as −150, and a leading "+" is accepted. "abc" and the empty
    // field read as 0 without an error.
    ReadMPText("BBBBB;P;a;b;c;d;e;\n1;x;-1,5e2;abc;+3;;1.25;\n", ".9PM", sets, "m.9PM");
    ASSERT_EQ(sets.size(), 5u);
    const double expected[] = {-150, 0, 3, 0, 1.25};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(sets[i]->RawValue(0), expected[i]) << i;
}

TEST(MPFile, ShortPointLineStopsWithAnErrorAndKeepsWhatWasRead)
{
    MPDataSets sets;
    EXPECT_EQ(ReadExpectingError("BBB;P;a;b;c;\n1;x;1;2;3;\n2;x;4;5\n", ".9PM", sets),
              "m.9PM, line 3: values for 2 of the header's 3 columns");
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_DOUBLE_EQ(sets[2]->RawValue(0), 3);
    // The last field of the header is not a column, so a line without the trailing ";" is full.
    sets.clear();
    EXPECT_EQ(ReadExpectingError("BBB;P;a;b;c;\n1;x;1;2;3\n", ".9PM", sets), "");
}

// Files as editors and other devices leave them: line breaks of either kind, blank lines at the
// end or between points, a byte order mark, and values no double can hold. Every message names the
// file and the line of the file.
TEST(MPFile, FilesAsEditorsLeaveThem)
{
    struct Case
    {
        const char* what;
        std::string text;
        std::string message; // "" when the file reads
        int points;          // point count of the data sets read
        std::string units;
    };
    const std::string bom = "\xEF\xBB\xBF";
    const Case cases[] = {
        {"LF, a blank line at the end", "BE;P;a;b;\n1;x;1;2;\n2;x;3;4;\n\n", "", 2, "BE"},
        {"CR LF, blank lines of blanks, tabs and a CR",
         "BE;P;a;b;\r\n1;x;1;2;\r\n\r\n \t\r\n\r\r\n", "", 1, "BE"},
        {"a blank line between points", "BE;P;a;b;\n1;x;1;2;\n \n2;x;3;4;", "", 2, "BE"},
        {"a byte order mark, CR LF", bom + "EB;P;a;b;\r\n1;x;1;2;\r\n", "", 1, "EB"},
        {"a byte order mark, LF, a blank line at the end", bom + "BE;P;a;b;\n1;x;1;2;\n\n", "", 1,
         "BE"},
        {"nothing but blank lines after the header", "BE;P;a;b;\r\n\r\n  \r\n",
         "m.9PM, line 4: not enought points", 0, "BE"},
        {"a short line after a blank one, CR LF", "BBB;P;a;b;c;\r\n1;x;1;2;3;\r\n\r\n2;x;4\r\n",
         "m.9PM, line 4: values for 1 of the header's 3 columns", 1, "BBB"},
        {"a point line without values", "BE;P;a;b;\n1;x;1;2;\n3\n",
         "m.9PM, line 3: values for 0 of the header's 2 columns", 1, "BE"},
        {"a value beyond the largest double", "BE;P;a;b;\n1;x;1;2;\n2;x;1e400;3;\n",
         "m.9PM, line 3: the value \"1e400\" of \"a\" is too large for a number", 1, "BE"},
        {"a negative one with a decimal comma", "BE;P;a;b;\r\n1;x;-0,5e310;2;\r\n",
         "m.9PM, line 2: the value \"-0,5e310\" of \"a\" is too large for a number", 0, "BE"},
        {"the same after a byte order mark", bom + "BE;P;a;b;\n1;x;1;2;\n2;x;99999e99999;3;\n",
         "m.9PM, line 3: the value \"99999e99999\" of \"a\" is too large for a number", 1, "BE"},
        {"eleven points and a blank line",
         "B;P;a;\n1;x;1\n2;x;1\n3;x;1\n4;x;1\n5;x;1\n6;x;1\n7;x;1\n8;x;1\n9;x;1\n10;x;1\n\n11;x;"
         "1\n",
         "m.9PM, line 13: to many points", 10, "B"},
    };
    for (const Case& c : cases)
    {
        MPDataSets sets;
        EXPECT_EQ(ReadExpectingError(c.text, ".9PM", sets), c.message) << c.what;
        EXPECT_EQ(UnitCodes(sets), c.units) << c.what;
        // PointCount is compared only when the text reads without an error.
        if (c.message.empty())
        {
            for (const auto& set : sets)
                EXPECT_EQ(set->PointCount, c.points) << c.what;
        }
        // The points read before an error stay; the others are 0.
        for (const auto& set : sets)
            for (int p = 0; p < TMPDataSet::kMaxPoints; ++p)
                EXPECT_EQ(set->RawValue(p) != 0, p < c.points) << c.what << " point " << p;
    }
}

TEST(MPFile, NumbersTooSmallForADoubleAreZero)
{
    MPDataSets sets;
    // Magnitudes below the smallest double read as 0 rather than raising, with a comma decimal
    // too. 1e308 still fits.
    ReadMPText("BBB;P;a;b;c;\n1;x;1e-400;-0,0000001e-320;1e308;\n", ".9PM", sets, "m.9PM");
    EXPECT_EQ(sets[0]->RawValue(0), 0.0);
    EXPECT_EQ(sets[1]->RawValue(0), 0.0);
    EXPECT_EQ(sets[2]->RawValue(0), 1e308);
}

TEST(MPFile, MoreColumnsThanUnitCodesStopsWithAnError)
{
    // One code plus 28 blanks gives codes to 29 columns; the 30th has none.
    std::string header = "B;P;";
    std::string line = "1;x;";
    for (int i = 0; i < 30; ++i)
    {
        header += "c" + std::to_string(i) + ";";
        line += "1;";
    }
    MPDataSets sets;
    const std::string message = ReadExpectingError(header + "\n" + line + "\n", ".9PM", sets);
    EXPECT_EQ(message, "m.9PM, line 1: Bad Header: 30 columns, but unit codes for only 29");
    EXPECT_EQ(sets.size(), 29u);
    EXPECT_EQ(sets[1]->UnitCode, ' ');
    EXPECT_EQ(sets[1]->Name, "c1 []");
}

TEST(MPFile, LoadFileLeavesOtherFilesAlone)
{
    MPDataSets sets;
    sets.push_back(std::make_unique<TMPDataSet>());
    // A .txt file is no multi-point file: LoadFile returns false and leaves the sets alone. A
    // missing .9PM file throws VError instead.
    EXPECT_FALSE(LoadFile(Fixture("three_columns.txt"), sets));
    EXPECT_EQ(sets.size(), 1u);
    EXPECT_THROW(LoadFile(Fixture("missing.9PM"), sets), VError);
    EXPECT_TRUE(sets.empty()); // the old data sets are freed before the file is opened
}

TEST(MPFile, ExamplesLoad)
{
    struct Case
    {
        const char* file;
        int points;
    };
    // The point count of each example comes from its extension's digit.
    for (const Case& c :
         {Case{"Bett.9PM", 9}, Case{"Schreibtisch.4PM", 4}, Case{"Kinderbett.6PM", 6}})
    {
        MPDataSets sets;
        ASSERT_TRUE(LoadFile(std::string(VURODOR_EXAMPLES) + "/" + c.file, sets)) << c.file;
        ASSERT_GE(sets.size(), 2u) << c.file;
        for (const auto& s : sets)
        {
            EXPECT_EQ(s->PointCount, c.points) << c.file;
            EXPECT_GT(s->Level3(), 0) << s->Name; // every example quantity has guidance levels
            for (int p = 0; p < c.points; ++p)
                EXPECT_GT(s->RawValue(p), 0) << s->Name << " point " << p;
        }
    }
}
