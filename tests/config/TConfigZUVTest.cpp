// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/TConfigZUV.h"

#include "ConfigTestUtil.h"
#include "config/ConfigError.h"
#include "config/ExpertMode.h"
#include "config/ZuvDateTime.h"

#include <QFile>
#include <cmath>
#include <csignal>
#include <sys/resource.h>

namespace vurodor
{
namespace
{

using test::Bytes;
using test::ReadAll;
using test::WriteAll;

// Shares the folder and state setup of the other config tests and adds a record with a fixed
// clock.
class ConfigFile : public test::ConfigStateTest
{
protected:
    // A record with a clock that the expected bytes can name: 1980-01-02 00:00:00 = 86400 s.
    static TConfigZUV Record()
    {
        TConfigZUV r;
        r.Clock = zuvtime::EncodeDate(1980, 1, 2);
        return r;
    }
};

// The seven device settings with value 0 and masks from the catalogue, then the clock.
const std::string kFreshRecord = Bytes("01 01 0000 0100 0100 000000 40 ffffffff" // 257 mask 1
                                       "06 01 0000 0100 0100 000000 40 ffffffff" // 262 mask 1
                                       "00 01 0000 ff00 ff00 000000 40 ffffffff" // 256 mask 255
                                       "18 01 0000 0300 0300 000000 40 ffffffff" // 280 mask 3
                                       "02 01 0000 0100 0100 000000 40 ffffffff" // 258 mask 1
                                       "04 01 0000 ff00 ff00 000000 40 ffffffff" // 260 mask 255
                                       "19 01 0000 0300 0300 000000 40 ffffffff" // 281 mask 3
                                       "80510100 000000000000 00 90 feffffff");  // clock 86400

TEST_F(ConfigFile, FreshRecordWritesTheSevenDeviceSettingsAndTheClock)
{
    const TConfigZUV r = Record();
    r.WriteToFile(Path("CONFIG.ZUV").toStdString());
    const std::string bytes = ReadAll(Path("CONFIG.ZUV"));
    // Eight 16-byte blocks: seven device settings and the clock.
    EXPECT_EQ(bytes.size(), 128u);
    EXPECT_EQ(bytes, kFreshRecord);
}

TEST_F(ConfigFile, CreateZeroesSettingsAndTakesTheCurrentTime)
{
    // Reading the time before and after building the record brackets the clock it takes.
    const double before = NowDateTime();
    const TConfigZUV r;
    const double after = NowDateTime();
    EXPECT_GE(r.Clock, before);
    EXPECT_LE(r.Clock, after);
    EXPECT_EQ(r.SwitchOn, 0u);
    EXPECT_EQ(r.SwitchOff, 0u);
    for (int32_t v : r.Settings)
        EXPECT_EQ(v, 0);
}

TEST_F(ConfigFile, ExpertModeWritesEveryInternalSettingTooAndParameter270Twice)
{
    SetExpertMode(true);
    TConfigZUV r = Record();
    // Each entry gets its own index as its value, so each command shows which setting it carries.
    for (int k = 1; k < kSettingCount; ++k)
        r.Settings[k] = k; // tells the commands apart
    const std::vector<TBefehl> commands = r.Commands();
    // 27 setting commands plus the clock. Two table entries share parameter 270, so it shows up
    // twice among the 27 rather than as an extra command.
    ASSERT_EQ(commands.size(), 28u); // settings 1..27, clock
    for (int k = 1; k < kSettingCount; ++k)
    {
        // Command k-1 carries setting k, so commands follow table order.
        const TBefehl& c = commands[static_cast<size_t>(k - 1)];
        // Per block: parameter id at byte 0, value at 2, the mask at 4 and again at 6, kind at 11,
        // and 0xFFFFFFFF at 12.
        EXPECT_EQ(CommandU16(c, 0), SettingTable[k].ParamId) << k;
        EXPECT_EQ(CommandU16(c, 2), k) << k;
        EXPECT_EQ(CommandU16(c, 4), SettingTable[k].Mask) << k;
        EXPECT_EQ(CommandU16(c, 6), SettingTable[k].Mask) << k;
        EXPECT_EQ(c[11], CmdParam);
        EXPECT_EQ(CommandU32(c, 12), 0xFFFFFFFFu);
    }
    int with270 = 0;
    for (const TBefehl& c : commands)
        with270 += c[11] == CmdParam && CommandU16(c, 0) == 270;
    EXPECT_EQ(with270, 2);
    // The clock command always comes last.
    EXPECT_EQ(commands.back()[11], CmdSetClock);
}

TEST_F(ConfigFile, NegativeSettingsAreNotSent)
{
    SetExpertMode(true);
    TConfigZUV r = Record();
    r.Settings[3] = -1;
    r.Settings[25] = -7;
    const std::vector<TBefehl> commands = r.Commands();
    // 28 minus the two settings with negative values.
    EXPECT_EQ(commands.size(), 26u);
    for (const TBefehl& c : commands)
    {
        // The parameters of entries 3 and 25 are missing from the commands.
        EXPECT_NE(CommandU16(c, 0), 261);
        EXPECT_NE(CommandU16(c, 0), 281);
    }
}

TEST_F(ConfigFile, WithoutExpertModeInternalValuesStayHome)
{
    TConfigZUV r = Record();
    for (int k = 0; k < kSettingCount; ++k)
        r.Settings[k] = 1;
    // Seven device settings plus the clock, however many internal values are set.
    EXPECT_EQ(r.Commands().size(), 8u);
}

TEST_F(ConfigFile, OnlyTheLow16BitsOfAValueTravel)
{
    SetExpertMode(true);
    TConfigZUV r = Record();
    // 65541: one bit above 16 bits plus 5.
    r.Settings[20] = 65536 + 5;
    const std::vector<TBefehl> commands = r.Commands();
    // Setting 20's command sits at index 19.
    const TBefehl& c = commands[19];
    EXPECT_EQ(CommandU16(c, 0), 275);
    // The value field stores the low byte first, and the bit above 16 bits is gone.
    EXPECT_EQ(c[2], 5);
    EXPECT_EQ(c[3], 0);
}

TEST_F(ConfigFile, KeptBlocksComeFirstAndAnIncompleteTailIsDropped)
{
    const std::string param = Bytes("01 01 0100 0100 0100 000000 40 ffffffff");
    const std::string keep = Bytes("de ad be ef 01 02 03 04 05 06 07 a0 11 22 33 44");
    const std::string tail = Bytes("a0 a0 a0 a0 a0 a0 a0");
    WriteAll(Path("CONFIG.ZUV"), param + keep + param + tail);
    Record().WriteToFile(Path("CONFIG.ZUV").toStdString());
    // The parameter blocks and the 7-byte tail are dropped. The other block moves ahead of the new
    // record.
    EXPECT_EQ(ReadAll(Path("CONFIG.ZUV")), keep + kFreshRecord);
}

TEST_F(ConfigFile, SeveralKeptBlocksKeepTheirOrder)
{
    const std::string keep1 = Bytes("01 00 00 00 00 00 00 00 00 00 00 a0 00 00 00 01");
    const std::string keep2 = Bytes("02 00 00 00 00 00 00 00 00 00 00 a0 00 00 00 02");
    const std::string clock = Bytes("80510100 000000000000 00 90 feffffff");
    WriteAll(Path("CONFIG.ZUV"), keep1 + clock + keep2);
    Record().WriteToFile(Path("CONFIG.ZUV").toStdString());
    // The old clock block is dropped, and the two kept blocks stay in their order before the new
    // record.
    EXPECT_EQ(ReadAll(Path("CONFIG.ZUV")), keep1 + keep2 + kFreshRecord);
}

TEST_F(ConfigFile, AFileWithoutKeptBlocksIsReplacedEntirely)
{
    // 40 blocks that are all dropped.
    WriteAll(Path("CONFIG.ZUV"), std::string(16 * 40, '\x40'));
    Record().WriteToFile(Path("CONFIG.ZUV").toStdString());
    EXPECT_EQ(ReadAll(Path("CONFIG.ZUV")), kFreshRecord);
}

TEST_F(ConfigFile, SwitchOnWithoutSwitchOffWritesOneTimerCommand)
{
    TConfigZUV r = Record();
    r.SetSwitchOn(zuvtime::EncodeDateTime({2021, 1, 19, 8, 0, 0, 0}));
    const std::vector<TBefehl> commands = r.Commands();
    // The seven settings, then the switch-on timer, then the clock.
    ASSERT_EQ(commands.size(), 9u);
    // The raw 16 bytes of the timer command.
    std::string on(reinterpret_cast<const char*>(commands[7].data()), 16);
    EXPECT_EQ(on, Bytes("0000 0000 0000 0000 000000 10 80eb374d")); // 1295510400 s
    EXPECT_EQ(commands[8][11], CmdSetClock);
}

TEST_F(ConfigFile, SwitchOffAddsTheTwoTimedParameterCommands)
{
    TConfigZUV r = Record();
    r.SetSwitchOn(zuvtime::EncodeDateTime({2021, 1, 19, 8, 0, 0, 0}));
    r.SetSwitchOff(zuvtime::EncodeDateTime({2021, 1, 20, 20, 0, 0, 0}));
    r.WriteToFile(Path("CONFIG.ZUV").toStdString());
    const std::string bytes = ReadAll(Path("CONFIG.ZUV"));
    // Seven settings, on, off, two timed parameter commands and the clock: 12 blocks.
    ASSERT_EQ(bytes.size(), 16u * 12);
    // The first seven blocks are the same as in the record without timers.
    EXPECT_EQ(bytes.substr(0, 112), kFreshRecord.substr(0, 112));
    EXPECT_EQ(bytes.substr(112), Bytes("0000 0000 0000 0000 000000 10 80eb374d" // on
                                       "0000 0000 0000 0000 000000 20 c0e5394d" // off
                                       "1300 0000 0000 0200 000000 40 c0e5394d" // 19, maskB 2
                                       "1600 0000 0000 0100 000000 40 c0e5394d" // 22, maskB 1
                                       "80510100 000000000000 00 90 feffffff"));
}

TEST_F(ConfigFile, SwitchOffWithoutSwitchOnIsNotWritten)
{
    TConfigZUV r = Record();
    r.SetSwitchOff(zuvtime::EncodeDateTime({2021, 1, 20, 20, 0, 0, 0}));
    // A switch-off time alone adds no command.
    EXPECT_EQ(r.Commands().size(), 8u);
}

TEST_F(ConfigFile, TimersBefore1980MeanNoTimer)
{
    TConfigZUV r = Record();
    r.SetSwitchOn(zuvtime::EncodeDate(1979, 12, 31));
    // SetSwitchOn stores 0 for times before 1980, which means no timer.
    EXPECT_EQ(r.SwitchOn, 0u);
    EXPECT_EQ(r.Commands().size(), 8u);
}

TEST(DeviceSeconds, CountsWholeSecondsSince1980)
{
    EXPECT_EQ(DeviceSeconds(zuvtime::EncodeDate(1980, 1, 1)), 0u);
    EXPECT_EQ(DeviceSeconds(zuvtime::EncodeDate(1980, 1, 2)), 86400u);
    // Instants before 1980, and negative values, clamp to 0 rather than throwing.
    EXPECT_EQ(DeviceSeconds(zuvtime::EncodeDate(1899, 12, 30)), 0u);
    EXPECT_EQ(DeviceSeconds(-5.0), 0u);
    EXPECT_EQ(DeviceSeconds(zuvtime::EncodeDateTime({2021, 1, 19, 7, 59, 30, 0})), 1295510370u);
    // Rounded to the nearest second, ties to even.
    EXPECT_EQ(DeviceSeconds(zuvtime::EncodeDateTime({1980, 1, 1, 0, 0, 1, 499})), 1u);
    EXPECT_EQ(DeviceSeconds(zuvtime::EncodeDateTime({1980, 1, 1, 0, 0, 1, 501})), 2u);
    // 2.5 s lies exactly halfway and rounds to the even 2.
    EXPECT_EQ(DeviceSeconds(zuvtime::kDeviceEpoch + 2.5 / 86400.0), 2u);
}

TEST(DeviceSeconds, InstantsBeyond32BitsAreARangeError)
{
    // The largest 32-bit count is the last instant that passes.
    EXPECT_EQ(DeviceSeconds(zuvtime::EncodeDateTime({2116, 2, 7, 6, 28, 15, 0})), 4294967295u);
    EXPECT_THROW(DeviceSeconds(zuvtime::EncodeDateTime({2116, 2, 7, 6, 28, 16, 0})), ConfigError);
    // NaN is a range error too.
    EXPECT_THROW(DeviceSeconds(std::nan("")), ConfigError);
}

TEST_F(ConfigFile, MissingFolderIsAnErrorAndCreatesNothing)
{
    const QString path = Path("no-such-folder/CONFIG.ZUV");
    EXPECT_THROW(Record().WriteToFile(path.toStdString()), ConfigError);
    // The failed write creates no file.
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ConfigFile, ARangeErrorLeavesTheOldFileUntouched)
{
    const std::string old = Bytes("01 00 00 00 00 00 00 00 00 00 00 a0 00 00 00 01");
    WriteAll(Path("CONFIG.ZUV"), old);
    TConfigZUV r = Record();
    // The clock lies beyond the 32-bit second range. The error comes before the old file is
    // touched.
    r.Clock = zuvtime::EncodeDate(2200, 1, 1);
    EXPECT_THROW(r.WriteToFile(Path("CONFIG.ZUV").toStdString()), ConfigError);
    EXPECT_EQ(ReadAll(Path("CONFIG.ZUV")), old);
}

// A write that fails half-way (here: the file size limit of the process, which binds even the
// super-user) must not leave a truncated or partly written CONFIG.ZUV behind.
TEST_F(ConfigFile, AWriteFailingHalfWayLeavesTheOldFileIntact)
{
    const std::string old(48, '\x40');
    WriteAll(Path("CONFIG.ZUV"), old);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default the process ends when SIGXFSZ is raised. Ignoring it turns an oversized write
    // into a failed write.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 100; // the new file needs 128 bytes
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool threw = false;
    try
    {
        Record().WriteToFile(Path("CONFIG.ZUV").toStdString());
    }
    catch (const ConfigError&)
    {
        threw = true;
    }
    // The limit and handler are restored before the checks, so later file access in this test and
    // in other tests runs without the limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(threw);
    EXPECT_EQ(ReadAll(Path("CONFIG.ZUV")), old);
    // No temporary file is left beside CONFIG.ZUV.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"CONFIG.ZUV"});
}

} // namespace
} // namespace vurodor
