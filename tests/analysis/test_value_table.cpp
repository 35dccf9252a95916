// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/ValueTable.h"
#include "core/CommentText.h"
#include "core/DateTime.h"
#include "core/test_wave_bytes.h"
#include "text/Texte.h"

#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>

using namespace vurodor;

namespace
{

// 2021-03-12 22:00:00, samples one second apart.
const double kStart = EncodeDateTime(2021, 3, 12, 22, 0, 0);

double At(int i) { return kStart + i / kSecondsPerDay; }

// A recording of n samples one second apart, viewing all of them, with one channel per sample
// function.
TAufzeichnung Recording(int n, const std::vector<std::pair<std::string, float (*)(int)>>& channels)
{
    TAufzeichnung rec;
    for (int i = 0; i < n; ++i)
        rec.Times.push_back(At(i));
    rec.ViewFrom = 0;
    rec.ViewTo = n - 1;
    for (const auto& [name, value] : channels)
    {
        auto k = std::make_unique<TKanal>(name, 'B');
        k->SetCount(n);
        for (int i = 0; i < n; ++i)
            k->Samples[size_t(i)] = value(i);
        rec.Channels.push_back(std::move(k));
    }
    return rec;
}

float Index(int i) { return float(i); }
float Tenth(int i) { return float(i) / 10; }

// The row's time as the tests write it: the sample index, so that the column is easy to read.
std::string SampleNumber(double t)
{
    return "s" + std::to_string(int(std::lround((t - kStart) * kSecondsPerDay)));
}

const bool kAll[] = {true, true, true, true};

ValueTable Compute(const TAufzeichnung& rec, const ValueTable::Settings& s,
                   std::span<const bool> visible = kAll)
{
    ValueTable table;
    table.ComputeTable(rec, visible, s, SampleNumber);
    return table;
}

class ValueTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        language_ = Sprache();
        SetSprache(English);
    }
    void TearDown() override { SetSprache(language_); }

private:
    int language_ = English;
};

TEST_F(ValueTableTest, RangeBeforeTheCommentEndsAtItsOwnSample)
{
    // Delay -3.0 s and duration 2.9 s: the range ends 0.1 s before the comment, whose own sample
    // is the nearest one; the time column shows the range's first sample.
    TAufzeichnung rec = Recording(200, {{"B", Index}});
    rec.Comments.push_back({"CAB", -1, -1, -1, -1, 100});
    const ValueTable t = Compute(rec, {});
    ASSERT_EQ(t.Rows.size(), 1u);
    EXPECT_EQ(t.Rows[0].RangeFirst, 97);
    EXPECT_EQ(t.Rows[0].RangeLast, 100);
    EXPECT_EQ(t.RowValues[0][0], 100.0);
    EXPECT_EQ(t.Text(), "\"Datum Uhrzeit\"\tB\ns97\t100.0\tAB\n");

    // The current value takes no duration: one sample, at the delay.
    ValueTable::Settings current;
    current.Value = ValueTable::CurrentValue;
    const ValueTable c = Compute(rec, current);
    EXPECT_EQ(c.Rows[0].RangeFirst, 97);
    EXPECT_EQ(c.Rows[0].RangeLast, 97);
    EXPECT_EQ(c.RowValues[0][0], 97.0);
}

// Delay -0.5 s and duration 1 s on samples a second apart: the range starts half a sample before
// the event and ends half a sample after it; both ends are ties, which go to the earlier sample,
// so every range holds the two samples k - 1 and k. The stamps are made as the log reader makes
// them, for every comment of a recording of twenty minutes.
TEST_F(ValueTableTest, RangeEndsHalfASampleAwayAreTiesForTheEarlierSample)
{
    TAufzeichnung rec = Recording(1200, {{"B", Index}});
    const int64_t day = DaysFromCivil(2021, 3, 12);
    for (int i = 0; i < 1200; ++i)
        rec.Times[size_t(i)] = ComposeDateTime(day, 22 + i / 3600, i / 60 % 60, i % 60, 0);
    for (int k = 1; k < 1199; ++k)
        rec.Comments.push_back({"C" + std::to_string(k), -1, -1, -1, -1, k});
    ValueTable::Settings s;
    s.Value = ValueTable::Average;
    s.Offset = -0.5;
    s.Dauer = 1;
    const ValueTable t = Compute(rec, s);
    ASSERT_EQ(t.Rows.size(), 1198u);
    for (int k = 1; k < 1199; ++k)
    {
        const ValueTable::Row& row = t.Rows[size_t(k - 1)];
        ASSERT_EQ(row.RangeFirst, k - 1) << "comment at " << k;
        ASSERT_EQ(row.RangeLast, k) << "comment at " << k;
        ASSERT_EQ(t.RowValues[0][size_t(k - 1)], k - 0.5);
    }
}

TEST_F(ValueTableTest, ReducesTheRangeToMaximumMinimumOrMean)
{
    struct Case
    {
        std::vector<float> samples;
        int value;
        double expected;
    };
    const Case cases[] = {
        {{-5, 3, 5}, ValueTable::Maximum, 5},     // largest magnitude
        {{-7, 3, 5}, ValueTable::Maximum, -7},    // its sign kept
        {{5, -5}, ValueTable::Maximum, -5},       // equal magnitudes: the later one
        {{0, 0}, ValueTable::Maximum, 0},         //
        {{2, -2}, ValueTable::Minimum, -2},       // equal magnitudes: the later one
        {{4, -1, 3}, ValueTable::Minimum, -1},    // smallest magnitude, sign kept
        {{1, 2, 3, 6}, ValueTable::Average, 3},   //
        {{1, 2}, ValueTable::Average, 1.5},       //
        {{8, 2, 9}, ValueTable::CurrentValue, 8}, // the first sample of the range
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message()
                     << "value " << c.value << ", " << c.samples.size() << " samples");
        // Ten samples, the case's samples from index 3 on, a comment at 3 and a range over them.
        TAufzeichnung rec = Recording(10, {{"B", [](int) { return 99.0f; }}});
        for (size_t i = 0; i < c.samples.size(); ++i)
            rec.Channel(0).Samples[3 + i] = c.samples[i];
        rec.Comments.push_back({"c", -1, -1, -1, -1, 3});
        ValueTable::Settings s;
        s.Value = c.value;
        s.Offset = 0;
        s.Dauer = double(c.samples.size() - 1);
        const ValueTable t = Compute(rec, s);
        ASSERT_EQ(t.Rows.size(), 1u);
        EXPECT_EQ(t.Rows[0].RangeFirst, 3);
        EXPECT_EQ(t.RowValues[0][0], c.expected);
    }
}

TEST_F(ValueTableTest, FormatsValuesWithDecimalsByMagnitude)
{
    struct Case
    {
        char s;
        double x;
        const char* text;
    };
    const Case cases[] = {
        {'.', 0.05, "0.05000"},
        {'.', 0.5, "0.5000"},
        {'.', 5, "5.000"},
        {'.', 50, "50.00"},
        {'.', 500, "500.0"},
        {'.', -12.3, "-12.30000"},
        {',', 5, "5,000"},
        {',', 1234.56, "1234,6"},
        {'.', 0.099999, "0.10000"},
        {'.', 9.9996, "10.000"},
        {'.', 1e6, "1000000.0"},
        // What rounds to zero has no sign.
        {'.', -0.0, "0.00000"},
        {'.', -0.000004, "0.00000"},
        {',', -0.000001, "0,00000"},
        {'.', -0.000005, "-0.00001"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValueTable::FormatTableValue(c.s, c.x), c.text) << c.x;
}

TEST_F(ValueTableTest, QuotesFieldsByColumnAndDecimalSeparator)
{
    TAufzeichnung rec = Recording(20, {{"B Feld", Tenth}, {"E", Index}});
    rec.Comments.push_back({"C\"tür \"\"zu\"\"\"", -1, -1, -1, -1, 15});
    struct Case
    {
        char column;
        char decimal;
        const char* text;
    };
    // The first header field, a display name with a blank, each date-time and a label with
    // blanks or quotes are quoted whatever the separator; the values only where the decimal
    // separator is also the column separator.
    const Case cases[] = {
        {',', ',', "\"Datum Uhrzeit\",\"B Feld\",E\ns12,\"1,500\",\"15,00\",\"tür \"\"zu\"\"\"\n"},
        {',', '.', "\"Datum Uhrzeit\",\"B Feld\",E\ns12,1.500,15.00,\"tür \"\"zu\"\"\"\n"},
        {';', ',', "\"Datum Uhrzeit\";\"B Feld\";E\ns12;1,500;15,00;\"tür \"\"zu\"\"\"\n"},
        {'\t', ',', "\"Datum Uhrzeit\"\t\"B Feld\"\tE\ns12\t1,500\t15,00\t\"tür \"\"zu\"\"\"\n"},
    };
    for (const Case& c : cases)
    {
        ValueTable::Settings s;
        s.ColumnSeparator = c.column;
        s.DecimalSeparator = c.decimal;
        EXPECT_EQ(Compute(rec, s).Text(), c.text) << c.column << c.decimal;
    }
}

// The last column shows the comment as the graph's label reads, on one line: for a spreadsheet,
// not the stored form.
TEST_F(ValueTableTest, CommentColumnShowsTheCommentOnOneLine)
{
    TAufzeichnung rec = Recording(20, {{"B", Index}});
    const std::string typed = EncodeCommentLines({"Tür zu"}); // as the comment dialog stores it
    ASSERT_EQ(typed, "c54C3BC72207A750D0A");
    struct Case
    {
        std::string comment;
        const char* label;
    };
    const Case cases[] = {
        {typed, "Tür zu"},
        {EncodeCommentLines({"Tür", "zu"}), "Tür zu"},
        {EncodeCommentLines({"Heizung ein", ""}), "Heizung ein"},
        {"CFenster,\"offen, halb\"", "Fenster offen, halb"},
        {"C Licht aus", "Licht aus"},
        {"", ""},                     // deleted
        {"Xvom Gerät", "Xvom Gerät"}, // the meter's own text stays as it is
    };
    ValueTable::Settings s;
    s.ColumnSeparator = ';';
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.comment);
        rec.Comments = {{c.comment, -1, -1, -1, -1, 10}};
        const ValueTable t = Compute(rec, s);
        ASSERT_EQ(t.Rows.size(), 1u);
        EXPECT_EQ(t.Rows[0].RowLabel, c.label);
    }
    rec.Comments = {{typed, -1, -1, -1, -1, 10}};
    EXPECT_EQ(Compute(rec, s).Text(), "\"Datum Uhrzeit\";B\ns7;10.00;\"Tür zu\"\n");
}

TEST_F(ValueTableTest, JoinQuotesControlCharactersAndTheSeparator)
{
    EXPECT_EQ(ValueTable::JoinLine({"a;b", "c\x01", "d,e", "ü"}, ';'), "\"a;b\";\"c\x01\";d,e;ü");
    EXPECT_EQ(ValueTable::JoinLine({"", "x", ""}, '\t'), "\tx\t");
    EXPECT_EQ(ValueTable::JoinLine({}, ','), "");
}

TEST_F(ValueTableTest, RowCountGivesCaptionAndHandOver)
{
    TAufzeichnung rec = Recording(100, {{"B", Index}});
    ValueTable t = Compute(rec, {});
    EXPECT_EQ(t.Text(), "\"Datum Uhrzeit\"\tB\n");
    EXPECT_EQ(t.GroupCaption(), "Values");
    EXPECT_FALSE(t.HandOverPossible());

    for (int n = 1; n <= 10; ++n)
    {
        rec.Comments.push_back({"c", -1, -1, -1, -1, 10 * n - 5});
        t = Compute(rec, {});
        ASSERT_EQ(t.Rows.size(), size_t(n));
        EXPECT_EQ(t.GroupCaption(), n == 1 ? "Values" : std::to_string(n) + " Values");
        EXPECT_EQ(t.HandOverPossible(), n == 4 || n == 6 || n == 9) << n;
    }
    SetSprache(German);
    EXPECT_EQ(t.GroupCaption(), "10 Werte");
}

TEST_F(ValueTableTest, CommentsInListOrderDeletedOnesIncludedViewOnly)
{
    TAufzeichnung rec = Recording(100, {{"B", Index}});
    rec.ViewFrom = 20;
    rec.ViewTo = 80;
    rec.Comments.push_back({"C70", -1, -1, -1, -1, 70});
    rec.Comments.push_back({"C10", -1, -1, -1, -1, 10}); // before the view
    rec.Comments.push_back({"", -1, -1, -1, -1, 40});    // deleted: still a row, empty label
    rec.Comments.push_back({"C30", -1, -1, -1, -1, 30});
    rec.Comments.push_back({"C80", -1, -1, -1, -1, 80}); // the view's last sample
    rec.Comments.push_back({"", -1, -1, -1, -1, -1});    // deleted from the view
    rec.Comments.push_back({"C20", -1, -1, -1, -1, 20}); // range cut to the view's first sample
    ValueTable::Settings s;
    s.Value = ValueTable::CurrentValue;
    const bool hidden[] = {false};
    const ValueTable t = Compute(rec, s, hidden);
    EXPECT_EQ(t.Text(), "\"Datum Uhrzeit\"\n"
                        "s67\t70\n"
                        "s37\t\n"
                        "s27\t30\n"
                        "s77\t80\n"
                        "s20\t20\n");
    EXPECT_EQ(ValueTable::CommentsInView(rec), 5);
    EXPECT_TRUE(t.RowValues.empty());
}

TEST_F(ValueTableTest, ShownChannelsInIndexOrder)
{
    TAufzeichnung rec = Recording(10, {{"B", Index}, {"E", Tenth}, {"3D", Index}});
    rec.Comments.push_back({"Cx", -1, -1, -1, -1, 5});
    ValueTable::Settings s;
    s.Value = ValueTable::CurrentValue;
    s.Offset = 0;
    const bool visible[] = {false, true, true};
    const ValueTable t = Compute(rec, s, visible);
    EXPECT_EQ(t.ShownChannels, (std::vector<int>{1, 2}));
    EXPECT_EQ(t.Text(), "\"Datum Uhrzeit\"\tE\tTotal\ns5\t0.5000\t5.000\tx\n");
    // Flags beyond the given ones count as hidden.
    EXPECT_EQ(Compute(rec, s, visible).RowValues.size(), 2u);
    EXPECT_EQ(Compute(rec, s, std::span<const bool>(visible, 2)).ShownChannels,
              std::vector<int>{1});
}

TEST_F(ValueTableTest, AudioCommentsAtStartMiddleOrEnd)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("notiz7.wav")).toStdString();
    std::ofstream(path, std::ios::binary) << wavetest::MonoWave8(8000, std::vector<int>(800, 128));

    TAufzeichnung rec = Recording(100, {{"B", Index}});
    rec.ViewFrom = 20;
    rec.ViewTo = 80;
    const auto add = [&](int from, int to)
    {
        auto a = std::make_unique<TWaveFile>(path, At(from));
        a->EndTime = At(to);
        rec.AudioComments.push_back(std::move(a));
    };
    add(50, 60);
    add(10, 30); // began before the view, ends in it
    add(5, 15);  // wholly before the view
    add(75, 90); // begins in the view, ends after it
    add(81, 85); // wholly after it

    struct Case
    {
        int events;
        std::vector<int> first;
    };
    // Delay 0: the range starts at the event, cut to the view.
    const Case cases[] = {
        {ValueTable::AudioStart, {50, 20, 75}},
        {ValueTable::AudioMiddle, {55, 20, 80}}, // (10 + 30) / 2 = 20; (75 + 90) / 2 = 82.5 -> 80
        {ValueTable::AudioEnd, {60, 30, 80}},
    };
    for (const Case& c : cases)
    {
        ValueTable::Settings s;
        s.Events = c.events;
        s.Value = ValueTable::CurrentValue;
        s.Offset = 0;
        const ValueTable t = Compute(rec, s);
        ASSERT_EQ(t.Rows.size(), c.first.size());
        for (size_t r = 0; r < t.Rows.size(); ++r)
        {
            EXPECT_EQ(t.Rows[r].RangeFirst, c.first[r]) << c.events << " row " << r;
            EXPECT_EQ(t.Rows[r].RowLabel, "notiz7.wav"); // without its folder
        }
    }
    EXPECT_EQ(ValueTable::AudioCommentsInView(rec), 3);
}

TEST_F(ValueTableTest, NoRecordingOrNoEventChoiceGivesNoRows)
{
    // A viewer without a file has the view 0..-1; nothing may be read from the empty time axis.
    TAufzeichnung empty;
    empty.ViewTo = -1;
    empty.Comments.push_back({"c", -1, -1, -1, -1, 0});
    for (int events : {0, 1, 3})
    {
        ValueTable::Settings s;
        s.Events = events;
        const ValueTable t = Compute(empty, s);
        EXPECT_TRUE(t.Rows.empty());
        EXPECT_EQ(t.Text(), "\"Datum Uhrzeit\"\n");
    }
    EXPECT_EQ(ValueTable::AudioCommentsInView(empty), 0);

    TAufzeichnung rec = Recording(10, {{"B", Index}});
    rec.Comments.push_back({"Cx", -1, -1, -1, -1, 5});
    ValueTable::Settings none;
    none.Events = ValueTable::NoEvents;
    const ValueTable t = Compute(rec, none);
    EXPECT_TRUE(t.Rows.empty());
    EXPECT_EQ(t.Text(), "");
}

TEST_F(ValueTableTest, TimesRunningBackwardsGiveTheValueAtTheRangeStart)
{
    // A clock set back during the recording: the search can place the end of a range before its
    // start. The row then holds the value at the start instead of an empty mean.
    TAufzeichnung rec = Recording(2, {{"B", [](int i) { return 3.0f + float(i); }}});
    rec.Times = {At(10), At(1)};
    rec.Comments.push_back({"c", -1, -1, -1, -1, 0});
    for (int value : {ValueTable::Maximum, ValueTable::Average, ValueTable::Minimum})
    {
        ValueTable::Settings s;
        s.Value = value;
        s.Offset = -5;
        s.Dauer = 1;
        const ValueTable t = Compute(rec, s);
        ASSERT_EQ(t.Rows.size(), 1u);
        EXPECT_EQ(t.Rows[0].RangeFirst, 1);
        EXPECT_EQ(t.Rows[0].RangeLast, 1);
        EXPECT_EQ(t.RowValues[0][0], 4.0) << value;
    }
}

} // namespace
