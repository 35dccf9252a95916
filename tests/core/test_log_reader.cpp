// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DateTime.h"
#include "core/LogReader.h"
#include "support/RecordingDiff.h"
#include "test_log_files.h"
#include "test_wave_bytes.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vurodor
{
namespace
{

namespace fs = std::filesystem;

// Each line is followed by CR LF, the last one too, so files built here always end with a line
// end.
std::string Lines(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& line : lines)
        out += line + "\r\n";
    return out;
}

// A data line of 1 February 2021 at the given time.
std::string At(const std::string& time, const std::string& rest)
{
    // The time carries a decimal comma, as in "10:11:12,345". The rest holds the value cells and,
    // after the last semicolon, the comment cell.
    return "01.02.2021 " + time + ";" + rest;
}

// The unit codes B and E come before " Date", and the r after them is no peak mark. "User" closes
// the list of names, so this header gives two channels, "B" in nT and "E" in V/m.
const std::string kTwoChannels = "BEr Date;\"B\";\"E\";User";

class LogReaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directories(folder_);
        // Each channel index gets its own colour, 0x00100000 plus the index, so a test can see
        // which index the reader asked for: channel 1 gets 0x00100001.
        cb_.colorOf = [](int i) { return 0x00100000u + static_cast<uint32_t>(i); };
    }

    // Writes the bytes into the log folder and returns the path. A repeated name overwrites the
    // file, so a loop of loads can keep using "log.txt".
    std::string Write(const std::string& bytes, const std::string& name = "log.txt") const
    {
        const fs::path path = folder_ / name;
        logtest::WriteBytes(path, bytes);
        return path.string();
    }

    // Every load goes into the same rec_, so each case in a loop also checks that a new file
    // replaces whatever the previous case left there.
    LoadOutcome Load(const std::vector<std::string>& lines, const std::string& name = "log.txt")
    {
        return ReadLogFile(rec_, Write(Lines(lines), name), cb_);
    }

    // scratch_ is declared before folder_ because members are initialised in declaration order,
    // and folder_ is built from scratch_'s path.
    logtest::ScratchFolder scratch_;
    fs::path folder_ = scratch_.Path() / "log"; // outside it: files a log must not reach
    LoadCallbacks cb_;
    TAufzeichnung rec_;
};

TEST_F(LogReaderTest, ReadsTheWritersHeaderAndADataLine)
{
    ASSERT_EQ(Load({kTwoChannels, At("10:11:12,345", "1,5;-0,25;")}), LoadOutcome::Loaded);

    ASSERT_EQ(rec_.ChannelCount(), 2);
    EXPECT_EQ(rec_.Channel(0).Name, "B");
    EXPECT_EQ(rec_.Channel(0).UnitCode, 'B');
    EXPECT_EQ(rec_.Channel(0).UnitText, "nT");
    EXPECT_EQ(rec_.Channel(1).Name, "E");
    EXPECT_EQ(rec_.Channel(1).UnitText, "V/m");
    EXPECT_EQ(rec_.Channel(1).Color, 0x00100001u);
    EXPECT_FALSE(rec_.PeakValues);
    ASSERT_EQ(rec_.SampleCount(), 1);
    // The reader keeps the time only to the tenth of a second: ",345" comes back as 300 ms.
    EXPECT_DOUBLE_EQ(rec_.Times[0], EncodeDateTime(2021, 2, 1, 10, 11, 12, 300));
    // With decimal commas, "1,5" reads as 1.5 and "-0,25" as -0.25.
    EXPECT_EQ(rec_.Channel(0).Samples, std::vector<float>{1.5f});
    EXPECT_EQ(rec_.Channel(1).Samples, std::vector<float>{-0.25f});
    EXPECT_EQ(rec_.Channel(1).SampleFlags, std::vector<uint8_t>{0});
    EXPECT_TRUE(rec_.Comments.empty());
    EXPECT_TRUE(rec_.AudioComments.empty());
    // With no range marker and a single sample, the viewed range is 0 to 0, that one sample.
    EXPECT_EQ(rec_.ViewFrom, 0);
    EXPECT_EQ(rec_.ViewTo, 0);
    EXPECT_FALSE(rec_.Modified);
    EXPECT_EQ(rec_.Title, "");
}

// An editor that saves as "UTF-8 with BOM" puts three bytes before the unit codes; the recording
// is the same as without them, whichever way it is read.
TEST_F(LogReaderTest, AByteOrderMarkBeforeTheHeaderIsNoPartOfIt)
{
    // The header names three channels with the codes B, E and U, the third with a non-ASCII name.
    // The last line has no comma, so the reader passes over it.
    const std::string text =
        Lines({"BEUr Date;\"B\";\"E\";\"K\u00f6rper\";User", At("10:00:00,0", "1;2;3;"),
               At("10:00:01,0", "4;5;6;"), "CT\u00fcr zu"});
    // Both reading modes are checked, the plain one and the one the failure message calls
    // "blocks". The byte order mark must make no difference in either.
    for (const bool plain : {true, false})
    {
        LogReadOptions options;
        options.Plain = plain;
        TAufzeichnung without;
        ASSERT_EQ(ReadLogFile(without, Write(text), cb_, options), LoadOutcome::Loaded);
        TAufzeichnung with;
        // EF BB BF is the UTF-8 byte order mark. Channel 0 must still come out with code B and
        // unit nT, as the checks below require.
        ASSERT_EQ(ReadLogFile(with, Write("\xEF\xBB\xBF" + text), cb_, options),
                  LoadOutcome::Loaded);
        // An empty string means RecordingDiff found no field in which the two recordings differ.
        EXPECT_EQ(test::RecordingDiff(with, without), "") << (plain ? "plain" : "blocks");
        ASSERT_EQ(with.ChannelCount(), 3);
        EXPECT_EQ(with.Channel(0).UnitText, "nT");
        EXPECT_EQ(with.Channel(2).UnitCode, 'U');
    }
}

TEST_F(LogReaderTest, ChannelCountFollowsTheUserCellOrTheNumberOfCells)
{
    struct Case
    {
        std::string header;
        std::vector<std::string> names;
    };
    // Names run from the cell after the date cell up to a "User" cell, matched in any letter case,
    // and cells after it are dropped. Quotes are removed and a blank inside them is kept. "r
    // Date;User" gives no channel at all, yet the data line still makes one sample.
    const Case cases[] = {
        {"BE Date;X;Y;Z", {"X", "Y"}}, // no "User", 5 cells
        {"B Date;\"A\";uSeR;more;cells", {"A"}},
        {"B Date;\"A B\";\"C\";User", {"A B", "C"}},
        {"BE Date;X;Y;Z;USER;W", {"X", "Y", "Z"}},
        {"r Date;User", {}},
    };
    for (const Case& c : cases)
    {
        // Every case gets the same data line with four values, more than any header names, and the
        // load still succeeds with one sample.
        ASSERT_EQ(Load({c.header, At("10:00:00,0", "1;2;3;4;")}), LoadOutcome::Loaded) << c.header;
        std::vector<std::string> names;
        for (const auto& k : rec_.Channels)
            names.push_back(k->Name);
        EXPECT_EQ(names, c.names) << c.header;
        EXPECT_EQ(rec_.SampleCount(), 1) << c.header;
    }
}

TEST_F(LogReaderTest, MissingUnitCodesArePaddedWithUnderscore)
{
    // Two codes for four channels: the missing codes become '_' with no unit text, and 'b' is read
    // as mG.
    ASSERT_EQ(Load({"Bb Date;\"1\";\"2\";\"3\";\"4\";User", At("10:00:00,0", "1;2;3;4;")}),
              LoadOutcome::Loaded);
    ASSERT_EQ(rec_.ChannelCount(), 4);
    const char codes[] = {'B', 'b', '_', '_'};
    const char* texts[] = {"nT", "mG", "", ""};
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ(rec_.Channel(k).UnitCode, codes[k]) << k;
        EXPECT_EQ(rec_.Channel(k).UnitText, texts[k]) << k;
    }
}

TEST_F(LogReaderTest, APAnywhereInTheCodesCellMeansPeakValues)
{
    const std::pair<std::string, bool> cases[] = {
        {"BEp Date;B;E;User", true},
        {"BEr Date;B;E;User", false},
        {"pE Date;B;E;User", true}, // the "p" is also the first channel's code
    };
    for (const auto& [header, peak] : cases)
    {
        ASSERT_EQ(Load({header, At("10:00:00,0", "1;2;")}), LoadOutcome::Loaded);
        EXPECT_EQ(rec_.PeakValues, peak) << header;
    }
    // This checks the last case, "pE": the 'p' that marks peak values still serves as the unit
    // code of channel 0.
    EXPECT_EQ(rec_.Channel(0).UnitCode, 'p');
}

TEST_F(LogReaderTest, ValueCellsAndTheBlankAsSeparator)
{
    // A cell such as "1,2.3", with both a comma and a dot, reads as 0 without failing the load.
    // The blank in "12 µT" splits the cell just as a semicolon would.
    ASSERT_EQ(
        Load({kTwoChannels, At("10:00:00,0", "1,2.3;4,5;"), At("10:00:01,0", "12 \xC2\xB5T;7;")}),
        LoadOutcome::Loaded);
    ASSERT_EQ(rec_.SampleCount(), 2);
    EXPECT_EQ(rec_.Channel(0).Samples[0], 0.0f);
    EXPECT_EQ(rec_.Channel(1).Samples[0], 4.5f);
    // "µT" becomes the second channel's cell, and the 7 moves into the comment.
    EXPECT_EQ(rec_.Channel(0).Samples[1], 12.0f);
    EXPECT_EQ(rec_.Channel(1).Samples[1], 0.0f);
    ASSERT_EQ(rec_.Comments.size(), 1u);
    EXPECT_EQ(rec_.Comments[0].Text, "7");
    EXPECT_EQ(rec_.Comments[0].SampleIndex, 1);
}

TEST_F(LogReaderTest, CommentsByTheirFirstCharacter)
{
    // The comment cell is sorted by its first character. Runs of blanks shrink to one, quotes are
    // removed, and further cells are appended with one blank; a cell of blanks only gives no
    // comment.
    ASSERT_EQ(
        Load({kTwoChannels, At("10:00:00,0", "1;2;Abend"), // audio, but there is no file "bend"
              At("10:00:01,0", "3;4;ende"),                // text
              At("10:00:02,0", "5;6;E"),                   // error mark
              At("10:00:03,0", "7;8;#not shown"),          // ignored
              At("10:00:04,0", "9;10;Licht   aus ;"),      // cells joined with one blank
              At("10:00:05,0", "11;12;\"T\xC3\xBCr\";auf"),
              At("10:00:06,0", "13;14; ; ")}), // blanks only: nothing
        LoadOutcome::Loaded);
    // Every line gives a sample, whatever its comment became, so there are seven samples but only
    // three text comments.
    ASSERT_EQ(rec_.SampleCount(), 7);
    EXPECT_TRUE(rec_.AudioComments.empty());
    ASSERT_EQ(rec_.Comments.size(), 3u);
    EXPECT_EQ(rec_.Comments[0].Text, "ende");
    EXPECT_EQ(rec_.Comments[0].SampleIndex, 1);
    // HitLeft and HitBottom are -1 on every comment the reader makes.
    EXPECT_EQ(rec_.Comments[0].HitLeft, -1);
    EXPECT_EQ(rec_.Comments[0].HitBottom, -1);
    EXPECT_EQ(rec_.Comments[1].Text, "Licht aus");
    EXPECT_EQ(rec_.Comments[1].SampleIndex, 4);
    EXPECT_EQ(rec_.Comments[2].Text, "T\xC3\xBCr auf");
    EXPECT_EQ(rec_.Comments[2].SampleIndex, 5);

    // The error mark flags the sample in every channel and keeps its values.
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(rec_.Channel(k).SampleFlags, (std::vector<uint8_t>{0, 0, 1, 0, 0, 0, 0})) << k;
    // Sample 2's values are the ones on its line; the "E" in its comment cell changes only the
    // flags.
    EXPECT_EQ(rec_.Channel(0).Samples[2], 5.0f);
    EXPECT_EQ(rec_.Channel(1).Samples[2], 6.0f);
}

TEST_F(LogReaderTest, AudioCommentsComeOnlyFromUsableWaveFilesInTheLogFolder)
{
    // One second of 8-bit mono sound at 8000 Hz, every sample at 128, the midpoint for unsigned
    // 8-bit samples. The reader needs a valid wave file, not its sound.
    const std::string wave = wavetest::MonoWave8(8000, std::vector<int>(8000, 128));
    // A name without ".wav" is accepted as long as the file is a valid wave file, as the first
    // sample shows.
    logtest::WriteBytes(folder_ / "bend", wave);
    logtest::WriteBytes(folder_ / "note 2.wav", wave);
    logtest::WriteBytes(folder_ / "broken.wav", "not a wave file at all");
    fs::create_directories(folder_ / "sub");
    logtest::WriteBytes(folder_ / "sub" / "inner.wav", wave);
    logtest::WriteBytes(folder_.parent_path() / "outside.wav", wave);

    // Only "bend" and "note   2.wav" are kept. The invalid file, the path that climbs out through
    // "..", the file in a subfolder and the absolute path are all refused. The blanks in the last
    // name shrink to one before the file is looked up.
    ASSERT_EQ(
        Load({kTwoChannels, At("10:00:00,0", "1;2;Abend"), At("10:00:01,0", "1;2;Abroken.wav"),
              At("10:00:02,0", "1;2;A../outside.wav"), At("10:00:03,0", "1;2;Asub/inner.wav"),
              At("10:00:04,0", "1;2;A" + (folder_ / "bend").string()),
              At("10:00:05,0", "1;2;Anote   2.wav")}),
        LoadOutcome::Loaded);
    EXPECT_EQ(rec_.SampleCount(), 6);
    // A refused audio comment does not become a text comment either.
    EXPECT_TRUE(rec_.Comments.empty());
    ASSERT_EQ(rec_.AudioComments.size(), 2u);
    const TWaveFile& first = *rec_.AudioComments[0];
    EXPECT_EQ(first.SampleIndex, 0);
    // An audio comment starts at the time of the sample it is attached to.
    EXPECT_EQ(first.StartTime, rec_.Times[0]);
    EXPECT_EQ(fs::path(first.WaveFileName), folder_ / "bend");
    const TWaveFile& second = *rec_.AudioComments[1];
    EXPECT_EQ(second.SampleIndex, 5);
    EXPECT_EQ(fs::path(second.WaveFileName), folder_ / "note 2.wav");
}

TEST_F(LogReaderTest, StopRuleEndsTheReadingWithoutAMessage)
{
    struct Case
    {
        const char* name;
        std::string line;
        int32_t count; // samples read: 2 when the line stops, 4 when it is ignored, 5 when read
    };
    // The base file has samples at 10:00:00 and 10:00:01, then the case line, then two more. A
    // stopping line keeps the first two samples, and an ignored line lets four through. The limits
    // lie between 14 and 15 minutes before the first sample and between 999 and 1001 days after
    // it. A time 14 minutes early is still read, so times need not rise.
    const Case cases[] = {
        {"15 minutes before the first", At("09:45:00,0", "1;2;"), 2},
        {"14 minutes before the first is still inside", At("09:46:00,0", "1;2;"), 5},
        {"1001 days after the first", "30.10.2023 10:00:00,0;1;2;", 2},
        {"999 days after the first", "28.10.2023 10:00:00,0;1;2;", 5},
        {"too few cells", At("10:00:05,0", "1"), 2},
        {"just enough cells", At("10:00:05,0", "1;2"), 5},
        {"comma without a leading digit", "x,y", 2},
        {"another marker", "#X", 2},
        {"marker of one character is ignored", "#", 4},
        {"line without comma is ignored", "10 blah", 4},
        {"empty line is ignored", "", 4},
    };
    for (const Case& c : cases)
    {
        ASSERT_EQ(Load({kTwoChannels, At("10:00:00,0", "1;2;"), At("10:00:01,0", "3;4;"), c.line,
                        At("10:00:02,0", "5;6;"), At("10:00:03,0", "7;8;")}),
                  LoadOutcome::Loaded)
            << c.name;
        EXPECT_EQ(rec_.SampleCount(), c.count) << c.name;
        EXPECT_EQ(rec_.Channel(0).Count(), c.count) << c.name;
        // Without a range marker the viewed range ends at the last sample read, so ViewTo follows
        // the count.
        EXPECT_EQ(rec_.ViewTo, c.count - 1) << c.name;
    }
}

TEST_F(LogReaderTest, RangeMarkerSetsTheViewedRangeWhenItIsUsable)
{
    std::vector<std::string> lines = {kTwoChannels};
    for (int s = 0; s < 10; ++s)
        lines.push_back(At("10:00:0" + std::to_string(s) + ",0", "1;2;"));
    struct Case
    {
        std::string marker;
        int32_t from;
        int32_t to;
    };
    // Ten samples have indices 0 to 9. A range that is reversed, one sample wide or reaches past
    // index 9 ends as the full range 0 to 9. A negative start is read as 0 and keeps its end.
    const Case cases[] = {
        {"#R3 5", 3, 5},  {"#R5 3", 0, 9},  // accepted while reading, given up at the end
        {"#R0 9", 0, 9},  {"#R3 10", 0, 9}, // 10 is beyond the last sample: ViewTo stays 0
        {"#R-1 4", 0, 4}, {"#R4 4", 0, 9},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> withMarker = lines;
        withMarker.push_back(c.marker);
        ASSERT_EQ(Load(withMarker), LoadOutcome::Loaded) << c.marker;
        EXPECT_EQ(rec_.ViewFrom, c.from) << c.marker;
        EXPECT_EQ(rec_.ViewTo, c.to) << c.marker;
    }

    // A range given before the samples that it names is not usable yet.
    std::vector<std::string> early = {kTwoChannels, "#R3 5"};
    // The samples follow the marker here: the list is copied without its header line.
    early.insert(early.end(), lines.begin() + 1, lines.end());
    ASSERT_EQ(Load(early), LoadOutcome::Loaded);
    EXPECT_EQ(rec_.ViewFrom, 0);
    EXPECT_EQ(rec_.ViewTo, 9);
}

TEST_F(LogReaderTest, ChannelAndTitleMarkers)
{
    // In a "#C" line the third item is the edge criterion and the fourth the threshold, quoted
    // with a leading blank and an exponent. "#C7" names a channel that does not exist and is
    // passed over without an error.
    ASSERT_EQ(Load({kTwoChannels, At("10:00:00,0", "1;2;"), At("10:00:01,0", "1;2;"),
                    "#C1 E,E,2,\" 5.00000000000000E-01\"", "#C0 B,B", "#C7 X,X,1,\" 2.0E+00\"",
                    "#T\"Bett, Kopf\",Nacht"}),
              LoadOutcome::Loaded);
    EXPECT_EQ(rec_.Channel(1).Params.EdgeCriterion, 2);
    EXPECT_DOUBLE_EQ(rec_.Channel(1).Params.EdgeThreshold, 0.5);
    // Three items or fewer change nothing.
    EXPECT_EQ(rec_.Channel(0).Params.EdgeCriterion, 0);
    // Criterion 0 and threshold -1.0 are what a channel has when no marker set them.
    EXPECT_DOUBLE_EQ(rec_.Channel(0).Params.EdgeThreshold, -1.0);
    // Title keeps the marker text as written, quotes and comma included. TitleLines splits it at
    // commas outside quotes and drops the quotes.
    EXPECT_EQ(rec_.Title, "\"Bett, Kopf\",Nacht");
    EXPECT_EQ(rec_.TitleLines(), (std::vector<std::string>{"Bett, Kopf", "Nacht"}));
}

TEST_F(LogReaderTest, MarkerPayloadsAreCutAt255Characters)
{
    const std::string longTitle(300, 't');
    ASSERT_EQ(Load({kTwoChannels, At("10:00:00,0", "1;2;"), "#T" + longTitle}),
              LoadOutcome::Loaded);
    // Of the 300 characters after "#T", the first 255 are kept.
    EXPECT_EQ(rec_.Title, std::string(255, 't'));
}

TEST_F(LogReaderTest, ReservedChannelsAreRemoved)
{
    // Builds a header for n channels, all coded B, named K0, K1 and so on, with Res1 at index 8
    // and Res2 at index 9.
    auto header = [](int n)
    {
        std::string codes(static_cast<size_t>(n), 'B');
        std::string h = codes + "r Date;";
        for (int k = 0; k < n; ++k)
            h += "\"" +
                 (k == 8   ? std::string("Res1")
                  : k == 9 ? "Res2"
                           : "K" + std::to_string(k)) +
                 "\";";
        return h + "User";
    };
    // Value k goes into channel k, so each sample shows where the reader put each channel.
    auto values = [](int n)
    {
        std::string v;
        for (int k = 0; k < n; ++k)
            v += std::to_string(k) + ";";
        return v;
    };

    ASSERT_EQ(Load({header(10), At("10:00:00,0", values(10))}), LoadOutcome::Loaded);
    // The pair Res1 and Res2 is removed, leaving K0 to K7, and the removal does not mark the
    // recording as modified.
    ASSERT_EQ(rec_.ChannelCount(), 8);
    EXPECT_EQ(rec_.Channel(7).Name, "K7");
    EXPECT_FALSE(rec_.Modified);

    // With more channels the last ones move into places 8 and 9.
    ASSERT_EQ(Load({header(12), At("10:00:00,0", values(12))}), LoadOutcome::Loaded);
    ASSERT_EQ(rec_.ChannelCount(), 10);
    EXPECT_EQ(rec_.Channel(8).Name, "K10");
    EXPECT_EQ(rec_.Channel(8).Samples[0], 10.0f);
    EXPECT_EQ(rec_.Channel(9).Name, "K11");
    EXPECT_EQ(rec_.Channel(9).Samples[0], 11.0f);

    // Only both names together are reserved.
    ASSERT_EQ(Load({"BBBBBBBBBBr Date;0;1;2;3;4;5;6;7;Res1;X;User", At("10:00:00,0", values(10))}),
              LoadOutcome::Loaded);
    EXPECT_EQ(rec_.ChannelCount(), 10);
}

TEST_F(LogReaderTest, ARejectedFileLeavesTheRecordingAsItWas)
{
    const std::string good = Write(
        Lines({kTwoChannels, At("10:00:00,0", "1;2;"), At("10:00:01,0", "3;4;"), "#R0 1", "#TH"}),
        "good.txt");
    ASSERT_EQ(ReadLogFile(rec_, good, cb_), LoadOutcome::Loaded);
    // Modified is set by hand so that the checks below can show that failed loads leave even this
    // flag alone.
    rec_.Modified = true;

    // The first line has no semicolon, so the whole file is refused as InvalidFile. An empty file
    // gets the same outcome, and neither throws.
    const std::string bad = Write("no semicolon here\r\n01.02.2021 10:00:00,0,1,2\r\n", "bad.txt");
    EXPECT_EQ(ReadLogFile(rec_, bad, cb_), LoadOutcome::InvalidFile);
    EXPECT_EQ(ReadLogFile(rec_, Write("", "empty.txt"), cb_), LoadOutcome::InvalidFile);

    EXPECT_EQ(rec_.FileName, good);
    EXPECT_EQ(rec_.Title, "H");
    EXPECT_EQ(rec_.ViewFrom, 0);
    EXPECT_EQ(rec_.ViewTo, 1);
    EXPECT_TRUE(rec_.Modified);
    ASSERT_EQ(rec_.ChannelCount(), 2);
    EXPECT_EQ(rec_.Channel(1).Samples, (std::vector<float>{2, 4}));
    EXPECT_EQ(rec_.SampleCount(), 2);
}

TEST_F(LogReaderTest, AFileThatCannotBeOpenedLeavesTheRecordingAsItWas)
{
    const std::string good = Write(Lines({kTwoChannels, At("10:00:00,0", "1;2;"), "#TH"}));
    ASSERT_EQ(ReadLogFile(rec_, good, cb_), LoadOutcome::Loaded);
    // A file that cannot be opened throws VError instead of returning an outcome.
    EXPECT_THROW(ReadLogFile(rec_, (folder_ / "missing.txt").string(), cb_), VError);
    EXPECT_EQ(rec_.FileName, good);
    EXPECT_EQ(rec_.Title, "H");
    EXPECT_EQ(rec_.ChannelCount(), 2);
}

TEST_F(LogReaderTest, AHeaderThatCannotBeSetUpIsAnErrorAndKeepsTheOldRecording)
{
    const std::string good = Write(Lines({kTwoChannels, At("10:00:00,0", "1;2;"), "#TH"}));
    ASSERT_EQ(ReadLogFile(rec_, good, cb_), LoadOutcome::Loaded);

    auto headerOf = [](int n)
    {
        std::string h = std::string(static_cast<size_t>(n), 'B') + "r Date;";
        for (int k = 0; k < n; ++k)
            h += "\"K" + std::to_string(k) + "\";";
        return h + "User";
    };
    // 129 channels is one more than allowed. "a;b" and "B;User" are headers the reader cannot set
    // up, and they throw rather than return InvalidFile.
    const std::string tooMany = headerOf(129);
    for (const std::string& header : {tooMany, std::string("a;b"), std::string("B;User")})
    {
        const std::string path = Write(Lines({header, At("10:00:00,0", "1;")}), "bad.txt");
        try
        {
            ReadLogFile(rec_, path, cb_);
            ADD_FAILURE() << "no error for " << header;
        }
        catch (const LogReadError& e)
        {
            // A SampleCount of -1 marks an error in the header, before any sample was read. what()
            // is the description and the header line, separated by CR LF.
            EXPECT_EQ(e.SampleCount, -1);
            EXPECT_EQ(e.Line, header);
            EXPECT_FALSE(e.Description.empty());
            EXPECT_EQ(std::string(e.what()), e.Description + "\r\n" + header);
        }
        EXPECT_EQ(rec_.FileName, good);
        EXPECT_EQ(rec_.Title, "H");
        ASSERT_EQ(rec_.ChannelCount(), 2);
        EXPECT_EQ(rec_.SampleCount(), 1);
    }

    // 128 channels are allowed.
    ASSERT_EQ(ReadLogFile(rec_, Write(Lines({headerOf(128), At("10:00:00,0", "1;")})), cb_),
              LoadOutcome::Loaded);
    EXPECT_EQ(rec_.ChannelCount(), 128);
}

TEST_F(LogReaderTest, AnErrorInALineAbandonsTheLoadAndLeavesAConsistentRecording)
{
    struct Case
    {
        std::string line;
    };
    // Each case line follows two samples and "#R0 1". The sample after it is never reached.
    const Case cases[] = {
        {At("1x:00:02,0", "5;6;")},     // a time that cannot be read
        {"31.02.2021 10:00:02,0;5;6;"}, // an impossible date
        {"#R 3 5"},                     // a blank right after the marker
        {"#R1"},                        // no blank
        {"#R1 x"},                      // not a number
        {"#Cx B,B,0,1"},                // channel index not a number
        {"#C1"},                        // no blank
        {"#C1 E,E,x,\" 1.0E+00\""},     // criterion not an integer
    };
    for (const Case& c : cases)
    {
        const std::string path =
            Write(Lines({kTwoChannels, At("10:00:00,0", "1;2;"), At("10:00:01,0", "3;4;"), "#R0 1",
                         c.line, At("10:00:03,0", "7;8;")}));
        try
        {
            ReadLogFile(rec_, path, cb_);
            ADD_FAILURE() << "no error for " << c.line;
        }
        catch (const LogReadError& e)
        {
            // For an error in a line, what() also carries the number of samples read, between the
            // description and the line.
            EXPECT_EQ(e.SampleCount, 2) << c.line;
            EXPECT_EQ(e.Line, c.line);
            EXPECT_EQ(std::string(e.what()), e.Description + "\r\n2\r\n" + c.line);
        }
        // The recording keeps the two samples read before the error. The range is 0 to 0, not the
        // one from "#R0 1".
        ASSERT_EQ(rec_.ChannelCount(), 2) << c.line;
        EXPECT_EQ(rec_.SampleCount(), 2) << c.line;
        EXPECT_EQ(rec_.Channel(0).Count(), 2) << c.line;
        EXPECT_EQ(rec_.Channel(1).Samples, (std::vector<float>{2, 4})) << c.line;
        EXPECT_EQ(rec_.ViewFrom, 0) << c.line;
        EXPECT_EQ(rec_.ViewTo, 0) << c.line;
        // No save can put the part that was read over the file.
        EXPECT_EQ(rec_.FileName, "") << c.line;
    }
}

TEST_F(LogReaderTest, MultiPointAndKtlFilesAreNotRead)
{
    const std::string good = Write(Lines({kTwoChannels, At("10:00:00,0", "1;2;"), "#TH"}));
    ASSERT_EQ(ReadLogFile(rec_, good, cb_), LoadOutcome::Loaded);

    // Names with a multi-point extension, in any letter case, get the MultiPoint outcome, and the
    // recording keeps its file name.
    for (const char* name : {"x.6PM", "x.4pm", "y.9Pm", "z.XPMQ"})
        EXPECT_EQ(ReadLogFile(rec_, Write(Lines({kTwoChannels}), name), cb_),
                  LoadOutcome::MultiPoint)
            << name;
    EXPECT_EQ(rec_.FileName, good);

    const std::string ktl = Write(Lines({kTwoChannels}), "x.ktl");
    // A ".ktl" name returns Ktl and takes over FileName, but the content of the previous recording
    // stays: title "H" and one sample.
    EXPECT_EQ(ReadLogFile(rec_, ktl, cb_), LoadOutcome::Ktl);
    EXPECT_EQ(rec_.FileName, ktl);
    EXPECT_EQ(rec_.Title, "H");
    EXPECT_EQ(rec_.SampleCount(), 1);

    // Neither ".PM" nor a dot in a folder name makes a multi-point file.
    EXPECT_FALSE(IsMultiPointPath("a.PM"));
    EXPECT_FALSE(IsMultiPointPath("dir.6PM/log"));
    EXPECT_TRUE(IsMultiPointPath("dir/log.6pm"));
    EXPECT_FALSE(IsKtlPath("a.ktlx"));
}

TEST_F(LogReaderTest, AnyLineEndGivesTheSameRecording)
{
    // The list includes an empty line and two text comments, "a" and "b". The expected recording
    // is read from the same lines ended with CR LF.
    const std::vector<std::string> lines = {
        kTwoChannels, At("10:00:00,0", "1;2;a"), "", At("10:00:01,0", "3;4;b"), "#R0 1", "#TT"};
    TAufzeichnung expected;
    ASSERT_EQ(ReadLogFile(expected, Write(Lines(lines), "crlf.txt"), cb_), LoadOutcome::Loaded);
    for (const char* end : {"\n", "\r"})
    {
        std::string bytes;
        for (const std::string& line : lines)
            bytes += line + end;
        bytes.pop_back(); // and no end after the last line
        TAufzeichnung rec;
        ASSERT_EQ(ReadLogFile(rec, Write(bytes, "other.txt"), cb_), LoadOutcome::Loaded);
        EXPECT_EQ(rec.Times, expected.Times);
        EXPECT_EQ(rec.Channel(1).Samples, expected.Channel(1).Samples);
        ASSERT_EQ(rec.Comments.size(), 2u);
        EXPECT_EQ(rec.Comments[1].Text, "b");
        EXPECT_EQ(rec.Title, "T");
        EXPECT_EQ(rec.ViewTo, 1);
    }
}

// A long recording with lines of changing length, so that every branch of the capacity estimate
// is taken; the result must be the same whatever the strategy starts from.
TEST_F(LogReaderTest, TheResultDoesNotDependOnTheCapacityStrategy)
{
    // 12345 samples two seconds apart, starting at 22:00, run past midnight into the next day, in
    // four channels.
    const int samples = 12345;
    std::string bytes = "BEUPr Date;\"B\";\"E\";\"U\";\"P\";User\r\n";
    for (int s = 0; s < samples; ++s)
    {
        const double t = EncodeDateTime(2021, 3, 12, 22) + s * 2.0 / 86400;
        const DateTimeFields f = DecodeDateTime(t);
        char line[200];
        // Channel 0 is s % 700 with s % 1000 as three decimals, so sample 701 reads "1,701".
        // Channel 3 is 0 with s % 1000 as decimals, so sample 12344 reads "0,344".
        std::snprintf(line, sizeof line,
                      "%02d.%02d.%04d %02d:%02d:%02d,000;%d,%03d;%d;%d,5;0,%03d;", f.day, f.month,
                      f.year, f.hour, f.minute, f.second, s % 700, s % 1000, s % 37, s % 5,
                      s % 1000);
        bytes += line;
        // A comment every 997 samples, padded with up to 59 'x', changes the line length so that
        // the estimate is wrong in both directions.
        if (s % 997 == 0)
            bytes +=
                "Kommentar " + std::to_string(s) + std::string(static_cast<size_t>(s % 60), 'x');
        // An "E" is appended to the comment cell. Where the cell was empty it is an error mark.
        if (s % 1500 == 3)
            bytes += "E";
        bytes += "\r\n";
    }
    // After the samples come the parameters for channel 2, the range 100 to 12000 and the title.
    bytes += "#C2 U,U,1,\" 3.0E+00\"\r\n#R100 12000\r\n#TNacht\r\n";
    const std::string path = Write(bytes);
    const auto size = static_cast<int64_t>(bytes.size());

    std::vector<double> progress;
    // The copy keeps cb_'s colour callback and adds progress reporting.
    LoadCallbacks cb = cb_;
    cb.progress = [&](double f) { progress.push_back(f); };
    TAufzeichnung expected;
    ASSERT_EQ(ReadLogFile(expected, path, cb), LoadOutcome::Loaded);
    ASSERT_EQ(expected.SampleCount(), samples);
    EXPECT_FLOAT_EQ(expected.Channel(0).Samples[701], 1.701f);
    EXPECT_FLOAT_EQ(expected.Channel(3).Samples[12344], 0.344f);
    // The first report is exactly 0, and every later one lies strictly between 0 and 1.
    ASSERT_GE(progress.size(), 3u);
    EXPECT_EQ(progress[0], 0.0);
    for (size_t p = 1; p < progress.size(); ++p)
    {
        EXPECT_GT(progress[p], 0.0);
        EXPECT_LT(progress[p], 1.0);
    }

    // The estimates range from none and tiny up to twenty times the real size. Each must give
    // exactly the recording read without an estimate.
    for (const int64_t estimate : {int64_t(0), int64_t(1), int64_t(300), size / 7, size * 20})
    {
        TAufzeichnung rec;
        LogReadOptions options;
        options.SizeEstimate = estimate;
        ASSERT_EQ(ReadLogFile(rec, path, cb_, options), LoadOutcome::Loaded) << estimate;
        EXPECT_EQ(rec.Times, expected.Times) << estimate;
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_EQ(rec.Channel(k).Samples, expected.Channel(k).Samples) << estimate;
            EXPECT_EQ(rec.Channel(k).SampleFlags, expected.Channel(k).SampleFlags) << estimate;
            EXPECT_EQ(rec.Channel(k).Params, expected.Channel(k).Params) << estimate;
        }
        ASSERT_EQ(rec.Comments.size(), expected.Comments.size()) << estimate;
        for (size_t c = 0; c < rec.Comments.size(); ++c)
        {
            EXPECT_EQ(rec.Comments[c].Text, expected.Comments[c].Text);
            EXPECT_EQ(rec.Comments[c].SampleIndex, expected.Comments[c].SampleIndex);
        }
        EXPECT_EQ(rec.ViewFrom, 100) << estimate;
        EXPECT_EQ(rec.ViewTo, 12000) << estimate;
        EXPECT_EQ(rec.Title, "Nacht") << estimate;
    }
}

} // namespace
} // namespace vurodor
