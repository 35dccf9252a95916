// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Rows of the text table for the configuration tool, the presets store and the multi-point
// reader: what they refuse, ask and keep. Named here, in one place, so that they can be
// renumbered together when rows are added elsewhere.

namespace vurodor
{

constexpr int kTextConfigTooLarge = 409;      // "%0": path, "%1": its size in bytes
constexpr int kTextKeptOneCommand = 410;      // "1 command of this card's file ..."
constexpr int kTextKeptCommands = 411;        // "%0": the count
constexpr int kTextSwitchOffNotAfterOn = 412; // "%0": switch-on, "%1": switch-off
constexpr int kTextSwitchOnBeforeClock = 413; // "%0": switch-on, "%1": the meter's new clock
constexpr int kTextWriteConfigQuestion = 414; // "Write CONFIG.ZUV?"
constexpr int kTextSwitchOnNeedsDate = 415;
constexpr int kTextSwitchOffNeedsDate = 416;
constexpr int kTextPresetsUnreadableOne = 417; // "%0": the presets file
constexpr int kTextPresetsUnreadable = 418;    // "%0": the count, "%1": the presets file
constexpr int kTextPresetNameEmpty = 419;
constexpr int kTextMPWhere = 420;         // "%0": file, "%1": line, "%2": what is wrong
constexpr int kTextMPShortLine = 421;     // "%0": values on the line, "%1": columns
constexpr int kTextMPValueTooLarge = 422; // "%0": the value's text, "%1": its column

} // namespace vurodor
