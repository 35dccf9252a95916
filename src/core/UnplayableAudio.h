// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace vurodor
{

class TAufzeichnung;

// Why the WAVE file of an audio comment cannot be played.
enum class AudioProblem
{
    Missing,     // no file of that name in the recording's folder
    NotInFolder, // the name has a folder part, or is a link that leads out of the folder
    Unreadable   // the file is there but is no WAVE file the program can read
};

// An audio comment whose WAVE file cannot be played. It stays in the recording, so that a save
// writes its comment cell back as it was read: the user may put the file back later, and a
// card's recording must not lose its link because one copy of it lacked the file.
struct UnplayableAudio
{
    std::string Name;         // the comment cell after its "A", as read
    int32_t SampleIndex = -1; // the sample that carries it
    AudioProblem Problem = AudioProblem::Missing;
    std::string Path;   // the file in the recording's folder, for an Unreadable one; else empty
    std::string Detail; // what the WAVE reader said about an Unreadable one
};

// A short fixed English phrase for the batch tool's output: "missing", "outside the recording's
// folder" or "not a WAVE file".
std::string AudioProblemCode(AudioProblem problem);

// What the user reads about one note: its name and, in parentheses, the reason in the current
// language.
std::string UnplayableAudioText(const UnplayableAudio& note);

// The one message that names every unplayable note of the recording, in the current language;
// empty when there is none.
std::string UnplayableAudioMessage(const TAufzeichnung& rec);

} // namespace vurodor
