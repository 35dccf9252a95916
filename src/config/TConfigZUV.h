// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/Catalogue.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vurodor
{

// One 16-byte command of CONFIG.ZUV; multi-byte fields little-endian.
using TBefehl = std::array<uint8_t, 16>;

// Command kinds (byte 11).
enum : uint8_t
{
    CmdSwitchOn = 0x10,
    CmdSwitchOff = 0x20,
    CmdParam = 0x40,
    CmdSetClock = 0x90,
    CmdKeep = 0xA0
};

constexpr uint32_t kWhenSetting = 0xFFFFFFFFu;
constexpr uint32_t kWhenClock = 0xFFFFFFFEu;
// Parameter numbers of the two timed commands that go with a switch-off instant.
constexpr uint16_t kTimedParamA = 19;
constexpr uint16_t kTimedParamB = 22;

// Whole seconds since 1980-01-01 00:00:00, rounded; 0 for an instant not after that. An instant
// beyond 32 bits is a ConfigError.
uint32_t DeviceSeconds(double t);

// One configuration of the meter, filled by the wizard and written as CONFIG.ZUV.
class TConfigZUV
{
public:
    // Settings and timers zero, the clock the current local time.
    TConfigZUV();

    double Clock;
    std::array<int32_t, kSettingCount> Settings;
    uint32_t SwitchOn;
    uint32_t SwitchOff;

    void SetSwitchOn(double t);
    void SetSwitchOff(double t);

    // The commands this record writes (parameters, timers, clock), without carried-over ones.
    // Whether internal settings are written follows ExpertMode.
    std::vector<TBefehl> Commands() const;

    // Replaces the file at path: first the CmdKeep commands the old file held (KeptCommandsOfFile:
    // a device is not read, a regular file too large for a CONFIG.ZUV is refused), then
    // Commands(). The new content goes to a temporary file that replaces the old one only when
    // complete, so a failure (ConfigError, with the system's reason) leaves the old file as it
    // was; a device is written to directly (OutputFile).
    void WriteToFile(const std::string& path) const;
};

// The CmdKeep blocks of a file's content, in order; an incomplete last block is ignored.
std::vector<TBefehl> KeptCommands(const std::string& content);

// Field access for readers of the format.
uint16_t CommandU16(const TBefehl& cmd, int at);
uint32_t CommandU32(const TBefehl& cmd, int at);

} // namespace vurodor
