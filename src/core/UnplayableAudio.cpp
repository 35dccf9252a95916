// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/UnplayableAudio.h"

#include "core/KeepTexts.h"
#include "core/TAufzeichnung.h"
#include "text/Texte.h"

namespace vurodor
{

// Each enumerator returns from the switch; the empty string after it is reached only by a value
// outside the enum.
std::string AudioProblemCode(AudioProblem problem)
{
    switch (problem)
    {
    case AudioProblem::Missing:
        return "missing";
    case AudioProblem::NotInFolder:
        return "outside the recording's folder";
    case AudioProblem::Unreadable:
        return "not a WAVE file";
    }
    return {};
}

std::string UnplayableAudioText(const UnplayableAudio& note)
{
    // Starts from the Missing text, so any problem not matched below reads as missing.
    int reason = kTextAudioMissing;
    if (note.Problem == AudioProblem::NotInFolder)
        reason = kTextAudioNotInFolder;
    else if (note.Problem == AudioProblem::Unreadable)
        reason = kTextAudioUnreadable;
    return note.Name + " (" + Txt(reason) + ")";
}

// Joins the notes in stored order with ", ", such as "a.wav (reason), b.wav (reason)", and puts
// the list in place of the first "%0" of the text; a text without "%0" comes back unchanged and
// names no file.
std::string UnplayableAudioMessage(const TAufzeichnung& rec)
{
    if (rec.UnplayableAudioComments.empty())
        return {};
    std::string list;
    for (const UnplayableAudio& note : rec.UnplayableAudioComments)
    {
        if (!list.empty())
            list += ", ";
        list += UnplayableAudioText(note);
    }
    std::string text = Txt(kTextUnplayableNotes);
    const size_t at = text.find("%0");
    if (at != std::string::npos)
        text.replace(at, 2, list);
    return text;
}

} // namespace vurodor
