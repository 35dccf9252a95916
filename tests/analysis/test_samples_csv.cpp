// SPDX-License-Identifier: GPL-3.0-or-later
// The samples as CSV: written, read back with an RFC 4180 reader and compared with the recording
// they came from, for every separator and decimal mark, with the texts that need quoting.
#include "analysis/SamplesCsv.h"
#include "core/CommentText.h"
#include "core/DateTime.h"
#include "core/LogReader.h"
#include "core/VError.h"
#include "support/FileSizeLimit.h"
#include "text/Texte.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace vurodor
{
namespace
{

using Rows = std::vector<std::vector<std::string>>;

// Records end at CR LF (a lone LF outside quotes too); a quoted field runs to the closing quote,
// doubled quotes stand for one, and anything else inside it is taken as it is.
Rows ParseCsv(const std::string& text, char sep)
{
    Rows rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (quoted)
        {
            if (c != '"')
                field += c;
            else if (i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else
                quoted = false;
        }
        else if (c == '"')
            quoted = true;
        else if (c == sep)
        {
            row.push_back(field);
            field.clear();
        }
        else if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
        {
            i += c == '\r';
            row.push_back(field);
            field.clear();
            rows.push_back(row);
            row.clear();
        }
        else
            field += c;
    }
    EXPECT_FALSE(quoted) << "a quoted field is not closed";
    EXPECT_TRUE(row.empty() && field.empty()) << "the last record has no line end";
    return rows;
}

std::string ReadAll(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll().toStdString();
}

std::string IsoTime(double t)
{
    const DateTimeFields f = DecodeDateTime(t);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", f.year, f.month, f.day,
                  f.hour, f.minute, f.second, f.millisecond);
    return buf;
}

// A cell read back as the float it stands for; the decimal mark must be the one asked for.
bool CellIsSample(std::string cell, char decimalMark, float sample)
{
    if (decimalMark == ',')
    {
        if (cell.find('.') != std::string::npos)
            return false;
        for (char& c : cell)
            if (c == ',')
                c = '.';
    }
    float value = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    return error == std::errc() && end == cell.data() + cell.size() &&
           std::memcmp(&value, &sample, sizeof value) == 0;
}

class SamplesCsv : public ::testing::Test
{
protected:
    void SetUp() override
    {
        language_ = Sprache();
        SetSprache(English);
        ASSERT_TRUE(dir_.isValid());
    }
    void TearDown() override { SetSprache(language_); }

    TAufzeichnung Load(const char* fixture)
    {
        TAufzeichnung rec;
        EXPECT_EQ(ReadLogFile(rec, std::string(VURODOR_FIXTURES "/") + fixture, {}),
                  LoadOutcome::Loaded);
        return rec;
    }

    // The file written for the range and format, as text.
    std::string Export(const TAufzeichnung& rec, int32_t from, int32_t to, const CsvFormat& f)
    {
        const QString path = dir_.filePath(QStringLiteral("out.csv"));
        WriteSamplesCsv(rec, from, to, f, path.toStdString());
        return ReadAll(path);
    }

    // Every row of the file against the samples from..to: time, values, error marks, comment.
    void ExpectRecording(const TAufzeichnung& rec, int32_t from, int32_t to, const CsvFormat& f,
                         const std::vector<std::string>& comments)
    {
        const Rows rows = ParseCsv(Export(rec, from, to, f), f.Separator);
        ASSERT_EQ(rows.size(), static_cast<size_t>(to - from + 2));
        const size_t columns = static_cast<size_t>(rec.ChannelCount()) + 2;
        ASSERT_EQ(rows[0].size(), columns);
        EXPECT_EQ(rows[0].front(), "time");
        EXPECT_EQ(rows[0].back(), "comment");
        for (int c = 0; c < rec.ChannelCount(); ++c)
            EXPECT_EQ(rows[0][size_t(c) + 1], CsvChannelHeading(rec.Channel(c)));
        for (int32_t i = from; i <= to; ++i)
        {
            SCOPED_TRACE("sample " + std::to_string(i));
            const std::vector<std::string>& row = rows[size_t(i - from) + 1];
            ASSERT_EQ(row.size(), columns);
            EXPECT_EQ(row[0], IsoTime(rec.Times[size_t(i)]));
            for (int c = 0; c < rec.ChannelCount(); ++c)
            {
                const TKanal& k = rec.Channel(c);
                const std::string& cell = row[size_t(c) + 1];
                if (k.SampleFlags[size_t(i)] != 0)
                {
                    EXPECT_EQ(cell, "") << k.Name;
                }
                else
                {
                    EXPECT_TRUE(CellIsSample(cell, f.DecimalMark, k.Samples[size_t(i)]))
                        << k.Name << ": " << cell;
                }
            }
            EXPECT_EQ(row.back(), comments[size_t(i)]);
        }
    }

    QString Path(const char* name) const { return dir_.filePath(QLatin1String(name)); }

private:
    QTemporaryDir dir_;
    int language_ = English;
};

// The comments of csv_room.txt, per sample, as the graph's labels show them.
const std::vector<std::string> kRoomComments = {"",        "Tür \"auf\"\nzweite \"Zeile\"", "",
                                                "Tür auf", "erste, Zeile\nzweite",          ""};

TEST_F(SamplesCsv, ReadsBackAsTheRecordingInEveryFormat)
{
    const TAufzeichnung rec = Load("csv_room.txt");
    ASSERT_EQ(rec.SampleCount(), 6);
    ASSERT_EQ(rec.Channel(0).SampleFlags[2], 1); // the "E" line
    const CsvFormat formats[] = {{',', '.'}, {';', ','}, {';', '.'}, {'\t', ','}, {'\t', '.'}};
    for (const CsvFormat& f : formats)
    {
        SCOPED_TRACE(std::string("separator ") + f.Separator + ", decimal mark " + f.DecimalMark);
        ExpectRecording(rec, 0, rec.SampleCount() - 1, f, kRoomComments);
    }
}

TEST_F(SamplesCsv, QuotesWhatHoldsTheSeparatorAQuoteOrALineBreak)
{
    const TAufzeichnung rec = Load("csv_room.txt");
    // The headings and the first rows as they stand in the file: the name holding the separator
    // is quoted, the one holding the other character is not; a quote is always doubled.
    EXPECT_EQ(
        Export(rec, 0, 1, {',', '.'}),
        "time,B-Feld; innen [nT],\"E-Feld, außen [V/m]\",\"Spannung \"\"U\"\"\","
        "Total [µT],comment\r\n"
        "2021-03-12T23:59:59.800,12.5,0.25,1,3.125,\r\n"
        "2021-03-12T23:59:59.900,13.25,-0.5,2,4,\"Tür \"\"auf\"\"\nzweite \"\"Zeile\"\"\"\r\n");
    EXPECT_EQ(Export(rec, 2, 4, {';', ','}),
              "time;\"B-Feld; innen [nT]\";E-Feld, außen [V/m];\"Spannung \"\"U\"\"\";"
              "Total [µT];comment\r\n"
              "2021-03-13T00:00:00.000;;;;;\r\n"
              "2021-03-13T00:00:00.100;1234;99,99;0,001;6;Tür auf\r\n"
              "2021-03-13T00:00:00.200;0;0;0;0;\"erste, Zeile\nzweite\"\r\n");

    const struct
    {
        const char* text;
        char sep;
        const char* field;
    } cases[] = {
        {"", ',', ""},
        {"plain text", ',', "plain text"},
        {"a,b", ',', "\"a,b\""},
        {"a,b", ';', "a,b"},
        {"a;b", ';', "\"a;b\""},
        {"a\tb", '\t', "\"a\tb\""},
        {"say \"hi\"", ';', "\"say \"\"hi\"\"\""},
        {"\"", ',', "\"\"\"\""},
        {"line\nbreak", ',', "\"line\nbreak\""},
        {"cr\ronly", ';', "\"cr\ronly\""},
        {" leading blank", ',', " leading blank"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CsvField(c.text, c.sep), c.field) << c.text;
}

TEST_F(SamplesCsv, TakesTheRangeAsked)
{
    const TAufzeichnung rec = Load("csv_room.txt");
    // Only the comments inside the range; times across midnight.
    ExpectRecording(rec, 1, 3, {',', '.'}, kRoomComments);
    ExpectRecording(rec, 4, 4, {';', ','}, kRoomComments);
    EXPECT_EQ(ParseCsv(Export(rec, 3, 2, {}), ',').size(), 1u); // the heading alone

    const QString path = Path("range.csv");
    for (const auto& [from, to] : {std::pair{-1, 2}, {0, 6}, {5, 6}})
    {
        SCOPED_TRACE(std::to_string(from) + ":" + std::to_string(to));
        EXPECT_THROW(WriteSamplesCsv(rec, from, to, {}, path.toStdString()), VError);
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST_F(SamplesCsv, RefusesAFormatNoReaderCouldSplit)
{
    const struct
    {
        CsvFormat format;
        bool ok;
    } cases[] = {
        {{',', '.'}, true},  {{';', ','}, true},   {{'\t', ','}, true},
        {{',', ','}, false}, {{'.', '.'}, false},  {{'"', '.'}, false},
        {{';', ';'}, false}, {{'\n', '.'}, false}, {{';', 'e'}, false},
    };
    const TAufzeichnung rec = Load("csv_room.txt");
    const QString path = Path("format.csv");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string("'") + c.format.Separator + "' '" + c.format.DecimalMark + "'");
        EXPECT_EQ(CsvFormatProblem(c.format).empty(), c.ok);
        if (c.ok)
            continue;
        EXPECT_THROW(WriteSamplesCsv(rec, 0, 1, c.format, path.toStdString()), VError);
        EXPECT_FALSE(QFile::exists(path));
    }
}

// The fewest decimals that give the stored float back, in plain decimal notation.
TEST_F(SamplesCsv, NumbersAreTheShortestThatReadBackExactly)
{
    const struct
    {
        float value;
        const char* point;
        const char* comma;
    } cases[] = {
        {0.0f, "0", "0"},
        {-0.0f, "-0", "-0"},
        {0.1f, "0.1", "0,1"},
        {12.345f, "12.345", "12,345"},
        {-3.0f, "-3", "-3"},
        {1.0f / 3.0f, "0.33333334", "0,33333334"},
        {16777216.0f, "16777216", "16777216"},
        {16777217.0f, "16777216", "16777216"}, // not a float: it is stored as its neighbour
        {1e-7f, "0.0000001", "0,0000001"},
        {100000.0f, "100000", "100000"}, // plain notation, never an exponent
        {-2.5e-5f, "-0.000025", "-0,000025"},
        // From 2^24 on every float is an integer: it is written in full.
        {1.5e10f, "15000000512", "15000000512"},
        {std::numeric_limits<float>::infinity(), "inf", "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf", "-inf"},
        {std::numeric_limits<float>::quiet_NaN(), "", ""},
        {std::numeric_limits<float>::max(), "340282346638528859811704183484516925440",
         "340282346638528859811704183484516925440"},
        {std::numeric_limits<float>::denorm_min(),
         "0.000000000000000000000000000000000000000000001",
         "0,000000000000000000000000000000000000000000001"},
    };
    TAufzeichnung rec;
    rec.Channels.push_back(std::make_unique<TKanal>("x", '_'));
    for (const auto& c : cases)
    {
        rec.Times.push_back(EncodeDateTime(2021, 1, 1));
        rec.Channel(0).Samples.push_back(c.value);
        rec.Channel(0).SampleFlags.push_back(0);
    }
    const int32_t last = rec.SampleCount() - 1;
    const Rows point = ParseCsv(Export(rec, 0, last, {',', '.'}), ',');
    const Rows comma = ParseCsv(Export(rec, 0, last, {';', ','}), ';');
    ASSERT_EQ(point.size(), std::size(cases) + 1);
    ASSERT_EQ(comma.size(), std::size(cases) + 1);
    // A channel without unit text is headed by its name alone.
    EXPECT_EQ(point[0], (std::vector<std::string>{"time", "x", "comment"}));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        EXPECT_EQ(point[i + 1][1], cases[i].point);
        EXPECT_EQ(comma[i + 1][1], cases[i].comma);
        if (std::isfinite(cases[i].value))
        {
            EXPECT_TRUE(CellIsSample(point[i + 1][1], '.', cases[i].value));
        }
    }
}

TEST_F(SamplesCsv, ShowsEachCommentAsTheGraphDoes)
{
    const struct
    {
        std::string stored;
        std::string shown;
    } cases[] = {
        {"", ""},
        {"c", ""}, // an empty dialog confirmed
        {EncodeCommentLines({"Tür", "", "zu"}), "Tür\n\nzu"},
        {"C\"erste Zeile\",zweite", "erste Zeile\nzweite"},
        {"Cerste Zeile,zweite", "erste\nZeile\nzweite"},
        {"Tür auf", "Tür auf"},   // the logger's own text
        {"T\xFCr", "T\xC3\xBCr"}, // the same, from a file in Latin-1
    };
    for (const auto& c : cases)
        EXPECT_EQ(CsvCommentText(c.stored), c.shown) << c.stored;

    // Several comments at one sample, in list order; deleted and empty ones leave no trace.
    TAufzeichnung rec = Load("csv_room.txt");
    rec.Comments.push_back({"Cdritte", -1, -1, -1, -1, 1});
    rec.Comments.push_back({"", -1, -1, -1, -1, 5});
    rec.Comments.push_back({"c", -1, -1, -1, -1, 5}); // no lines: nothing to join
    rec.Comments.insert(rec.Comments.begin(), {"Cvorne", -1, -1, -1, -1, 5});
    std::vector<std::string> comments = kRoomComments;
    comments[1] += "\ndritte";
    comments[5] = "vorne";
    ExpectRecording(rec, 0, rec.SampleCount() - 1, {',', '.'}, comments);
}

TEST_F(SamplesCsv, HeadingsAreTheViewersNamesInUtf8)
{
    TAufzeichnung rec = Load("csv_room.txt");
    SetSprache(German);
    EXPECT_EQ(CsvChannelHeading(rec.Channel(3)), "Summe [µT]");
    EXPECT_EQ(CsvChannelHeading(rec.Channel(2)), "Spannung \"U\""); // no unit text: no brackets

    // A log edited in Latin-1 still gives a file that UTF-8 readers take.
    const TAufzeichnung latin1 = Load("csv_latin1.txt");
    EXPECT_EQ(Export(latin1, 0, 1, {}),
              "time,Körper [nT],comment\r\n2021-02-01T10:11:12.300,1.5,Tür zu\r\n"
              "2021-02-01T10:11:12.400,2.5,\r\n");
}

TEST_F(SamplesCsv, AFailedExportLeavesTheOldFile)
{
    const TAufzeichnung rec = Load("csv_room.txt");
    EXPECT_THROW(WriteSamplesCsv(rec, 0, 1, {}, Path("missing/out.csv").toStdString()), VError);

    const QString path = Path("old.csv");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    {
        // A full disk half-way through the file.
        const test::FileSizeLimit full(100);
        EXPECT_THROW(WriteSamplesCsv(rec, 0, 5, {}, path.toStdString()), VError);
    }
    EXPECT_EQ(ReadAll(path), "old");
    EXPECT_EQ(QDir(Path("")).entryList(QDir::Files), QStringList{QStringLiteral("old.csv")});
    WriteSamplesCsv(rec, 0, 0, {}, path.toStdString());
    EXPECT_EQ(ParseCsv(ReadAll(path), ',').size(), 2u);
}

} // namespace
} // namespace vurodor
