// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CommentText.h"
#include "core/DateTime.h"
#include "core/LogReader.h"
#include "core/LogWriter.h"
#include "core/UnplayableAudio.h"
#include "test_log_files.h"
#include "test_wave_bytes.h"
#include "text/Texte.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace vurodor
{
namespace
{

namespace fs = std::filesystem;

// The .txt files of the example folder, sorted because the order of directory_iterator is
// unspecified. This keeps the test order and its messages the same on every run.
std::vector<fs::path> ExampleLogs()
{
    std::vector<fs::path> logs;
    for (const auto& entry : fs::directory_iterator(VURODOR_EXAMPLES))
        if (entry.path().extension() == ".txt")
            logs.push_back(entry.path());
    std::sort(logs.begin(), logs.end());
    return logs;
}

// The unit text of each channel, in channel order, for comparison with one vector.
std::vector<std::string> UnitTexts(const TAufzeichnung& rec)
{
    std::vector<std::string> units;
    for (const auto& k : rec.Channels)
        units.push_back(k->UnitText);
    return units;
}

// The comments as the graph shows them, each on one line.
std::vector<std::string> CommentTexts(const TAufzeichnung& rec)
{
    std::vector<std::string> texts;
    for (const TKommentar& c : rec.Comments)
        texts.push_back(CommentOneLine(c.Text));
    return texts;
}

// Mean of v over [from, to), summed as double. The range must be non-empty and lie inside v,
// otherwise the division by zero or the iterators go wrong.
double Mean(const std::vector<float>& v, size_t from, size_t to)
{
    return std::accumulate(v.begin() + long(from), v.begin() + long(to), 0.0) / double(to - from);
}

// Every sample recording opens cleanly, and saving it again gives the same bytes: the generator
// writes exactly what the viewer's save writes.
TEST(ExampleLogs, OpenCleanlyAndSaveToTheSameBytes)
{
    const std::vector<fs::path> logs = ExampleLogs();
    // An empty or wrong example folder fails here instead of passing with no file checked.
    ASSERT_GE(logs.size(), 2u);
    const logtest::ScratchFolder scratchFolder;
    const fs::path& scratch = scratchFolder.Path();
    for (const fs::path& log : logs)
    {
        TAufzeichnung rec;
        ASSERT_EQ(ReadLogFile(rec, log.string(), {}), LoadOutcome::Loaded) << log;
        EXPECT_EQ(rec.ChannelCount(), 4) << log;
        for (const auto& k : rec.Channels)
        {
            EXPECT_FALSE(k->UnitText.empty()) << log << ' ' << k->Name;
            EXPECT_EQ(k->Count(), rec.SampleCount()) << log;
        }
        EXPECT_GT(rec.SampleCount(), 1000) << log;
        EXPECT_FALSE(rec.Comments.empty()) << log;
        EXPECT_FALSE(rec.TitleLines().empty()) << log;
        // After loading, the view spans the whole recording, from the first sample to the last.
        EXPECT_EQ(rec.ViewFrom, 0) << log;
        EXPECT_EQ(rec.ViewTo, rec.SampleCount() - 1) << log;
        // Sample times must rise strictly. ASSERT stops at the first sample that does not.
        for (size_t s = 1; s < rec.Times.size(); ++s)
            ASSERT_GT(rec.Times[s], rec.Times[s - 1]) << log << " sample " << s;

        // The copy keeps the example's file name inside the scratch folder, so the example itself
        // is never overwritten.
        const fs::path saved = scratch / log.filename();
        ASSERT_EQ(WriteLogFile(rec, saved.string()), SaveOutcome::Saved);
        // Comparing whole files also checks line ends, quoting and number formatting.
        EXPECT_EQ(logtest::ReadBytes(saved), logtest::ReadBytes(log)) << log;
    }
}

// A recording copied without its voice note, or with a file in the note's place that is no
// usable WAVE file, keeps the note's link: it is saved back to the same bytes.
TEST(ExampleLogs, AVoiceNoteThatCannotBePlayedIsKeptAndSavedAsRead)
{
    const fs::path example = fs::path(VURODOR_EXAMPLES) / "spitzenwert_kueche.txt";
    const std::string original = logtest::ReadBytes(example);
    struct Case
    {
        const char* what;
        std::optional<std::string> wave; // the bytes of notiz1.wav; none: the file is missing
        AudioProblem problem;
        const char* reason;
    };
    // Only a missing file counts as Missing. A file that is present but is text, lacks a sample
    // rate or is empty counts as Unreadable.
    const Case cases[] = {
        {"missing", std::nullopt, AudioProblem::Missing, "file missing"},
        {"text, not RIFF", "Sprachnotiz folgt\r\n", AudioProblem::Unreadable,
         "not a readable WAVE file"},
        {"RIFF without a sample rate",
         wavetest::Riff({wavetest::Fmt(0, 8), wavetest::Data(std::string(400, '\x80'))}),
         AudioProblem::Unreadable, "not a readable WAVE file"},
        {"empty", "", AudioProblem::Unreadable, "not a readable WAVE file"},
    };
    // The expected message is English text, so the language is switched for the loop and set back
    // afterwards.
    const int language = Sprache();
    SetSprache(English);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case gets its own folder, so a wave file written by one case is gone before the
        // next.
        const logtest::ScratchFolder scratch;
        const fs::path log = scratch.Path() / "kueche.txt";
        logtest::WriteBytes(log, original);
        // The missing case writes no note, which leaves the log's link pointing at nothing.
        if (c.wave)
            logtest::WriteBytes(scratch.Path() / "notiz1.wav", *c.wave);

        TAufzeichnung rec;
        ASSERT_EQ(ReadLogFile(rec, log.string(), {}), LoadOutcome::Loaded);
        EXPECT_TRUE(rec.AudioComments.empty());
        ASSERT_EQ(rec.UnplayableAudioComments.size(), 1u);
        const UnplayableAudio& note = rec.UnplayableAudioComments[0];
        EXPECT_EQ(note.Name, "notiz1.wav");
        EXPECT_EQ(note.SampleIndex, 300); // the 302nd line of the file
        EXPECT_EQ(note.Problem, c.problem);
        // The note's path stays empty exactly when no file was found.
        EXPECT_EQ(note.Path.empty(), !c.wave);
        // The message names the note and puts the reason for its problem in brackets.
        EXPECT_EQ(UnplayableAudioMessage(rec),
                  std::string("Voice notes that cannot be played stay in the recording: "
                              "notiz1.wav (") +
                      c.reason + ")");

        const fs::path saved = scratch.Path() / "saved.txt";
        ASSERT_EQ(WriteLogFile(rec, saved.string()), SaveOutcome::Saved);
        // The link to the unplayable note must survive the save unchanged.
        EXPECT_EQ(logtest::ReadBytes(saved), original);
    }
    SetSprache(language);

    // With its note in place, nothing is unplayable and nothing is said.
    TAufzeichnung rec;
    // This reads the example in its own folder, where notiz1.wav is present.
    ASSERT_EQ(ReadLogFile(rec, example.string(), {}), LoadOutcome::Loaded);
    EXPECT_EQ(rec.AudioComments.size(), 1u);
    EXPECT_TRUE(rec.UnplayableAudioComments.empty());
    EXPECT_EQ(UnplayableAudioMessage(rec), "");
}

TEST(ExampleLogs, NightRecordingShowsTheHeaterStep)
{
    TAufzeichnung rec;
    const fs::path log = fs::path(VURODOR_EXAMPLES) / "nacht_schlafzimmer.txt";
    ASSERT_EQ(ReadLogFile(rec, log.string(), {}), LoadOutcome::Loaded);
    // This recording holds ordinary values, unlike the peak recording below.
    EXPECT_FALSE(rec.PeakValues);
    EXPECT_EQ(UnitTexts(rec), (std::vector<std::string>{"nT", "V/m", "mV", "uW/m^2"}));
    EXPECT_EQ(rec.Channel(2).Name, "K\xC3\xB6rperspannung");
    EXPECT_EQ(rec.TitleLines(), (std::vector<std::string>{"Schlafzimmer, Bett Kopfende",
                                                          "Nachtmessung 12./13.03.2021"}));
    // The recording runs from 22:00 on the first day to 07:00 the next morning.
    EXPECT_DOUBLE_EQ(rec.Times.front(), EncodeDateTime(2021, 3, 12, 22));
    EXPECT_DOUBLE_EQ(rec.Times.back(), EncodeDateTime(2021, 3, 13, 7));
    EXPECT_DOUBLE_EQ(rec.Channel(0).Params.EdgeThreshold, 40.0);

    const std::vector<std::string> texts = CommentTexts(rec);
    for (const char* expected : {"Heizung ein", "Licht aus", "Heizung aus", "Licht an"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;

    // Every note is stored as the viewer stores one, so that the graph shows it.
    std::map<std::string, size_t> at;
    for (const TKommentar& c : rec.Comments)
    {
        EXPECT_FALSE(CommentLines(c.Text).empty()) << c.Text;
        at[CommentOneLine(c.Text)] = size_t(c.SampleIndex);
    }
    const std::vector<float>& flux = rec.Channel(0).Samples;
    const double before = Mean(flux, 0, at["Heizung ein"]);
    // This mean starts 60 samples after the heater note, which leaves the samples right after the
    // switch out of it. The mean must then exceed the mean before the note by more than 50.
    const double during = Mean(flux, at["Heizung ein"] + 60, at["Heizung aus"]);
    EXPECT_GT(during - before, 50.0);
    const std::vector<float>& field = rec.Channel(1).Samples;
    // The field before the light goes out must be more than three times its mean while the light
    // is off.
    EXPECT_GT(Mean(field, 0, at["Licht aus"]), 3 * Mean(field, at["Licht aus"], at["Licht an"]));
}

TEST(ExampleLogs, PeakRecordingCarriesItsAudioNote)
{
    TAufzeichnung rec;
    const fs::path log = fs::path(VURODOR_EXAMPLES) / "spitzenwert_kueche.txt";
    ASSERT_EQ(ReadLogFile(rec, log.string(), {}), LoadOutcome::Loaded);
    EXPECT_TRUE(rec.PeakValues);
    EXPECT_EQ(UnitTexts(rec), (std::vector<std::string>{"nT", "V/m", "mV", "mV/m"}));
    ASSERT_EQ(rec.AudioComments.size(), 1u);
    const TWaveFile& note = *rec.AudioComments[0];
    EXPECT_EQ(fs::path(note.WaveFileName).filename(), "notiz1.wav");
    // The note starts at the time of the sample it is attached to.
    EXPECT_EQ(note.StartTime, rec.Times[size_t(note.SampleIndex)]);
    // Times are in days, so the difference times kSecondsPerDay gives the duration in seconds:
    // 1.2.
    EXPECT_NEAR((note.EndTime - note.StartTime) * kSecondsPerDay, 1.2, 1e-6);
    // The largest envelope value is exactly 1.0.
    EXPECT_EQ(*std::max_element(note.Envelope.begin(), note.Envelope.end()), 1.0);
    const std::vector<std::string> texts = CommentTexts(rec);
    // The first and last notes are the stove being switched on and off.
    EXPECT_EQ(texts.front(), "Herd ein Stufe 9");
    EXPECT_EQ(texts.back(), "Herd aus");
}

} // namespace
} // namespace vurodor
