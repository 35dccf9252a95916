// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Ids of the texts that tell the user about keeping their work: the questions before a file or a
// comment is replaced or dropped, and what a load or a save could not keep. One place, so that
// they can be renumbered together.

namespace vurodor
{

constexpr int kTextChangedOnDisk = 392; // the save target was changed by another program
constexpr int kTextOverwrite = 393;     // its button that writes all the same
constexpr int kTextDeleteOneComment = 394;
constexpr int kTextDeleteComments = 395;  // %0: how many
constexpr int kTextMarksNotKept = 396;    // %0: how many error marks a save dropped
constexpr int kTextUnplayableNotes = 397; // %0: the notes with their reasons
constexpr int kTextAudioMissing = 398;
constexpr int kTextAudioNotInFolder = 399;
constexpr int kTextAudioUnreadable = 400;
constexpr int kTextNoPlayer = 401;
constexpr int kTextNoteGone = 402;      // %0: the WAVE file's name
constexpr int kTextReplaceNote = 403;   // %0: the WAVE file's name
constexpr int kTextNoteNotCopied = 404; // %0: the WAVE file's name

} // namespace vurodor
