// SPDX-License-Identifier: GPL-3.0-or-later
// The block reader against the line-by-line reader: every file must give the same recording, the
// same stop and the same error, whatever the block size and the number of threads.
#include "core/CommonLineParser.h"
#include "core/LogCells.h"
#include "core/LogReader.h"
#include "support/RecordingDiff.h"
#include "test_log_files.h"
#include "test_wave_bytes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace vurodor
{
namespace
{

namespace fs = std::filesystem;

// What one load gave: the outcome or the error, and the recording afterwards.
struct Load
{
    std::optional<LoadOutcome> Outcome;
    std::string Error; // what() of the exception, empty without one
    int32_t ErrorCount = 0;
    std::string ErrorLine;
    TAufzeichnung Rec;
};

void LoadInto(Load& load, const std::string& path, const LogReadOptions& options)
{
    LoadCallbacks cb;
    cb.colorOf = [](int i) { return 0x00010203u * static_cast<uint32_t>(i + 1); };
    try
    {
        load.Outcome = ReadLogFile(load.Rec, path, cb, options);
    }
    catch (const LogReadError& e)
    {
        load.Error = e.what();
        load.ErrorCount = e.SampleCount;
        load.ErrorLine = e.Line;
    }
    catch (const VError& e)
    {
        load.Error = e.what();
    }
}

// Loads path the plain way and through blocks of each size with each thread count, and expects
// the same every time. Returns the plain load's error text (empty for a load).
std::string ExpectSameLoads(const std::string& path, const std::string& what)
{
    LogReadOptions plain;
    plain.Plain = true;
    Load expected;
    LoadInto(expected, path, plain);

    struct Way
    {
        size_t blockSize;
        int threads;
        std::optional<int64_t> estimate;
        int64_t slack = 4096;
    };
    const Way ways[] = {{1, 1, {}},   {2, 3, {}, 0},  {3, 2, 0},
                        {7, 2, {}},   {64, 3, 1},     {256, 1, {}, 16},
                        {333, 2, {}}, {4096, 2, 100}, {size_t(1) << 20, 0, {}}};
    for (const Way& way : ways)
    {
        LogReadOptions options;
        options.BlockSize = way.blockSize;
        options.Threads = way.threads;
        options.SizeEstimate = way.estimate;
        options.ReserveSlack = way.slack;
        Load load;
        LoadInto(load, path, options);
        const std::string context = what + ", blocks of " + std::to_string(way.blockSize) + ", " +
                                    std::to_string(way.threads) + " threads";
        EXPECT_EQ(load.Outcome, expected.Outcome) << context;
        EXPECT_EQ(load.Error, expected.Error) << context;
        EXPECT_EQ(load.ErrorCount, expected.ErrorCount) << context;
        EXPECT_EQ(load.ErrorLine, expected.ErrorLine) << context;
        EXPECT_EQ(test::RecordingDiff(load.Rec, expected.Rec), "") << context;
    }
    // The line-by-line reader's own capacity strategy must not matter either.
    for (const int64_t estimate : {int64_t(0), int64_t(77)})
    {
        LogReadOptions options = plain;
        options.SizeEstimate = estimate;
        Load load;
        LoadInto(load, path, options);
        EXPECT_EQ(load.Error, expected.Error) << what << ", plain, estimate " << estimate;
        EXPECT_EQ(test::RecordingDiff(load.Rec, expected.Rec), "")
            << what << ", plain, estimate " << estimate;
    }
    return expected.Error;
}

// Random log files: mostly common data lines, with every other kind of line the format has mixed
// in, some of which stop the reading or abandon it.
class RandomLog
{
public:
    explicit RandomLog(uint32_t seed) : random_(seed) {}

    std::string Make(int lines, bool withTrouble)
    {
        channels_ = Pick(0, 5);
        const char* const ends[] = {"\r\n", "\n", "\r"};
        const int endKind = Pick(0, 4); // 3 and 4: a different end for every line
        std::string out = Header() + ends[endKind < 3 ? endKind : 0];
        // Close to the end of a day, a month and a year, so that the date changes.
        tenths_ = 864000 - Pick(0, 600);
        for (int l = 0; l < lines; ++l)
        {
            out += Line(withTrouble);
            out += ends[endKind < 3 ? endKind : Pick(0, 2)];
        }
        if (Pick(0, 3) == 0)
            out.resize(out.size() - 1); // no end after the last line, or a CR without its LF
        return out;
    }

private:
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    bool Chance(int percent) { return Pick(0, 99) < percent; }

    std::string Header()
    {
        // Without a "User" cell the header names two channels more than the lines hold values
        // for, and the first data line stops the reading.
        std::string codes;
        for (int k = 0; k < channels_; ++k)
            codes += "BbEeUP_x"[Pick(0, 7)];
        std::string h = codes + (Chance(30) ? "p" : "r") + " Date;";
        for (int k = 0; k < channels_; ++k)
            h += "\"K " + std::to_string(k) + "\";";
        return Chance(95) ? h + "User" : h + "X;Y";
    }

    std::string Stamp()
    {
        tenths_ += Pick(0, 3);
        int t = tenths_;
        int day = 31;
        int month = 12;
        int year = 2020;
        if (t >= 864000)
        {
            t -= 864000;
            day = 1;
            month = 1;
            year = 2021;
        }
        char buf[40];
        std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d:%02d,%d", day, month, year,
                      t / 36000, t / 600 % 60, t / 10 % 60, t % 10);
        std::string s = buf;
        if (Chance(50))
            s += std::to_string(Pick(0, 99)); // the writer's milliseconds
        return s;
    }

    std::string Number()
    {
        char buf[64];
        switch (Pick(0, 9))
        {
        case 0:
            return std::to_string(Pick(-50, 5000));
        case 1:
            return "-0,000";
        case 2:
            std::snprintf(buf, sizeof buf, "%d.%02d", Pick(0, 99), Pick(0, 99));
            return buf;
        case 3:
        {
            // Longer than a double holds exactly, or with many decimals.
            std::string s;
            for (int d = Pick(15, 30); d > 0; --d)
                s += char('0' + Pick(0, 9));
            s.insert(size_t(Pick(1, int(s.size()) - 1)), ",");
            return s;
        }
        default:
            std::snprintf(buf, sizeof buf, "%d,%03d", Pick(0, 999), Pick(0, 999));
            return buf;
        }
    }

    std::string OddCell()
    {
        const char* const odd[] = {"1,2.3", "12 \xC2\xB5T", "\"5,5\"", "",   " ",   "abc",  "1e5",
                                   "-",     "1,",           ",5",      "+3", "--2", "0x10", "\t7"};
        if (Chance(5))
            return std::string(300, '1');
        return odd[Pick(0, int(std::size(odd)) - 1)];
    }

    std::string DataLine()
    {
        std::string line = Stamp() + ";";
        const bool odd = Chance(8);
        for (int k = 0; k < channels_; ++k)
        {
            line += odd && Chance(40) ? OddCell() : Number();
            if (k + 1 < channels_ || Chance(90))
                line += ';';
        }
        if (Chance(4))
        {
            const char* const comments[] = {"Licht aus",    "E",       "Asound.wav",
                                            "Amissing.wav", "#intern", "\"Tuer \"\"auf\"\"\";zu",
                                            " ; ",          "E x"};
            line += comments[Pick(0, int(std::size(comments)) - 1)];
        }
        return line;
    }

    std::string Line(bool withTrouble)
    {
        const int kind = Pick(0, 999);
        if (kind < 930)
            return DataLine();
        if (kind < 945)
            return "#C" + std::to_string(Pick(-1, channels_)) + " K,K," +
                   std::to_string(Pick(0, 3)) + ",\" 1.5E+01\"";
        if (kind < 955)
            return "#R" + std::to_string(Pick(-1, 40)) + " " + std::to_string(Pick(0, 400));
        if (kind < 960)
            return "#TTitel " + std::to_string(kind);
        if (kind < 975)
        {
            const char* const ignored[] = {"", "#", "no comma here", "   "};
            return ignored[Pick(0, 3)];
        }
        if (!withTrouble)
            return DataLine();
        if (kind >= 993)
        {
            // The stop rule: another marker, a line with "," but no leading digit, too few cells,
            // a time stamp far before the first.
            const char* const stops[] = {"#X", "x,y", "31.12.2020 01:00:00,0;1;2;3;4;5;6", "1,2"};
            return stops[Pick(0, 3)];
        }
        // Errors that abandon the load.
        const char* const errors[] = {"31.02.2021 10:00:00,0;1;2;3;4;5;",
                                      "01.01.2021 1x:00:00,0;1;",
                                      "#R 3 5",
                                      "#Cx K",
                                      "#C0 K,K,x,1",
                                      "01.01.2021 24:00:00,0;1;"};
        return errors[Pick(0, 5)];
    }

    std::mt19937 random_;
    int channels_ = 0;
    int tenths_ = 0;
};

class LogBlockReaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        logtest::WriteBytes(scratch_.Path() / "sound.wav",
                            wavetest::MonoWave8(8000, std::vector<int>(4000, 140)));
    }

    std::string Write(const std::string& bytes, const std::string& name = "log.txt") const
    {
        const fs::path path = scratch_.Path() / name;
        logtest::WriteBytes(path, bytes);
        return path.string();
    }

    logtest::ScratchFolder scratch_;
};

TEST_F(LogBlockReaderTest, GeneratedFilesLoadTheSameAsLineByLine)
{
    int stopped = 0;
    int abandoned = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed)
    {
        RandomLog log(seed);
        const bool trouble = seed % 3 == 0;
        const std::string path = Write(log.Make(seed % 4 == 0 ? 900 : 150, trouble));
        const std::string error = ExpectSameLoads(path, "seed " + std::to_string(seed));
        abandoned += !error.empty();
        stopped += trouble && error.empty();
    }
    // The generator must reach the stop rule and the errors, or the comparison proves little.
    EXPECT_GE(abandoned, 5);
    EXPECT_GE(stopped, 3);
}

// Fuzzed files: generated ones with bytes changed, inserted and deleted at random, and the seed
// files of the reader's fuzz target.
TEST_F(LogBlockReaderTest, MutatedFilesLoadTheSameAsLineByLine)
{
    // In name order: the mutations below draw from one random sequence, so the same files in
    // another order would be other tests.
    std::vector<fs::path> corpus;
    for (const auto& entry : fs::directory_iterator(VURODOR_FUZZ_CORPUS "/log_reader"))
        corpus.push_back(entry.path());
    std::sort(corpus.begin(), corpus.end());
    std::vector<std::string> seeds;
    for (const fs::path& path : corpus)
        seeds.push_back(logtest::ReadBytes(path));
    ASSERT_FALSE(seeds.empty());
    for (uint32_t seed = 0; seed < 8; ++seed)
        seeds.push_back(RandomLog(1000 + seed).Make(120, false));

    std::mt19937 random(4711);
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    const std::string alphabet = "0123456789;,.:- \"\r\n#CRTEAx\t";
    int variant = 0;
    for (const std::string& original : seeds)
    {
        ExpectSameLoads(Write(original), "seed file " + std::to_string(variant++));
        for (int m = 0; m < 12; ++m)
        {
            std::string bytes = original;
            for (int edit = 1 + int(pick(8)); edit > 0 && !bytes.empty(); --edit)
            {
                const size_t at = pick(bytes.size());
                switch (pick(3))
                {
                case 0:
                    bytes[at] = alphabet[pick(alphabet.size())];
                    break;
                case 1:
                    bytes.insert(at, 1, alphabet[pick(alphabet.size())]);
                    break;
                default:
                    bytes.erase(at, 1 + pick(4));
                }
            }
            ExpectSameLoads(Write(bytes), "variant " + std::to_string(variant++));
        }
    }
}

// The common data line parser reads a value exactly as the general rules read its cell: the same
// double, stored as the same float, for numbers of every length.
TEST(CommonLineParser, NumbersAreReadExactlyAsTheGeneralRulesReadThem)
{
    std::vector<std::string> numbers = {
        "0",
        "-0",
        "-0,000",
        "007,50",
        "0,1",
        "39,31",
        "1234",
        "9007199254740993",                        // 2^53 + 1: more than a double holds
        "12345678901234567890",                    // 20 digits
        "0,30000000000000000000000000000000001",   // many decimals
        "340282356779733661637539395458142568448", // above the float's range
        "1.5",
        "-2.75",
    };
    std::mt19937 random(99);
    for (int i = 0; i < 3000; ++i)
    {
        std::string s = i % 2 ? "-" : "";
        const int digits = std::uniform_int_distribution<int>(1, 26)(random);
        for (int d = 0; d < digits; ++d)
            s += char('0' + std::uniform_int_distribution<int>(0, 9)(random));
        if (digits > 1 && i % 3)
            s.insert(s.size() - size_t(std::uniform_int_distribution<int>(1, digits - 1)(random)),
                     i % 5 ? "," : ".");
        numbers.push_back(s);
    }
    // The writer's masks, which take a shorter way: every four digits with the point after the
    // first, second or third or none, and their neighbours (a sign, a fifth digit, one digit
    // fewer).
    for (int m = 0; m < 10000; ++m)
    {
        std::string digits = std::to_string(m);
        digits.insert(0, 4 - digits.size(), '0');
        for (const size_t point : {size_t(1), size_t(2), size_t(3)})
            numbers.push_back(digits.substr(0, point) + (m % 2 ? "," : ".") + digits.substr(point));
        numbers.push_back(digits);
        if (m % 97 == 0)
            for (const std::string& near : {"-" + digits, digits + "7", digits.substr(1),
                                            digits.substr(0, 2) + "," + digits.substr(2) + "5"})
                numbers.push_back(near);
    }
    CommonLineParser parser(2);
    for (const std::string& number : numbers)
    {
        const float expected = LogSample(ParseLogValue(number));
        // Followed by ";", or at the end of the line with and without a line end: the shorter
        // way needs the ";" and eight bytes to look at.
        for (const std::string tail : {";", "", "\r\n"})
        {
            const std::string line = "01.02.2021 10:11:12,345;" + number + ";" + number + tail;
            double time = 0;
            float values[2] = {};
            const char* end = parser.Parse(line.data(), line.data() + line.size(), time, values);
            const size_t length = line.size() - (tail == ";" ? 0 : tail.size());
            ASSERT_EQ(end, line.data() + length) << number;
            for (const float value : values)
                EXPECT_EQ(std::memcmp(&value, &expected, sizeof expected), 0)
                    << number << ": " << value << " instead of " << expected;
            EXPECT_EQ(time, ParseLogDateTime("01.02.2021", "10:11:12,345"));
        }
    }
}

// The parser remembers the date and the minute of the last line: each line's time stamp must still
// be its own, checked as the general rules check it, whatever line came before.
TEST(CommonLineParser, EachTimeStampIsReadAsTheGeneralRulesReadIt)
{
    const std::vector<std::string> stamps = {
        "01.02.2021 10:11:12,345", "01.02.2021 10:11:59,9", "01.02.2021 10:12:00,0",
        "01.02.2021 10:11:12,345", "01.02.2021 23:59:59,9", "02.02.2021 00:00:00,0",
        "29.02.2021 10:11:12,3",   "28.02.2020 10:11:12,3", "29.02.2020 10:11:12,3",
        "29.02.2020 10:11:60,3",   "29.02.2020 10:60:00,3", "29.02.2020 24:00:00,3",
        "29.02.2020 10:11:1x,3",   "29.02.2020 10:11:12;3", "29.02.2020 10:11.12,3",
        "29.02.2020 10:11:12,x",   "29.02.2020 1x:11:12,3", "00.01.2021 10:11:12,3",
        "31.12.9999 23:59:59,9",   "01.01.0000 00:00:00,0",
    };
    CommonLineParser parser(1);
    // Every stamp after every other one, so that each meets a remembered minute that is its own,
    // a neighbour's or an invalid one's.
    for (const std::string& before : stamps)
        for (const std::string& stamp : stamps)
        {
            double time = 0;
            float value = 0;
            const std::string first = before + ";1;";
            parser.Parse(first.data(), first.data() + first.size(), time, &value);
            const std::string line = stamp + ";1;";
            const char* end = parser.Parse(line.data(), line.data() + line.size(), time, &value);
            std::optional<double> expected;
            try
            {
                expected = ParseLogDateTime(stamp.substr(0, 10), stamp.substr(11));
            }
            catch (const VError&)
            {
            }
            const bool plain = stamp.find_first_not_of("0123456789.:, ") == std::string::npos &&
                               stamp.find(';') == std::string::npos && stamp[13] == ':' &&
                               stamp[16] == ':';
            EXPECT_EQ(end != nullptr, expected.has_value() && plain) << before << " then " << stamp;
            if (end != nullptr && expected)
            {
                EXPECT_EQ(time, *expected) << before << " then " << stamp;
            }
        }
}

// Which lines the parser takes; every other one is left to the general rules.
TEST(CommonLineParser, TakesOnlyThePlainDataLine)
{
    struct Case
    {
        std::string line;
        bool taken;
    };
    const Case cases[] = {
        {"01.02.2021 10:11:12,345;1,5;-0,25;", true},
        {"01.02.2021 10:11:12,3;1,5;-0,25", true},      // no ";" at the end
        {"01.02.2021 10:11:12,345;1,5;-0,25;x", false}, // a comment
        {"01.02.2021 10:11:12,345;1,5;-0,25;;", false}, // an empty comment cell and one more
        {"01.02.2021 10:11:12,345;1,5;", false},        // too few values
        {"01.02.2021 10:11:12;1,5;2;", false},          // no tenths
        {"31.02.2021 10:11:12,3;1;2;", false},          // no such date: the general rules fail
        {"01.02.2021 24:00:00,0;1;2;", false},
        {"01.02.2021  10:11:12,3;1;2;", false}, // two blanks
        {"01.02.2021 10:11:12,3; 1;2;", false},
        {"01.02.2021 10:11:12,3;1,2.3;2;", false},
        {"01.02.2021 10:11:12,3;\"1\";2;", false},
        {"01-02-2021 10:11:12,3;1;2;", false},
        {"#R1 2", false},
    };
    CommonLineParser parser(2);
    for (const Case& c : cases)
    {
        double time = 0;
        float values[2] = {};
        const char* end = parser.Parse(c.line.data(), c.line.data() + c.line.size(), time, values);
        EXPECT_EQ(end != nullptr, c.taken) << c.line;
    }
}

} // namespace
} // namespace vurodor
