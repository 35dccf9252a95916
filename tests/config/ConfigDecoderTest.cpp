// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/ConfigDecoder.h"

#include "ConfigTestUtil.h"
#include "config/ExpertMode.h"
#include "config/ZuvDateTime.h"

#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

using test::Bytes;

// Each 16-byte command holds little-endian fields: two bytes of parameter, two of value, two each
// of maskA and maskB, three reserved bytes, a kind byte, then four bytes of time. For example, 18
// 01 is parameter 0x0118 = 280 and 2c 01 is value 300. ffffffff prints as when=always, and a
// parameter shared by two catalogue entries lists both names.
TEST(ConfigDecoder, OneLinePerCommandWithCatalogueNames)
{
    const std::string content =
        Bytes("18 01 0200 0300 0300 000000 40 ffffffff"         // 280 = 2: eAPO 6015
              "0e 01 0000 ff00 ff00 000000 40 ffffffff"         // 270 = 0: two catalogue entries
              "13 01 2c01 ffff ffff 000000 40 ffffffff"         // 275 = 300: number setting
              "20 01 0900 ff00 ff00 000000 40 ffffffff"         // 288 is not in the catalogue
              "00 00 0000 0000 0000 000000 10 80eb374d"         // switch-on
              "00 00 0000 0000 0000 000000 20 c0e5394d"         // switch-off
              "13 00 0000 0000 0200 000000 40 c0e5394d"         // timed parameter 19
              "01 02 0304 0506 0708 090a0b a0 0c0d0e0f"         // kept block
              "62 eb 37 4d 00 00 00 00 00 00 00 90 fe ff ff ff" // clock
              "00 00 0000 0000 0000 000000 33 00000000");       // unknown kind
    const DecodedConfig d = DecodeConfigFile(content);
    // Ten commands of 16 bytes use all 160 bytes, so nothing trails.
    ASSERT_EQ(d.Lines.size(), 10u);
    EXPECT_EQ(d.TrailingBytes, 0u);
    EXPECT_EQ(d.Lines[0], "CmdParam 280 (eAPO=6015) value=2 maskA=3 maskB=3 when=always");
    EXPECT_EQ(d.Lines[1], "CmdParam 270 (eLogMitMax=mittelwert, eXYZsbew=trms) value=0 "
                          "maskA=255 maskB=255 when=always");
    EXPECT_EQ(d.Lines[2], "CmdParam 275 (etemp275=300) value=300 maskA=65535 maskB=65535 "
                          "when=always");
    EXPECT_EQ(d.Lines[3], "CmdParam 288 value=9 maskA=255 maskB=255 when=always");
    EXPECT_EQ(d.Lines[4], "CmdSwitchOn at=2021-01-19T08:00:00");
    EXPECT_EQ(d.Lines[5], "CmdSwitchOff at=2021-01-20T20:00:00");
    EXPECT_EQ(d.Lines[6], "CmdParam 19 value=0 maskA=0 maskB=2 when=2021-01-20T20:00:00");
    EXPECT_EQ(d.Lines[7], "CmdKeep bytes=01 02 03 04 05 06 07 08 09 0a 0b a0 0c 0d 0e 0f");
    EXPECT_EQ(d.Lines[8], "CmdSetClock clock=2021-01-19T07:59:30");
    EXPECT_EQ(d.Lines[9],
              "unknown kind 0x33 bytes=00 00 00 00 00 00 00 00 00 00 00 33 00 00 00 00");
}

// A 01 among the bytes expected to be zero makes the decoder append all 16 raw bytes. A zero time
// prints as 1980-01-01.
TEST(ConfigDecoder, ShowsRawBytesWhereZeroWasExpected)
{
    const std::string content = Bytes("00 00 0000 0000 0000 000100 10 00000000");
    const DecodedConfig d = DecodeConfigFile(content);
    ASSERT_EQ(d.Lines.size(), 1u);
    EXPECT_EQ(d.Lines[0], "CmdSwitchOn at=1980-01-01T00:00:00 "
                          "bytes=00 00 00 00 00 00 00 00 00 01 00 10 00 00 00 00");
}

// The seven bytes after the one whole command form no command: they are counted in TrailingBytes
// and give no line. Empty input gives no lines.
TEST(ConfigDecoder, StopsAtTheLastWholeCommand)
{
    const std::string content = Bytes("80510100 000000000000 00 90 feffffff") + "abcdefg";
    const DecodedConfig d = DecodeConfigFile(content);
    ASSERT_EQ(d.Lines.size(), 1u);
    EXPECT_EQ(d.Lines[0], "CmdSetClock clock=1980-01-02T00:00:00");
    EXPECT_EQ(d.TrailingBytes, 7u);
    EXPECT_TRUE(DecodeConfigFile("").Lines.empty());
}

TEST(ConfigDecoder, ReadsBackWhatTheRecordWrites)
{
    SetExpertMode(true);
    TConfigZUV r;
    r.Clock = zuvtime::EncodeDateTime({2030, 6, 1, 12, 30, 15, 0});
    r.Settings[14] = 255;
    r.Settings[16] = 4;
    r.SetSwitchOn(zuvtime::EncodeDateTime({2030, 6, 2, 6, 0, 0, 0}));
    r.SetSwitchOff(zuvtime::EncodeDateTime({2030, 6, 3, 6, 0, 0, 0}));
    std::string content;
    // Joins the commands in the order Commands gives them, as a file would hold them.
    for (const TBefehl& c : r.Commands())
        content.append(reinterpret_cast<const char*>(c.data()), c.size());
    SetExpertMode(false);
    const DecodedConfig d = DecodeConfigFile(content);
    ASSERT_EQ(d.Lines.size(), 32u);
    EXPECT_EQ(d.Lines[13], "CmdParam 269 (eLaden=100) value=255 maskA=255 maskB=255 when=always");
    EXPECT_EQ(d.Lines[15], "CmdParam 271 (eMKdat=msond) value=4 maskA=255 maskB=255 when=always");
    EXPECT_EQ(d.Lines[27], "CmdSwitchOn at=2030-06-02T06:00:00");
    EXPECT_EQ(d.Lines[30], "CmdParam 22 value=0 maskA=0 maskB=1 when=2030-06-03T06:00:00");
    EXPECT_EQ(d.Lines[31], "CmdSetClock clock=2030-06-01T12:30:15");
}

} // namespace
} // namespace vurodor
