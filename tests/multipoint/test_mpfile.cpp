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

std::string Fixture(const std::string& name) { return std::string(VURODOR_FIXTURES) + "/" + name; }

std::vector<std::string> Names(const MPDataSets& sets)
{
    std::vector<std::string> names;
    for (const auto& s : sets)
        names.push_back(s->Name);
    return names;
}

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
        ReadMPText(text, ext, sets);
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
    ASSERT_TRUE(LoadFile(Fixture("three_points.6PM"), sets));
    ASSERT_EQ(sets.size(), 2u);
    for (const auto& s : sets)
        EXPECT_EQ(s->PointCount, 6);
    EXPECT_DOUBLE_EQ(sets[1]->RawValue(2), 3.6);
    for (int p = 3; p < 6; ++p)
        EXPECT_EQ(sets[0]->RawValue(p), 0.0);
}

TEST(MPFile, FourPointExtensionFixesTheCount)
{
    MPDataSets sets;
    ReadMPText("B;P;M;\n1;x;5;\n", ".4PM", sets);
    EXPECT_EQ(sets[0]->PointCount, 4);
    sets.clear();
    ReadMPText("B;P;M;\n1;x;5;\n2;x;6;\n", ".XPM", sets);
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
        EXPECT_STREQ(e.what(), "to many points");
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
    for (const Case& c :
         {Case{"EBB", "EBB"}, Case{"BEEB", "BBEE"}, Case{"BEUB", "BBUE"}, Case{"UBUBU", "UUUBB"}})
    {
        sets.clear();
        std::string header = std::string(c.codes) + ";P;";
        std::string line = "1;x;";
        for (size_t i = 0; i < std::string(c.codes).size(); ++i)
        {
            header += "c" + std::to_string(i) + ";";
            line += std::to_string(i) + ";";
        }
        ReadMPText(header + "\n" + line + "\n", ".9PM", sets);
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
        {"B;P\n1;2;3\n", "Bad Header B;P", 0},
        {"", "Bad Header ", 0},
        {"B;P;M;\n", "not enought points", 1},
        {"B;P;M;\r\n", "not enought points", 1},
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
    ReadMPText("BE;Punkt;\n1;x;\n", ".9PM", sets);
    EXPECT_TRUE(sets.empty());
}

TEST(MPFile, NameWithBlankSplitsUnlessQuoted)
{
    MPDataSets sets;
    ReadMPText("BE;P;Feld 1;E;\n1;x;5;7;\n", ".9PM", sets);
    // "Feld 1" gives two columns, so E moves to a third column without a code.
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(Names(sets), (std::vector<std::string>{"Feld [nT]", "1 [V/m]", "E []"}));
    sets.clear();
    ReadMPText("BE;P;\"Feld 1\";E;\n1;x;5;7;\n", ".9PM", sets);
    EXPECT_EQ(Names(sets), (std::vector<std::string>{"Feld 1 [nT]", "E [V/m]"}));
    EXPECT_DOUBLE_EQ(sets[1]->RawValue(0), 7);
}

TEST(MPFile, ValuesThatAreNoNumberReadAsZero)
{
    MPDataSets sets;
    ReadMPText("BBBBB;P;a;b;c;d;e;\n1;x;-1,5e2;abc;+3;;1.25;\n", ".9PM", sets);
    ASSERT_EQ(sets.size(), 5u);
    const double expected[] = {-150, 0, 3, 0, 1.25};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(sets[i]->RawValue(0), expected[i]) << i;
}

TEST(MPFile, ShortPointLineStopsWithAnErrorAndKeepsWhatWasRead)
{
    MPDataSets sets;
    const std::string message =
        ReadExpectingError("BBB;P;a;b;c;\n1;x;1;2;3;\n2;x;4;5\n", ".9PM", sets);
    EXPECT_NE(message.find("Point line 2"), std::string::npos) << message;
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_DOUBLE_EQ(sets[2]->RawValue(0), 3);
    // The last field of the header is not a column, so a line without the trailing ";" is full.
    sets.clear();
    EXPECT_EQ(ReadExpectingError("BBB;P;a;b;c;\n1;x;1;2;3\n", ".9PM", sets), "");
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
    EXPECT_NE(message.find("30 columns"), std::string::npos) << message;
    EXPECT_EQ(sets.size(), 29u);
    EXPECT_EQ(sets[1]->UnitCode, ' ');
    EXPECT_EQ(sets[1]->Name, "c1 []");
}

TEST(MPFile, LoadFileLeavesOtherFilesAlone)
{
    MPDataSets sets;
    sets.push_back(std::make_unique<TMPDataSet>());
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
