// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/ChannelOps.h"
#include "analysis/RefusalTexts.h"
#include "core/LogReader.h"
#include "core/LogWriter.h"
#include "core/VError.h"
#include "text/Texte.h"

#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

// One channel for Recording: its name, its unit code and its samples.
struct Column
{
    const char* name;
    char unit;
    std::vector<float> samples;
};

// Every sample gets the error flag 1, and the time stamps count one per second from 45000; their
// number comes from the first column, so at least one column is needed.
TAufzeichnung Recording(const std::vector<Column>& channels)
{
    TAufzeichnung rec;
    for (const Column& s : channels)
    {
        rec.Channels.push_back(std::make_unique<TKanal>(s.name, s.unit));
        TKanal& k = *rec.Channels.back();
        k.Samples = s.samples;
        k.SampleFlags.assign(s.samples.size(), 1);
    }
    for (size_t i = 0; i < channels.front().samples.size(); ++i)
        rec.Times.push_back(45000.0 + static_cast<double>(i) / 86400.0);
    return rec;
}

// The language in force is saved in SetUp and set back in TearDown, so a test that switches it
// leaves the others untouched even when an assertion ends it early.
class ChannelOpsTest : public ::testing::Test
{
protected:
    void SetUp() override { language_ = Sprache(); }
    void TearDown() override { SetSprache(language_); }

private:
    int language_ = English;
};

TEST_F(ChannelOpsTest, SumIsTheVectorSumNamedAfterItsComponents)
{
    SetSprache(English);
    TAufzeichnung rec = Recording({{"X", 'B', {3, 0, 1}},
                                   {"E", 'E', {9, 9, 9}},
                                   {"Y", 'B', {4, 0, 1}},
                                   {"3D", 'B', {12, 0, 1}}});
    // The first and the last component get different edge settings, so the test can show which one
    // the sum takes.
    rec.Channel(0).Params.EdgeCriterion = 1;
    rec.Channel(3).Params.EdgeCriterion = 2;
    rec.Channel(3).Params.EdgeThreshold = 7.5;

    // The E channel at index 1 is left out; the sum is appended after the four channels, as index
    // 4.
    const int k = SumChannels(rec, {0, 2, 3});
    ASSERT_EQ(k, 4);
    const TKanal& sum = rec.Channel(k);
    EXPECT_EQ(sum.Name, "X Y Total");
    EXPECT_EQ(sum.UnitCode, 'B');
    // Sample by sample: sqrt(9+16+144) = 13, then 0, then sqrt(1+1+1).
    EXPECT_EQ(sum.Samples, (std::vector<float>{13, 0, static_cast<float>(std::sqrt(3.0))}));
    // The components' error flags of 1 do not carry over into the sum.
    EXPECT_EQ(sum.SampleFlags, (std::vector<uint8_t>{0, 0, 0}));
    // The last component's edge settings.
    EXPECT_EQ(sum.Params.EdgeCriterion, 2);
    EXPECT_EQ(sum.Params.EdgeThreshold, 7.5);
    EXPECT_EQ(sum.SubChannels,
              (std::vector<TKanal*>{&rec.Channel(0), &rec.Channel(2), &rec.Channel(3)}));
    EXPECT_FALSE(rec.Modified) << "a sum is derived and does not count as a change";
}

TEST_F(ChannelOpsTest, SumNameDropsBlanksAndControlCharactersAtTheEnds)
{
    const TAufzeichnung rec = Recording({{" X\t", 'B', {1}}, {"Y", 'B', {1}}, {"", 'B', {1}}});
    // The names are joined with a blank, " X\t Y", and only the leading blank is cut, so the tab
    // between the two names stays.
    EXPECT_EQ(SumName(rec, {0, 1}), "X\t Y");
    EXPECT_EQ(SumName(rec, {2}), "");
    // "Y" joined with the empty name ends in a blank, which is cut.
    EXPECT_EQ(SumName(rec, {1, 2}), "Y");
}

TEST_F(ChannelOpsTest, RefusedSumsChangeNothing)
{
    SetSprache(German);
    TAufzeichnung rec = Recording({{"X", 'B', {1}}, {"Y", 'b', {1}}});
    const auto message = [&](const std::vector<int>& components)
    {
        try
        {
            SumChannels(rec, components);
        }
        catch (const VError& e)
        {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // X in 'B' with Y in 'b' is refused.
    EXPECT_EQ(message({0, 1}), Txt(277));
    // The sum takes the ticked channels, not the selected one: a text of its own.
    EXPECT_EQ(message({}), "Bitte zuerst die Kanäle ankreuzen, die summiert werden sollen.");
    // An index past the end is refused with a message that names it.
    EXPECT_NE(message({0, 2}).find("no channel 2"), std::string::npos);
    // None of the refused sums added a channel.
    EXPECT_EQ(rec.ChannelCount(), 2);

    // Sums of channel 0 fill the recording up to kMaxChannels; the next sum is refused.
    while (rec.ChannelCount() < kMaxChannels)
        SumChannels(rec, {0});
    EXPECT_EQ(message({0}), "Zu viele Kanäle: eine Aufzeichnung fasst höchstens 128.");
    EXPECT_EQ(rec.ChannelCount(), kMaxChannels);
    // The same refusal in Spanish: the message follows the language in force when it is thrown.
    SetSprache(Spanish);
    EXPECT_EQ(message({0}), "Demasiados canales: una grabación contiene como máximo 128.");
}

// A sum of a sum whose component was deleted: the first sum keeps what it was computed from,
// in memory and in the saved file.
TEST_F(ChannelOpsTest, SumWithADeletedComponentKeepsItsSamplesForGood)
{
    TAufzeichnung rec = Recording({{"X", 'B', {3, 6, 0}},
                                   {"Y", 'B', {4, 8, 1}},
                                   {"Z", 'B', {12, 0, 0}},
                                   {"E", 'E', {1, 1, 1}}});
    rec.ViewTo = 2;
    // Sample by sample: sqrt(9+16) = 5, sqrt(36+64) = 10, sqrt(0+1) = 1.
    const int first = SumChannels(rec, {0, 1}); // 5, 10, 1
    ASSERT_EQ(first, 4);
    rec.DeleteChannel(0); // X goes; the first sum moves into its place
    ASSERT_EQ(rec.Channel(0).Name, "X Y");
    // The sum keeps only Y, now at index 1, as a component and is marked as having lost one.
    EXPECT_TRUE(rec.Channel(0).ComponentDeleted);
    EXPECT_EQ(rec.Channel(0).SubChannels, (std::vector<TKanal*>{&rec.Channel(1)}));

    // Sample by sample with Z: sqrt(25+144) = 13, sqrt(100+0) = 10, sqrt(1+0) = 1.
    const int second = SumChannels(rec, {0, 2}); // with Z
    // The first sum still holds its samples from X and Y and was not worked out again from Y
    // alone.
    EXPECT_EQ(rec.Channel(0).Samples, (std::vector<float>{5, 10, 1}));
    EXPECT_EQ(rec.Channel(second).Samples, (std::vector<float>{13, 10, 1}));
    // Once more, now with the second sum as a component: nothing moves.
    const int third = SumChannels(rec, {0, second});
    EXPECT_EQ(rec.Channel(0).Samples, (std::vector<float>{5, 10, 1}));
    EXPECT_EQ(rec.Channel(second).Samples, (std::vector<float>{13, 10, 1}));
    // sqrt(5² + 13²) = sqrt(25 + 169).
    EXPECT_FLOAT_EQ(rec.Channel(third).Samples[0], static_cast<float>(std::sqrt(194.0)));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("sums.txt")).toStdString();
    ASSERT_EQ(WriteLogFile(rec, path), SaveOutcome::Saved);
    TAufzeichnung back;
    ASSERT_EQ(ReadLogFile(back, path, {}), LoadOutcome::Loaded);
    ASSERT_EQ(back.ChannelCount(), rec.ChannelCount());
    // Both sums come back from the file with the same samples, so those samples are stored as they
    // are and not worked out again from the components on reading.
    for (int k : {0, second})
        EXPECT_EQ(back.Channel(k).Samples, rec.Channel(k).Samples) << k;
}

TEST_F(ChannelOpsTest, NamesTheHeaderCannotHoldAreRefused)
{
    SetSprache(English);
    TAufzeichnung rec = Recording({{"X", 'B', {1, 2}}, {"Y", 'B', {3, 4}}});
    rec.ViewTo = 1;
    // Refused: "user" in any mix of upper and lower case, and any name with a double quote, a
    // semicolon, a line feed or a carriage return.
    for (const char* name :
         {"user", "User", "USER", "uSeR", "Kanal \"A\"", "\"", "a;b", ";", "erste\nzweite", "a\rb"})
    {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ChannelNameStorable(name));
        try
        {
            RenameChannel(rec, 0, name);
            // Reached only if RenameChannel did not throw.
            ADD_FAILURE() << "renamed";
        }
        catch (const VError& e)
        {
            EXPECT_EQ(std::string(e.what()), Txt(kTextChannelNameNotStorable));
        }
        EXPECT_EQ(rec.Channel(0).Name, "X");
        // A refused name leaves the recording unmarked.
        EXPECT_FALSE(rec.Modified);
    }
    // Names that merely look alike are written and read back as they are.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("names.txt")).toStdString();
    // Names close to the refused ones, the empty name, a tab and a non-ASCII letter all survive a
    // save and a reload unchanged.
    for (const char* name : {"Users", "user 1", " user", "Benutzer", "a b", "a\tb", "", "Tür"})
    {
        SCOPED_TRACE(name);
        EXPECT_TRUE(ChannelNameStorable(name));
        RenameChannel(rec, 0, name);
        ASSERT_EQ(WriteLogFile(rec, path), SaveOutcome::Saved);
        TAufzeichnung back;
        ASSERT_EQ(ReadLogFile(back, path, {}), LoadOutcome::Loaded);
        ASSERT_EQ(back.ChannelCount(), 2);
        EXPECT_EQ(back.Channel(0).Name, name);
        EXPECT_EQ(back.Channel(1).Name, "Y");
        EXPECT_EQ(back.Channel(1).Samples, rec.Channel(1).Samples);
    }
}

TEST_F(ChannelOpsTest, MagneticSwitchConvertsEveryNanoteslaChannelAndBack)
{
    TAufzeichnung rec =
        Recording({{"B1", 'B', {250, 12.5f}}, {"E", 'E', {250, 1}}, {"B2", 'B', {0.3f, 1e6f}}});
    rec.Channel(0).Params.EdgeCriterion = 3;
    rec.Channel(0).Params.EdgeThreshold = 200;

    // Both 'B' channels are switched and counted: 250 nT becomes 2.5 mG, and 1e6 nT becomes 1e4
    // mG, a factor of 100.
    EXPECT_EQ(SwitchMagneticUnit(rec, true), 2);
    EXPECT_TRUE(rec.Modified);
    EXPECT_EQ(rec.Channel(0).UnitText, "mG");
    EXPECT_EQ(rec.Channel(0).Samples[0], 2.5f);
    EXPECT_EQ(rec.Channel(2).UnitCode, 'b');
    EXPECT_EQ(rec.Channel(2).Samples[1], 1e4f);
    // The switched channel's error flags are cleared, unlike those of the V/m channel.
    EXPECT_EQ(rec.Channel(0).SampleFlags, (std::vector<uint8_t>{0, 0}));
    // The V/m channel keeps its values and its error marks; thresholds keep their numbers.
    EXPECT_EQ(rec.Channel(1).Samples[0], 250.0f);
    EXPECT_EQ(rec.Channel(1).SampleFlags[0], 1);
    EXPECT_EQ(rec.Channel(0).Params.EdgeThreshold, 200);

    // Switching again finds no nT channel; the way back restores the values.
    EXPECT_EQ(SwitchMagneticUnit(rec, true), 0);
    // Only the two switched channels go back; FLOAT_EQ because dividing by 100 and multiplying
    // again need not give the very same float.
    EXPECT_EQ(SwitchMagneticUnit(rec, false), 2);
    EXPECT_EQ(rec.Channel(0).UnitText, "nT");
    EXPECT_FLOAT_EQ(rec.Channel(0).Samples[1], 12.5f);
    EXPECT_FLOAT_EQ(rec.Channel(2).Samples[0], 0.3f);
}

TEST_F(ChannelOpsTest, RenameMarksTheRecordingChanged)
{
    TAufzeichnung rec = Recording({{"X", 'B', {1}}});
    RenameChannel(rec, 0, "Bett");
    EXPECT_EQ(rec.Channel(0).Name, "Bett");
    EXPECT_TRUE(rec.Modified);
    // Index 1 is past the single channel, and RequireChannel rejects a negative index.
    EXPECT_THROW(RenameChannel(rec, 1, "no"), VError);
    EXPECT_THROW(RequireChannel(rec, -1), VError);
}

} // namespace
} // namespace vurodor
