// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Rows of the text table for the configuration tool, the presets store and the multi-point
// reader: what they refuse, ask and keep. Named here, in one place, so that they can be
// renumbered together when rows are added elsewhere.

namespace vurodor
{

constexpr int kTextConfigTooLarge = 392;      // "%0": path, "%1": its size in bytes
constexpr int kTextKeptOneCommand = 393;      // "1 command of this card's file ..."
constexpr int kTextKeptCommands = 394;        // "%0": the count
constexpr int kTextSwitchOffNotAfterOn = 395; // "%0": switch-on, "%1": switch-off
constexpr int kTextSwitchOnBeforeClock = 396; // "%0": switch-on, "%1": the meter's new clock
constexpr int kTextWriteConfigQuestion = 397; // "Write CONFIG.ZUV?"
constexpr int kTextSwitchOnNeedsDate = 398;
constexpr int kTextSwitchOffNeedsDate = 399;
constexpr int kTextPresetsUnreadableOne = 400; // "%0": the presets file
constexpr int kTextPresetsUnreadable = 401;    // "%0": the count, "%1": the presets file
constexpr int kTextPresetNameEmpty = 402;
constexpr int kTextMPWhere = 403;         // "%0": file, "%1": line, "%2": what is wrong
constexpr int kTextMPShortLine = 404;     // "%0": values on the line, "%1": columns
constexpr int kTextMPValueTooLarge = 405; // "%0": the value's text, "%1": its column

} // namespace vurodor
