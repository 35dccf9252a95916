// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/ConfigDecoder.h"

#include "config/ZuvDateTime.h"

#include <cstdio>

namespace vurodor
{

namespace
{

std::string Hex(const TBefehl& cmd)
{
    std::string out;
    char byte[4];
    for (size_t i = 0; i < cmd.size(); ++i)
    {
        // Each byte needs at most three characters plus the terminator, which fits the four-byte
        // buffer.
        std::snprintf(byte, sizeof byte, i ? " %02x" : "%02x", cmd[i]);
        out += byte;
    }
    return out;
}

bool ZeroBetween(const TBefehl& cmd, int from, int to)
{
    for (int i = from; i <= to; ++i)
        if (cmd[i] != 0)
            return false;
    return true;
}

std::string Instant(uint32_t deviceSeconds)
{
    // Device seconds become fractional days after kDeviceEpoch: 86400 gives the epoch plus one
    // day, and 43200 gives half a day.
    return zuvtime::FormatIsoDateTime(zuvtime::kDeviceEpoch + deviceSeconds / 86400.0);
}

// "eAPO=6015" for every catalogue entry with that parameter number (parameter 270 has two).
std::string CatalogueNames(uint16_t paramId, uint16_t value)
{
    std::string names;
    // Starting at 1 skips "eNix", and entries with Mask 0 are left out as well.
    for (int k = 1; k < kSettingCount; ++k)
    {
        if (SettingTable[k].ParamId != paramId || SettingTable[k].Mask == 0)
            continue;
        names += names.empty() ? " (" : ", ";
        names += std::string(SettingTable[k].Key) + "=" + ChoiceName(k, value);
    }
    return names.empty() ? names : names + ")";
}

} // namespace

std::string DescribeCommand(const TBefehl& cmd)
{
    // The instant in bytes 12 on and the kind in byte 11 are read before the kind is known;
    // CmdKeep and unknown kinds do not use the instant.
    const uint32_t when = CommandU32(cmd, 12);
    std::string line;
    // Bytes from zeroFrom up to 10 are those the kind leaves unused. It stays 0 for the switch
    // commands, which use none of bytes 0 to 10.
    int zeroFrom = 0;
    switch (cmd[11])
    {
    case CmdParam:
    {
        const uint16_t param = CommandU16(cmd, 0);
        const uint16_t value = CommandU16(cmd, 2);
        line = "CmdParam " + std::to_string(param) + CatalogueNames(param, value) +
               " value=" + std::to_string(value) + " maskA=" + std::to_string(CommandU16(cmd, 4)) +
               " maskB=" + std::to_string(CommandU16(cmd, 6)) +
               " when=" + (when == kWhenSetting ? std::string("always") : Instant(when));
        zeroFrom = 8;
        break;
    }
    case CmdSwitchOn:
        line = "CmdSwitchOn at=" + Instant(when);
        break;
    case CmdSwitchOff:
        line = "CmdSwitchOff at=" + Instant(when);
        break;
    case CmdSetClock:
        line = "CmdSetClock clock=" + Instant(CommandU32(cmd, 0));
        if (when != kWhenClock)
            line += " when=" + std::to_string(when);
        zeroFrom = 4;
        break;
    case CmdKeep:
        return "CmdKeep bytes=" + Hex(cmd);
    default:
    {
        char kind[8];
        std::snprintf(kind, sizeof kind, "0x%02x", cmd[11]);
        return std::string("unknown kind ") + kind + " bytes=" + Hex(cmd);
    }
    }
    // Any nonzero byte in that range makes the line end with the raw bytes, so that content is
    // still visible.
    if (!ZeroBetween(cmd, zeroFrom, 10))
        line += " bytes=" + Hex(cmd);
    return line;
}

DecodedConfig DecodeConfigFile(const std::string& content)
{
    DecodedConfig decoded;
    size_t at = 0;
    // Only whole 16-byte commands are decoded: 40 bytes give two lines and TrailingBytes 8, and an
    // empty string gives no lines.
    for (; at + 16 <= content.size(); at += 16)
    {
        TBefehl cmd;
        for (size_t i = 0; i < 16; ++i)
            cmd[i] = static_cast<uint8_t>(content[at + i]);
        decoded.Lines.push_back(DescribeCommand(cmd));
    }
    decoded.TrailingBytes = content.size() - at;
    return decoded;
}

} // namespace vurodor
