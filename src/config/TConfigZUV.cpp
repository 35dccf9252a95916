// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/TConfigZUV.h"

#include "config/ConfigError.h"
#include "config/ExpertMode.h"
#include "config/OldConfigFile.h"
#include "config/ZuvDateTime.h"
#include "core/OutputFile.h"

#include <QByteArray>
#include <cmath>

namespace vurodor
{

namespace
{

// Low byte first: v = 0x1234 at 0 gives bytes 0x34, 0x12.
void PutU16(TBefehl& cmd, int at, uint16_t v)
{
    cmd[at] = static_cast<uint8_t>(v);
    cmd[at + 1] = static_cast<uint8_t>(v >> 8);
}

void PutU32(TBefehl& cmd, int at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        cmd[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Bytes 0-1 hold the parameter number, 2-3 the value, 4-5 and 6-7 the two masks, 11 the kind and
// 12-15 the instant; bytes 8-10 stay zero from the value-initialisation.
TBefehl ParamCommand(uint16_t paramId, uint16_t value, uint16_t maskA, uint16_t maskB,
                     uint32_t when)
{
    TBefehl cmd{};
    PutU16(cmd, 0, paramId);
    PutU16(cmd, 2, value);
    PutU16(cmd, 4, maskA);
    PutU16(cmd, 6, maskB);
    cmd[11] = CmdParam;
    PutU32(cmd, 12, when);
    return cmd;
}

// Only the kind and the instant are set; bytes 0-10 stay zero unless the caller fills them, as
// Commands does for the clock.
TBefehl TimerCommand(uint8_t kind, uint32_t when)
{
    TBefehl cmd{};
    cmd[11] = kind;
    PutU32(cmd, 12, when);
    return cmd;
}

} // namespace

uint32_t DeviceSeconds(double t)
{
    // Any instant before the epoch also maps to 0, which Commands reads as no timer.
    if (t <= zuvtime::kDeviceEpoch)
        return 0;
    // Days to rounded seconds: t = 29222.5, noon of the epoch's second day, gives 1.5 * 86400 =
    // 129600.
    const double s = std::nearbyint((t - zuvtime::kDeviceEpoch) * 86400.0);
    // Written as a negation, so a NaN instant also counts as out of range and throws.
    if (!(s <= 4294967295.0))
        throw ConfigError("Range check error: the instant is too late for the meter's clock");
    return static_cast<uint32_t>(s);
}

uint16_t CommandU16(const TBefehl& cmd, int at)
{
    return static_cast<uint16_t>(cmd[at] | (cmd[at + 1] << 8));
}

uint32_t CommandU32(const TBefehl& cmd, int at)
{
    uint32_t v = 0;
    // Reading from the highest byte down leaves byte at + 0 in the low bits, the inverse of
    // PutU32.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | cmd[at + i];
    return v;
}

TConfigZUV::TConfigZUV() : Clock(NowDateTime()), Settings{}, SwitchOn(0), SwitchOff(0) {}

void TConfigZUV::SetSwitchOn(double t) { SwitchOn = DeviceSeconds(t); }

void TConfigZUV::SetSwitchOff(double t) { SwitchOff = DeviceSeconds(t); }

std::vector<TBefehl> TConfigZUV::Commands() const
{
    std::vector<TBefehl> out;
    for (int k = 0; k < kSettingCount; ++k)
    {
        const TEinstEig& e = SettingTable[k];
        // Skipped are internal settings outside expert mode, settings whose mask is 0 and settings
        // held at -1, which ConfigFromPresets uses for a setting without a control.
        if ((SettingPage(k) == esIntern && !ExpertMode()) || e.Mask == 0 || Settings[k] < 0)
            continue;
        // Only the low 16 bits of the value are sent; the setting's mask fills both mask fields.
        out.push_back(ParamCommand(e.ParamId, static_cast<uint16_t>(Settings[k] & 0xFFFF), e.Mask,
                                   e.Mask, kWhenSetting));
    }
    // A switch-off is written only together with a switch-on; its two timed parameter commands
    // take the switch-off instant, with mask pairs 0/2 and 0/1.
    if (SwitchOn != 0)
    {
        out.push_back(TimerCommand(CmdSwitchOn, SwitchOn));
        if (SwitchOff != 0)
        {
            out.push_back(TimerCommand(CmdSwitchOff, SwitchOff));
            out.push_back(ParamCommand(kTimedParamA, 0, 0, 2, SwitchOff));
            out.push_back(ParamCommand(kTimedParamB, 0, 0, 1, SwitchOff));
        }
    }
    // The clock command always comes last; its own instant goes in bytes 0-3, while bytes 12-15
    // carry kWhenClock.
    TBefehl clock = TimerCommand(CmdSetClock, kWhenClock);
    PutU32(clock, 0, DeviceSeconds(Clock));
    out.push_back(clock);
    return out;
}

std::vector<TBefehl> KeptCommands(const std::string& content)
{
    std::vector<TBefehl> kept;
    // Only whole 16-byte blocks are read: content of 40 bytes gives the blocks at 0 and 16.
    for (size_t at = 0; at + 16 <= content.size(); at += 16)
    {
        // Byte 11 is the kind; every kind but CmdKeep is written again by Commands, so only
        // CmdKeep blocks are carried over.
        if (static_cast<uint8_t>(content[at + 11]) != CmdKeep)
            continue;
        TBefehl cmd;
        for (size_t i = 0; i < 16; ++i)
            cmd[i] = static_cast<uint8_t>(content[at + i]);
        kept.push_back(cmd);
    }
    return kept;
}

void TConfigZUV::WriteToFile(const std::string& path) const
{
    // A folder that cannot take the file is told before the old file is read.
    try
    {
        CheckOutput(path);
    }
    catch (const OutputError& e)
    {
        throw ConfigError(path + ": " + OutputFailureText(e));
    }
    // The carried-over blocks go first, ahead of the record's own commands.
    std::vector<TBefehl> commands = KeptCommandsOfFile(path);
    // Everything that can fail before the file is touched is computed first.
    const std::vector<TBefehl> own = Commands();
    commands.insert(commands.end(), own.begin(), own.end());

    QByteArray content;
    for (const TBefehl& cmd : commands)
        content.append(reinterpret_cast<const char*>(cmd.data()),
                       static_cast<qsizetype>(cmd.size()));

    try
    {
        // An OutputError becomes a ConfigError with the path in front, as in the check above.
        WriteOutputFile(path, content.constData(), static_cast<size_t>(content.size()));
    }
    catch (const OutputError& e)
    {
        throw ConfigError(path + ": " + OutputFailureText(e));
    }
}

} // namespace vurodor
