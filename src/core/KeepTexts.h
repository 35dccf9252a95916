// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Ids of the texts that tell the user about keeping their work: the questions before a file or a
// comment is replaced or dropped, and what a load or a save could not keep. One place, so that
// they can be renumbered together.

namespace vurodor
{

constexpr int kTextChangedOnDisk = 378; // the save target was changed by another program
constexpr int kTextOverwrite = 379;     // its button that writes all the same
constexpr int kTextDeleteOneComment = 380;
constexpr int kTextDeleteComments = 381;  // %0: how many
constexpr int kTextMarksNotKept = 382;    // %0: how many error marks a save dropped
constexpr int kTextUnplayableNotes = 383; // %0: the notes with their reasons
constexpr int kTextAudioMissing = 384;
constexpr int kTextAudioNotInFolder = 385;
constexpr int kTextAudioUnreadable = 386;
constexpr int kTextNoPlayer = 387;
constexpr int kTextNoteGone = 388;      // %0: the WAVE file's name
constexpr int kTextReplaceNote = 389;   // %0: the WAVE file's name
constexpr int kTextNoteNotCopied = 390; // %0: the WAVE file's name

} // namespace vurodor
