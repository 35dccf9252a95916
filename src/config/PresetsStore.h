// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/TVoreinst.h"

#include <optional>
#include <string>
#include <vector>

namespace vurodor
{

// The presets of the whole run, in insertion order (deleted ones stay, with Page esNix).
std::vector<TVoreinst>& PresetList();

// The presets file and its older name. The store lives in the current working directory; an
// empty folder means that directory.
std::string PresetsFilePath(const std::string& folder);
std::string OldPresetsFilePath(const std::string& folder);

// The two factory presets, named in the current language.
std::vector<TVoreinst> FactoryPresets();

// Program start: the factory presets, then every readable line of VURodor.ini or, when that
// file is missing, of DODedo.set. A line that cannot be read is kept as it stands for
// SavePresets; a line of nothing but blanks and control characters is no line.
void LoadPresets(const std::string& folder = {});

// The lines of the presets file that LoadPresets could not read, byte for byte.
const std::vector<std::string>& UnreadablePresetLines();

// Tells how many lines of the presets file cannot be read and that they are kept; empty when
// every line could be read.
std::string UnreadablePresetsNote();

// A name the user typed as a preset's name: one line, since the presets file holds one preset a
// line. Control characters become blanks, blanks at the ends go; nothing when no name is left.
std::optional<std::string> PresetName(const std::string& typed);

// Equal as far as the presets file can tell: same name, page and identity numbers, and the same
// values on the preset's own page.
bool SamePreset(const TVoreinst& a, const TVoreinst& b);

// Appends a copy unless an equal preset (SamePreset) is already there. Returns whether it was
// appended.
bool AddPreset(const TVoreinst& preset);

// One line of the presets file, its name read as UTF-8 or else Latin-1 (Utf8OrLatin1); nothing
// when a number in it cannot be read (an ID1 or ID2 that is missing or not a whole number, a
// setting value that begins like a number but is not one).
std::optional<TVoreinst> ParsePreset(const std::string& line);

// The line for a preset: NAME, PAGE, ID1, ID2, then its page's settings by key and choice name.
std::string PresetLine(const TVoreinst& preset);

// Writes every shown preset (not esNix) to VURodor.ini, each distinct line once, then the lines
// LoadPresets could not read, unchanged; the file is replaced only when the new one is complete.
// Then removes DODedo.set. A failure returns false with
// the reason in why (when given), keeps the old file as it was and leaves DODedo.set alone, since
// it may hold the only copy.
bool SavePresets(const std::string& folder = {}, std::string* why = nullptr);

// The names a page's preset list shows: every preset of page kind p, in list order.
std::vector<std::string> FillPresetList(int page);

// The index in PresetList of the preset a page's list shows at position; -1 for none.
int PresetIndexAt(int page, int position);

// Marks the preset shown at position of page p as deleted; false when there is none.
bool DeletePresetAt(int page, int position);

// Fresh identity numbers for a preset the user saves: ID1 in 1..2147483646, ID2 in 0..2147483646.
void AssignRandomIds(TVoreinst& preset);

} // namespace vurodor
