// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DateTime.h"
#include "core/LogReader.h"
#include "core/LogWriter.h"
#include "test_log_files.h"
#include "test_wave_bytes.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace vurodor
{
namespace
{

namespace fs = std::filesystem;

// The number of decimals follows the magnitude before rounding: three below 10, two below 100, one
// below 1000, none above. So 9.9996 becomes "10,000" and 999.96 becomes "1000,0".
TEST(FormatLogValue, MaskByMagnitudeWithDecimalComma)
{
    const std::pair<float, std::string> cases[] = {
        {0.25f, "0,250"},    {12.345f, "12,35"},
        {123.46f, "123,5"},  {1234.4f, "1234"},
        {9.9996f, "10,000"}, // rounded, though below 10
        {-3.0f, "-3,000"},   {10.0f, "10,00"},
        {99.996f, "100,00"}, {999.96f, "1000,0"},
        {12345.6f, "12346"}, {0.0f, "0,000"},
        {-12.5f, "-12,500"}, {-1234.5f, "-1234,500"}, // every negative value takes "0.000"
        {5.0f, "5,000"},     {1000000.0f, "1000000"},
        {0.0625f, "0,062"},                                 // tie to even
        {0.1875f, "0,188"},  {2.5e15f, "2500000068141056"}, // beyond the exact integers
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatLogValue(value), text) << value;
}

TEST(FormatLogDateTime, DayMonthYearAndTimeToTheMillisecond)
{
    // Day, month and year are zero-padded, so year 999 prints as "0999".
    EXPECT_EQ(FormatLogDateTime(EncodeDateTime(2021, 2, 1, 10, 11, 12, 345)),
              "01.02.2021 10:11:12,345");
    EXPECT_EQ(FormatLogDateTime(EncodeDateTime(999, 12, 31, 23, 59, 59, 999)),
              "31.12.0999 23:59:59,999");
    // Milliseconds are rounded, carrying into the next day.
    EXPECT_EQ(FormatLogDateTime(EncodeDateTime(2021, 2, 28, 23, 59, 59, 999) + 0.6 / kMsPerDay),
              "01.03.2021 00:00:00,000");
}

class LogWriterTest : public ::testing::Test
{
protected:
    // SetCount runs first, then Samples is replaced by the given values. The tests below index
    // SampleFlags within that count.
    static void AddChannel(TAufzeichnung& rec, const std::string& name, char code,
                           std::vector<float> samples)
    {
        auto k = std::make_unique<TKanal>(name, code);
        k->SetCount(static_cast<int32_t>(samples.size()));
        k->Samples = std::move(samples);
        rec.Channels.push_back(std::move(k));
    }

    static void AddComment(TAufzeichnung& rec, const std::string& text, int32_t sample)
    {
        TKommentar c;
        c.Text = text;
        c.SampleIndex = sample;
        rec.Comments.push_back(c);
    }

    // Writes a tenth of a second of 8-bit sound at 8000 Hz into the scratch folder and attaches it
    // at that sample's time. sample must be a valid index into rec.Times.
    std::string AddWave(TAufzeichnung& rec, const std::string& name, int32_t sample) const
    {
        const fs::path path = folder_ / name;
        logtest::WriteBytes(path, wavetest::MonoWave8(8000, std::vector<int>(800, 128)));
        auto wave = std::make_unique<TWaveFile>(path.string(), rec.Times[size_t(sample)]);
        wave->SampleIndex = sample;
        rec.AudioComments.push_back(std::move(wave));
        return path.string();
    }

    // A recording of n samples, two seconds apart, with two channels.
    static TAufzeichnung Simple(int n)
    {
        TAufzeichnung rec;
        std::vector<float> values;
        for (int s = 0; s < n; ++s)
        {
            rec.Times.push_back(EncodeDateTime(2021, 3, 12, 22) + s * 2.0 / kSecondsPerDay);
            // Both channels get s % 100, so the values stay below 100 and repeat every 100
            // samples.
            values.push_back(static_cast<float>(s % 100));
        }
        AddChannel(rec, "B", 'B', values);
        AddChannel(rec, "E", 'E', values);
        rec.ViewFrom = 0;
        rec.ViewTo = n - 1;
        return rec;
    }

    logtest::ScratchFolder scratch_;
    const fs::path& folder_ = scratch_.Path();
};

// The output must match the stored fixture byte for byte. The last time lies 0.6 ms before
// midnight, and the comments are added out of sample order.
TEST_F(LogWriterTest, WritesExactlyTheDocumentedBytes)
{
    TAufzeichnung rec;
    rec.Times = {EncodeDateTime(2021, 2, 1, 10, 11, 12, 345),
                 EncodeDateTime(2021, 2, 1, 10, 11, 13), EncodeDateTime(2021, 2, 1, 10, 11, 14, 50),
                 EncodeDateTime(2021, 2, 1, 23, 59, 59, 999) + 0.6 / kMsPerDay};
    AddChannel(rec, "B-Feld", 'B', {9.9996f, 99.996f, 0.25f, 1234.4f});
    AddChannel(rec, "b", 'b', {-3.0f, 999.96f, 12.345f, 0.0f});
    AddChannel(rec, "E Feld", 'E', {10.0f, 12345.6f, 123.46f, -12.5f});
    rec.Channel(0).Params.EdgeCriterion = 2;
    rec.Channel(0).Params.EdgeThreshold = 0.5;
    rec.Channel(2).Params.EdgeCriterion = 3;
    rec.Channel(2).Params.EdgeThreshold = 12.5;
    rec.Channel(2).SampleFlags[3] = 1; // under a comment: the comment is written, not the mark
    AddComment(rec, "T\xC3\xBCr auf", 1);
    AddComment(rec, "sp\xC3\xA4t", 3);
    AddComment(rec, "fr\xC3\xBCh", 0);
    AddWave(rec, "rec1.wav", 1);
    rec.ViewFrom = 1;
    rec.ViewTo = 3;
    rec.SetTitleLines({"K\xC3\xBC"
                       "che",
                       "Herd an"});

    const fs::path path = folder_ / "written.txt";
    SaveLosses losses;
    ASSERT_EQ(WriteLogFile(rec, path.string(), {}, &losses), SaveOutcome::Saved);
    EXPECT_EQ(logtest::ReadBytes(path),
              logtest::ReadBytes(fs::path(VURODOR_FIXTURES) / "log" / "written.txt"));
    // The single loss is the mark at sample 3 of channel 2, where the comment "spät" takes the
    // cell.
    EXPECT_EQ(losses.ErrorMarksNotKept, 1);
}

// The file has one comment cell per sample: an error mark takes it as "E" where nothing else
// does, and reads back as the same mark; under a comment it is counted as not kept.
TEST_F(LogWriterTest, ErrorMarksAreWrittenWhereTheCommentCellIsFree)
{
    TAufzeichnung rec = Simple(7);
    const auto mark = [&rec](int sample, std::initializer_list<int> channels)
    {
        for (const int k : channels)
            rec.Channel(k).SampleFlags[size_t(sample)] = 1;
    };
    mark(1, {0, 1}); // as the reader sets it
    mark(2, {1});    // cleared in channel 0 by a unit conversion
    mark(3, {0, 1});
    AddComment(rec, "c41", 3);
    mark(4, {0, 1});
    AddComment(rec, "", 4); // a deleted comment writes nothing
    mark(5, {0, 1});
    // An unplayable audio comment also fills the cell, as "A" followed by its name, so the mark at
    // sample 5 cannot be written.
    rec.UnplayableAudioComments.push_back({"note.wav", 5, AudioProblem::Missing, "", ""});
    AddComment(rec, "c42", 6); // a comment without a mark

    const fs::path path = folder_ / "marks.txt";
    SaveLosses losses;
    ASSERT_EQ(WriteLogFile(rec, path.string(), {}, &losses), SaveOutcome::Saved);
    // Two marks are lost: the one under "c41" and the one under the audio comment.
    EXPECT_EQ(losses.ErrorMarksNotKept, 2);
    std::vector<std::string> cells;
    std::istringstream lines(logtest::ReadBytes(path));
    // getline splits at LF only, so each cell keeps its CR. Empty lines, markers and the header
    // are skipped, and the cell is whatever follows the last semicolon.
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != '#' && line.find(" Date;") == std::string::npos)
            cells.push_back(line.substr(line.rfind(';') + 1));
    EXPECT_EQ(cells, (std::vector<std::string>{"\r", "E\r", "E\r", "c41\r", "E\r", "Anote.wav\r",
                                               "c42\r"}));

    TAufzeichnung back;
    ASSERT_EQ(ReadLogFile(back, path.string(), {}), LoadOutcome::Loaded);
    const std::vector<uint8_t> flags = {0, 1, 1, 0, 1, 0, 0};
    // Sample 2 comes back marked in channel 0 as well, because one "E" cell marks every channel.
    EXPECT_EQ(back.Channel(0).SampleFlags, flags);
    EXPECT_EQ(back.Channel(1).SampleFlags, flags);
    ASSERT_EQ(back.UnplayableAudioComments.size(), 1u);
    EXPECT_EQ(back.UnplayableAudioComments[0].SampleIndex, 5);

    // Saved again, the marks that came back are kept again: nothing more is lost.
    ASSERT_EQ(WriteLogFile(back, path.string(), {}, &losses), SaveOutcome::Saved);
    // The same losses object is passed again, and it reads 0 after this save, so the count is set
    // rather than added to.
    EXPECT_EQ(losses.ErrorMarksNotKept, 0);
}

TEST_F(LogWriterTest, ProgressEvery5000Samples)
{
    const TAufzeichnung rec = Simple(12000);
    std::vector<double> progress;
    ASSERT_EQ(
        WriteLogFile(rec, (folder_ / "p.txt").string(), [&](double f) { progress.push_back(f); }),
        SaveOutcome::Saved);
    // Each report is the sample index over the count, here at indices 0, 4999 and 9999 of 12000.
    EXPECT_EQ(progress, (std::vector<double>{0, 4999.0 / 12000, 9999.0 / 12000}));
}

TEST_F(LogWriterTest, ASaveOfAOneSampleWideRangeOrToKtlWritesNothing)
{
    TAufzeichnung rec = Simple(5);
    const fs::path existing = folder_ / "old.txt";
    logtest::WriteBytes(existing, "old content");

    // A range of one sample gives NothingToSave. The existing file keeps its bytes, and no new
    // file appears.
    rec.ViewFrom = rec.ViewTo = 2;
    EXPECT_EQ(WriteLogFile(rec, existing.string()), SaveOutcome::NothingToSave);
    EXPECT_EQ(WriteLogFile(rec, (folder_ / "new.txt").string()), SaveOutcome::NothingToSave);
    EXPECT_EQ(logtest::ReadBytes(existing), "old content");

    rec.ViewTo = 4;
    // A ".ktl" name is refused even with a usable range, and nothing is created.
    EXPECT_EQ(WriteLogFile(rec, (folder_ / "x.ktl").string()), SaveOutcome::Ktl);
    EXPECT_FALSE(fs::exists(folder_ / "new.txt"));
    EXPECT_FALSE(fs::exists(folder_ / "x.ktl"));
}

// Writing goes to a file beside the target that replaces it only when complete.
TEST_F(LogWriterTest, AFailedSaveLeavesTheOldFileAsItWas)
{
    const TAufzeichnung rec = Simple(20000); // about 800 kB
    const fs::path target = folder_ / "log.txt";
    logtest::WriteBytes(target, "old content\r\n");

    // The file size limit makes the write fail half-way, even for root.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 64 * 1024;
    // SIGXFSZ is ignored so that the oversize write fails with an error instead of ending the
    // process. Both the limit and the handler are restored before the checks.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_THROW(WriteLogFile(rec, target.string()), VError);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(logtest::ReadBytes(target), "old content\r\n");
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(folder_))
        left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<fs::path>{"log.txt"}) << "the half-written copy is removed";

    // A folder that does not exist, and a folder in the target's place.
    EXPECT_THROW(WriteLogFile(rec, (folder_ / "no" / "log.txt").string()), VError);
    fs::create_directories(folder_ / "dir.txt");
    EXPECT_THROW(WriteLogFile(rec, (folder_ / "dir.txt").string()), VError);
    // The directory that stands in the target's place survives the failed save.
    EXPECT_TRUE(fs::is_directory(folder_ / "dir.txt"));

    // Without the limit the same save replaces the file.
    ASSERT_EQ(WriteLogFile(rec, target.string()), SaveOutcome::Saved);
    // Without the limit the same 20000 samples write more than 700000 bytes.
    EXPECT_GT(fs::file_size(target), 700000u);
}

// What a save and a load give back, with the losses the format has.
TEST_F(LogWriterTest, ReadingBackGivesTheRecordingWithTheDocumentedLosses)
{
    TAufzeichnung rec;
    // Six times 789 ms apart from 23:59:58 cross midnight, and their milliseconds are not whole
    // tenths.
    for (int s = 0; s < 6; ++s)
        rec.Times.push_back(EncodeDateTime(2021, 3, 12, 23, 59, 58) + (s * 789) / kMsPerDay);
    // 1.23456 is written as "1,235", and -0.0004 as "-0,000", which reads back as 0.
    AddChannel(rec, "B x", 'B', {1.23456f, 12.3456f, 123.456f, 1234.56f, -0.0004f, 7.0f});
    // "Res" alone is not reserved, and code 'e' comes back with the unit "V/m".
    AddChannel(rec, "Res", 'e', {1, 2, 3, 4, 5, 6});
    AddChannel(rec, "kV", '_', {1, 2, 3, 4, 5, 6});
    // A unit text set by hand on code '_' is not kept: it reads back empty.
    rec.Channel(2).SetUnitText("kV");
    // "Summe" is computed from channels 0 and 1. Only its values are stored, not the link to them.
    AddChannel(rec, "Summe", 'B', {});
    rec.Channel(3).AddSubChannel(&rec.Channel(0));
    rec.Channel(3).AddSubChannel(&rec.Channel(1));
    rec.Channel(3).ComputeFromSubChannels();
    rec.Channel(1).SampleFlags[3] = 1;
    rec.Channel(1).Params.EdgeCriterion = 1;
    rec.Channel(1).Params.EdgeThreshold = 0.125;
    rec.Channel(1).Params.FromIndex = 2; // not stored
    // The semicolon splits the text into two cells, and the blanks shrink, so it reads back as
    // "Licht aus jetzt".
    AddComment(rec, "Licht   aus; jetzt", 0);
    AddComment(rec, "eins", 1);
    // Two comments on sample 1 share its cell and come back joined without a blank, as "einszwei".
    AddComment(rec, "zwei", 1);
    AddComment(rec, "Ende", 2);    // read back as an error mark
    AddComment(rec, "#intern", 3); // not read back
    AddComment(rec, "Aus", 4);     // read back as an audio comment for "us", kept though missing
    AddWave(rec, "rec1.wav", 5);
    rec.PeakValues = true;
    rec.ViewFrom = 1;
    rec.ViewTo = 4;
    // A 300-character title comes back cut to 255 characters.
    rec.SetTitleLines({std::string(300, 'h')});

    const fs::path path = folder_ / "round.txt";
    ASSERT_EQ(WriteLogFile(rec, path.string()), SaveOutcome::Saved);
    TAufzeichnung back;
    ASSERT_EQ(ReadLogFile(back, path.string(), {}), LoadOutcome::Loaded);

    ASSERT_EQ(back.SampleCount(), 6);
    for (int s = 0; s < 6; ++s)
    {
        // Written to the millisecond, read to the tenth.
        const DateTimeFields f = DecodeDateTime(rec.Times[size_t(s)]);
        // The milliseconds are cut to whole tenths, so 789 ms becomes 700 ms.
        const double tenth = EncodeDateTime(f.year, f.month, f.day, f.hour, f.minute, f.second,
                                            f.millisecond / 100 * 100);
        EXPECT_NEAR(back.Times[size_t(s)], tenth, 1e-9) << s;
    }
    EXPECT_TRUE(back.PeakValues);
    EXPECT_EQ(back.ViewFrom, 1);
    EXPECT_EQ(back.ViewTo, 4);
    EXPECT_EQ(back.Title.size(), 255u);

    ASSERT_EQ(back.ChannelCount(), 4);
    EXPECT_EQ(back.Channel(0).Name, "B x");
    EXPECT_EQ(back.Channel(0).Samples,
              (std::vector<float>{1.235f, 12.35f, 123.5f, 1235.0f, 0.0f, 7.0f}));
    EXPECT_EQ(back.Channel(1).UnitCode, 'e');
    EXPECT_EQ(back.Channel(1).UnitText, "V/m");
    EXPECT_EQ(back.Channel(1).Params.EdgeCriterion, 1);
    EXPECT_EQ(back.Channel(1).Params.EdgeThreshold, 0.125);
    EXPECT_EQ(back.Channel(1).Params.FromIndex, 0);
    EXPECT_EQ(back.Channel(2).UnitCode, '_');
    EXPECT_EQ(back.Channel(2).UnitText, "");
    EXPECT_TRUE(back.Channel(3).SubChannels.empty());
    EXPECT_EQ(back.Channel(3).Samples[3], 1235.0f); // sqrt(1234.56^2 + 4^2), rounded

    // The mark under the comment "#intern" is lost; the text comment that began with "E" makes
    // one.
    const std::vector<uint8_t> flags = {0, 0, 1, 0, 0, 0};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(back.Channel(k).SampleFlags, flags) << k;

    ASSERT_EQ(back.Comments.size(), 2u);
    EXPECT_EQ(back.Comments[0].Text, "Licht aus jetzt");
    EXPECT_EQ(back.Comments[0].SampleIndex, 0);
    EXPECT_EQ(back.Comments[1].Text, "einszwei");
    EXPECT_EQ(back.Comments[1].SampleIndex, 1);
    ASSERT_EQ(back.AudioComments.size(), 1u);
    EXPECT_EQ(back.AudioComments[0]->SampleIndex, 5);
    EXPECT_EQ(fs::path(back.AudioComments[0]->WaveFileName), folder_ / "rec1.wav");
    ASSERT_EQ(back.UnplayableAudioComments.size(), 1u);
    EXPECT_EQ(back.UnplayableAudioComments[0].Name, "us");
    EXPECT_EQ(back.UnplayableAudioComments[0].SampleIndex, 4);
    EXPECT_EQ(back.UnplayableAudioComments[0].Problem, AudioProblem::Missing);
}

} // namespace
} // namespace vurodor
