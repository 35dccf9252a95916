// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/OldConfigFile.h"

#include "ConfigTestUtil.h"
#include "config/ConfigError.h"
#include "config/TimerRules.h"
#include "config/ZuvDateTime.h"

#include <functional>
#include <sys/stat.h>

namespace vurodor
{
namespace
{

using test::ReadAll;
using test::WriteAll;

class OldConfig : public test::ConfigStateTest
{
protected:
    void SetUp() override
    {
        test::ConfigStateTest::SetUp();
        SetSprache(English);
    }
    static std::string Keep(char fill)
    {
        std::string block(16, fill);
        block[11] = char(CmdKeep);
        return block;
    }
    static TConfigZUV Record()
    {
        TConfigZUV r;
        r.Clock = zuvtime::EncodeDate(1980, 1, 2);
        return r;
    }
};

// 64 KiB is the most a CONFIG.ZUV may have: such a file gives its kept commands; one byte more
// and it is something else, which is refused and left as it was.
TEST_F(OldConfig, AFileLargerThanAnyConfigIsRefusedAndLeftAsItWas)
{
    const std::string path = Path("CONFIG.ZUV").toStdString();
    std::string largest(kMaxConfigFileBytes - 16, '\0');
    largest += Keep('k');
    WriteAll(Path("CONFIG.ZUV"), largest);
    EXPECT_EQ(KeptCommandsOfFile(path).size(), 1u);
    EXPECT_EQ(ReadConfigFileBytes(path), largest);

    const std::string larger = largest + "x";
    WriteAll(Path("CONFIG.ZUV"), larger);
    const std::string refusal = path + " is not a CONFIG.ZUV: it holds 65537 bytes, at most 65536 "
                                       "are possible. It is left as it is.";
    for (const auto& read :
         std::initializer_list<std::function<void()>>{[&] { KeptCommandsOfFile(path); },
                                                      [&] { ReadConfigFileBytes(path); },
                                                      [&] { Record().WriteToFile(path); }})
    {
        try
        {
            read();
            ADD_FAILURE() << "no error";
        }
        catch (const ConfigError& e)
        {
            EXPECT_EQ(e.what(), refusal);
        }
    }
    EXPECT_EQ(ReadAll(Path("CONFIG.ZUV")), larger);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"CONFIG.ZUV"});
}

// What is not a regular file (a device, a pipe) is written to, never read for kept commands: a
// device such as /dev/zero would never end, a pipe would wait for a writer.
TEST_F(OldConfig, ADeviceOrAPipeIsNotReadForKeptCommands)
{
    EXPECT_TRUE(KeptCommandsOfFile("/dev/zero").empty());
    const QString fifo = Path("fifo.ZUV");
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    EXPECT_TRUE(KeptCommandsOfFile(fifo.toStdString()).empty());
    EXPECT_TRUE(KeptCommandsOfFile(Path("missing.ZUV").toStdString()).empty());
    EXPECT_TRUE(KeptCommandsOfFile(dir_.path().toStdString()).empty());

    // Shown, a device is read no further than a CONFIG.ZUV can go.
    try
    {
        ReadConfigFileBytes("/dev/zero");
        ADD_FAILURE() << "no error";
    }
    catch (const ConfigError& e)
    {
        EXPECT_EQ(std::string(e.what()), "/dev/zero is not a CONFIG.ZUV: it holds > 65536 bytes, "
                                         "at most 65536 are possible. It is left as it is.");
    }
    EXPECT_EQ(ReadConfigFileBytes("/dev/null"), "");
}

TEST_F(OldConfig, KeptCommandsAreCountedInWords)
{
    EXPECT_EQ(KeptCommandsNote(0), "");
    EXPECT_EQ(KeptCommandsNote(1), "1 command of this card's file is kept unchanged.");
    EXPECT_EQ(KeptCommandsNote(3), "3 commands of this card's file are kept unchanged.");
    SetSprache(French);
    EXPECT_EQ(KeptCommandsNote(3),
              "3 commandes du fichier de cette carte sont conservées telles quelles.");
}

// The meter counts whole seconds: a switch-off one second after the switch-on can run, one at the
// same second cannot, however the fractions of the day round.
TEST(TimerRules, CompareInWholeSeconds)
{
    const double on = zuvtime::EncodeDateTime({2026, 12, 20, 0, 0, 0, 0});
    const double second = 1.0 / 86400;
    EXPECT_TRUE(SwitchOffAfterSwitchOn(on, on + second));
    EXPECT_TRUE(SwitchOffAfterSwitchOn(on, on + 1.5));
    EXPECT_FALSE(SwitchOffAfterSwitchOn(on, on));
    EXPECT_FALSE(SwitchOffAfterSwitchOn(on, on + second / 3));
    EXPECT_FALSE(SwitchOffAfterSwitchOn(on, on - 1));
    EXPECT_TRUE(SwitchOnBeforeClock(on - second, on));
    EXPECT_FALSE(SwitchOnBeforeClock(on, on + second / 3));
    EXPECT_FALSE(SwitchOnBeforeClock(on + 18.0 / 24, on));
}

} // namespace
} // namespace vurodor
