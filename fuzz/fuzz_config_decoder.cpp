// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the CONFIG.ZUV decoder of "zuvtool config show". Every input is an
// answer (there is no error); a crash, a sanitizer report, an exception, a command count that does
// not match the length, or a line from which the command's 16 bytes cannot be written back
// exactly, is a finding: what the tool shows must be all that the card holds.

#include "FuzzCheck.h"
#include "config/ConfigDecoder.h"
#include "config/ZuvDateTime.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace
{

using namespace vurodor;
using fuzz::Check;

// The text after " key=" (or at the start, "key=") up to the next blank.
std::optional<std::string> Field(const std::string& line, const std::string& key)
{
    size_t at = line.rfind(" " + key + "=");
    if (at == std::string::npos)
        return std::nullopt;
    at += key.size() + 2;
    const size_t end = line.find(' ', at);
    return line.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

uint32_t Number(const std::optional<std::string>& text)
{
    Check(text.has_value() && !text->empty(), "a field of the command is not shown");
    uint64_t value = 0;
    for (const char c : *text)
    {
        Check(c >= '0' && c <= '9', "a number field holds something else");
        value = value * 10 + static_cast<uint64_t>(c - '0');
        Check(value <= 0xFFFFFFFFu, "a number field beyond 32 bits");
    }
    return static_cast<uint32_t>(value);
}

uint32_t DeviceTime(const std::optional<std::string>& text)
{
    Check(text.has_value(), "an instant of the command is not shown");
    const std::optional<double> t = zuvtime::ParseIsoDateTime(*text);
    Check(t.has_value(), "an instant that does not read back");
    const double seconds = std::nearbyint((*t - zuvtime::kDeviceEpoch) * 86400.0);
    Check(seconds >= 0 && seconds <= 4294967295.0, "an instant outside the meter's clock");
    return static_cast<uint32_t>(seconds);
}

void Put16(TBefehl& cmd, int at, uint32_t v)
{
    Check(v <= 0xFFFF, "a 16-bit field shown beyond 16 bits");
    cmd[at] = static_cast<uint8_t>(v);
    cmd[at + 1] = static_cast<uint8_t>(v >> 8);
}

void Put32(TBefehl& cmd, int at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        cmd[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

TBefehl Hex(const std::string& text)
{
    Check(text.size() == 47, "a raw command is not 16 bytes");
    TBefehl cmd{};
    for (size_t i = 0; i < 16; ++i)
    {
        Check(i == 0 || text[3 * i - 1] == ' ', "raw bytes are not separated by blanks");
        cmd[i] = static_cast<uint8_t>(std::stoul(text.substr(3 * i, 2), nullptr, 16));
    }
    return cmd;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The command that a line of the decoder describes.
TBefehl Encode(const std::string& line)
{
    if (StartsWith(line, "CmdKeep bytes=") || StartsWith(line, "unknown kind "))
        return Hex(line.substr(line.find("bytes=") + 6));

    // Bytes that should have been 0 are shown raw, at the end of the line; the fields shown must
    // agree with them.
    const size_t rawAt = line.find(" bytes=");
    const std::optional<std::string> raw =
        rawAt == std::string::npos ? std::nullopt : std::optional(line.substr(rawAt + 7));
    TBefehl cmd{};
    if (StartsWith(line, "CmdParam "))
    {
        cmd[11] = CmdParam;
        Put16(cmd, 0, Number(line.substr(9, line.find(' ', 9) - 9)));
        Put16(cmd, 2, Number(Field(line, "value")));
        Put16(cmd, 4, Number(Field(line, "maskA")));
        Put16(cmd, 6, Number(Field(line, "maskB")));
        const std::optional<std::string> when = Field(line, "when");
        Put32(cmd, 12, when == "always" ? kWhenSetting : DeviceTime(when));
    }
    else if (StartsWith(line, "CmdSwitchOn ") || StartsWith(line, "CmdSwitchOff "))
    {
        cmd[11] = StartsWith(line, "CmdSwitchOn ") ? CmdSwitchOn : CmdSwitchOff;
        Put32(cmd, 12, DeviceTime(Field(line, "at")));
    }
    else if (StartsWith(line, "CmdSetClock "))
    {
        cmd[11] = CmdSetClock;
        Put32(cmd, 0, DeviceTime(Field(line, "clock")));
        const std::optional<std::string> when = Field(line, "when");
        Put32(cmd, 12, when ? Number(when) : kWhenClock);
    }
    else
    {
        Check(false, "a line of an unknown form");
    }
    if (!raw)
        return cmd;
    const TBefehl shown = Hex(*raw);
    const int fieldsEnd = cmd[11] == CmdParam ? 8 : cmd[11] == CmdSetClock ? 4 : 0;
    for (int i = 0; i < 16; ++i)
        if (i < fieldsEnd || i >= 11)
            Check(shown[i] == cmd[i], "the fields shown disagree with the raw bytes");
    return shown;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string content(reinterpret_cast<const char*>(data), size);
    const DecodedConfig decoded = DecodeConfigFile(content);
    Check(decoded.Lines.size() == size / 16, "not one line per whole command");
    Check(decoded.TrailingBytes == size % 16, "the bytes after the last command miscounted");
    for (size_t n = 0; n < decoded.Lines.size(); ++n)
    {
        const TBefehl cmd = Encode(decoded.Lines[n]);
        for (size_t i = 0; i < 16; ++i)
            Check(cmd[i] == data[16 * n + i],
                  "a decoded command does not encode back to its bytes");
    }
    return 0;
}
