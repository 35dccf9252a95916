// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TWaveFile.h"
#include "core/VError.h"
#include "test_wave_bytes.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace vurodor
{
namespace
{

using namespace wavetest;
namespace fs = std::filesystem;

// The constructor takes this as the note's start, and the tests expect it back in StartTime.
constexpr double Start = 45000.5; // a date-time in 2023, noon

// Each test gets its own empty temporary folder, named after suite, test and process id, so
// parallel runs and leftovers of earlier runs do not collide; TearDown deletes it.
class WaveFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::path(::testing::TempDir()) /
                  (std::string("wave_") + info->test_suite_name() + "_" + info->name() + "_" +
                   std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }

    void TearDown() override { fs::remove_all(folder_); }

    std::string Write(const std::string& bytes, const std::string& name = "note.wav") const
    {
        const fs::path path = folder_ / name;
        // The stream is a temporary, so it is closed and its bytes flushed before the path is
        // returned and read.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

private:
    fs::path folder_;
};

// n - 1 of n samples at 128 and one at 129: the block's loudness before scaling.
double OneStepLoudness(double n) { return std::sqrt((n - 1) / n) / n; }

TEST_F(WaveFileTest, EightKilohertzTwoSecondsMonoMakes200BlocksOf81Samples)
{
    std::vector<int> samples(16000, 128);
    samples[80] = 129;    // the border of blocks 0 and 1 belongs to both
    samples[15999] = 129; // the last block ends at the last sample: 80 samples
    const std::string path = Write(MonoWave8(8000, samples));

    const TWaveFile wave(path, Start);

    EXPECT_EQ(wave.WaveFileName, path);
    // SampleIndex starts at -1. EndTime is in days, hence the factor 86400: 16000 samples at 8000
    // per second give 2 s.
    EXPECT_EQ(wave.SampleIndex, -1);
    EXPECT_EQ(wave.StartTime, Start);
    EXPECT_NEAR((wave.EndTime - wave.StartTime) * 86400, 2.0, 1e-6);
    ASSERT_EQ(wave.Envelope.size(), 200u);
    // All are below 0.1, so the scale is 0.1; the sums run in another order here, hence NEAR.
    EXPECT_NEAR(wave.Envelope[0], OneStepLoudness(81) / 0.1, 1e-12);
    EXPECT_NEAR(wave.Envelope[1], OneStepLoudness(81) / 0.1, 1e-12);
    EXPECT_NEAR(wave.Envelope[199], OneStepLoudness(80) / 0.1, 1e-12);
    for (std::size_t i = 2; i < 199; ++i)
        EXPECT_EQ(wave.Envelope[i], 0.0) << "block " << i;
}

TEST_F(WaveFileTest, ScalesToTheLoudestBlockButNeverBelowOneTenth)
{
    // 10 000 per second, 200 samples: block 0 is samples 0..100 (all 128), block 1 is samples
    // 100..199, half at 128 and half at `high`; its loudness is |high - 128| / 2 / 10.
    struct Case
    {
        const char* name;
        int high;
        double expectedBlock1;
    };
    const Case cases[] = {
        {"silence stays 0", 128, 0.0},
        {"loudest 0.05 is divided by 0.1", 129, 0.5},
        {"loudest 0.2 fills the bar", 132, 1.0},
    };
    // Block 1 has 100 samples, half of them differing by d from 128, so its loudness is sqrt(100 *
    // (d/2)^2) / 100 = d / 20. For 129 that is 0.05, below the floor, so 0.05 / 0.1 = 0.5. For 132
    // it is 0.2, the loudest, and dividing by itself gives 1.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<int> samples(200, 128);
        std::fill(samples.begin() + 150, samples.end(), c.high);
        const TWaveFile wave(Write(MonoWave8(10000, samples)), Start);
        ASSERT_EQ(wave.Envelope.size(), 2u);
        EXPECT_EQ(wave.Envelope[0], 0.0);
        EXPECT_DOUBLE_EQ(wave.Envelope[1], c.expectedBlock1);
    }
}

TEST_F(WaveFileTest, WideSamplesCountBySamplePosition)
{
    // 16-bit at 8000 per second, 800 positions: 0.1 s, 10 blocks.
    std::string data;
    for (int i = 0; i < 800; ++i)
        data += LE16(i % 2 == 0 ? 0x0080 : 0xFF81); // low bytes 128 and 129, high bytes loud
    const TWaveFile wave(Write(Riff({Fmt(8000, 16), Data(data)})), Start);
    // One entry per two-byte position, 800 and not 1600; the expected loudness below uses only the
    // low bytes, so the loud high bytes do not enter it.
    EXPECT_EQ(wave.Riff->WaveSamples.size(), 800u);
    EXPECT_NEAR((wave.EndTime - wave.StartTime) * 86400, 0.1, 1e-6);
    ASSERT_EQ(wave.Envelope.size(), 10u);
    // 81 samples alternating 128/129, starting with 128: 41 at 128, 40 at 129.
    const double mean = (41 * 128.0 + 40 * 129.0) / 81;
    const double raw =
        std::sqrt(41 * (128 - mean) * (128 - mean) + 40 * (129 - mean) * (129 - mean)) / 81;
    EXPECT_DOUBLE_EQ(wave.Envelope[0], raw / 0.1);
}

TEST_F(WaveFileTest, AnEmptyDataChunkGivesAZeroLengthNote)
{
    const TWaveFile wave(Write(MonoWave8(8000, {})), Start);
    // With no samples EndTime equals the start and no block is made.
    EXPECT_EQ(wave.EndTime, Start);
    EXPECT_TRUE(wave.Envelope.empty());
}

TEST_F(WaveFileTest, BlocksBeyondTheSamplesOfAVerySlowFileAreSilent)
{
    // 10 per second: 5 samples last 0.5 s, 50 blocks, most of which hold no sample.
    const TWaveFile wave(Write(MonoWave8(10, {128, 200, 128, 60, 128})), Start);
    ASSERT_EQ(wave.Envelope.size(), 50u);
    for (const double entry : wave.Envelope)
    {
        EXPECT_TRUE(std::isfinite(entry));
        EXPECT_GE(entry, 0.0);
        EXPECT_LE(entry, 1.0);
    }
    // The last block lies past all five samples and is 0; every entry stays finite and within 0..1
    // even for blocks that hold no sample.
    EXPECT_EQ(wave.Envelope.back(), 0.0);
}

TEST_F(WaveFileTest, UnusableFilesRaiseVError)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        const char* message;
    };
    // The message names the stage that rejects the file. The RIFF reader rejects the header, the
    // chunk order and the bit depth. The wave file rejects a rate of 0 or one above 2^31, and a
    // file without a fmt chunk gets that same rate error.
    const Case cases[] = {
        {"no RIFF header", "RIFX" + MonoWave8(8000, {1, 2}).substr(4),
         "TRiffChunk.Create: Invalid File"},
        {"data before fmt", Riff({Data(Bytes({1, 2})), Fmt(8000, 8)}),
         "TRiffChunk.Create: data chunk before fmt chunk"},
        {"4 bits per sample", Riff({Fmt(8000, 4), Data(Bytes({1, 2}))}),
         "TRiffChunk.Create: fewer than 8 bits per sample"},
        {"sample rate 0", MonoWave8(0, {1, 2}), "TWaveFile.Create: invalid sample rate"},
        {"sample rate 0 without data", Riff({Fmt(0, 8)}), "TWaveFile.Create: invalid sample rate"},
        {"no fmt and no data", Riff({}), "TWaveFile.Create: invalid sample rate"},
        {"sample rate above 2^31", MonoWave8(0x80000000u, {1, 2}),
         "TWaveFile.Create: invalid sample rate"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Only VError is caught: a constructor that returns is reported by ADD_FAILURE, and any
        // other exception escapes and fails the test.
        try
        {
            TWaveFile wave(Write(c.bytes), Start);
            ADD_FAILURE() << "no error";
        }
        catch (const VError& error)
        {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST_F(WaveFileTest, AFileThatCannotBeOpenedRaisesVError)
{
    const std::string present = Write(MonoWave8(8000, {128}));
    // The path next to a written file names nothing, and opening it throws VError.
    EXPECT_THROW(TWaveFile(present + ".gone", Start), VError);
}

} // namespace
} // namespace vurodor
