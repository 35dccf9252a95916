// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/zuvtool/ZuvLoad.h"

#include "app/zuvtool/Commands.h"
#include "core/KeepTexts.h"
#include "core/LogReader.h"
#include "core/LogWriter.h"
#include "core/UnplayableAudio.h"
#include "text/Texte.h"
#include "ui/viewer/ChannelTreeModel.h"

#include <array>
#include <cstdio>

using namespace vurodor;

namespace
{

// Why a file that was read is not loaded; empty for a loaded one.
std::string RejectionOf(LoadOutcome outcome)
{
    // Loaded gives an empty text, as does any value that no case matches.
    switch (outcome)
    {
    case LoadOutcome::Loaded:
        break;
    case LoadOutcome::InvalidFile:
        return Txt(21);
    case LoadOutcome::MultiPoint:
        return "a multi-point file, not a recording (zuvtool mp-render draws it)";
    case LoadOutcome::Ktl:
        return "KTL files are not read";
    }
    return {};
}

// The longest context line kept in a one-line message.
constexpr size_t kLongestLine = 200;

} // namespace

int LoadForTool(TAufzeichnung& rec, const std::string& path, const LoadCallbacks& callbacks)
{
    try
    {
        // ReadLogFile fills rec and calls the given callbacks while it reads.
        const LoadOutcome outcome = ReadLogFile(rec, path, callbacks);
        if (outcome == LoadOutcome::Loaded)
        {
            // Named once, as the viewer names them when it opens the recording.
            if (const std::string notes = UnplayableAudioMessage(rec); !notes.empty())
                std::fprintf(stderr, "%s: %s\n", path.c_str(), notes.c_str());
            return kExitDone;
        }
        // "Invalid file" alone, as the viewer's message box says it.
        if (outcome == LoadOutcome::InvalidFile)
            std::fprintf(stderr, "%s\n", RejectionOf(outcome).c_str());
        else
            std::fprintf(stderr, "%s: %s\n", path.c_str(), RejectionOf(outcome).c_str());
        // Every outcome other than Loaded is a rejection with kExitRejected.
        return kExitRejected;
    }
    catch (const std::exception& e)
    {
        // An abandoned load: the description, the sample count and the line, as the viewer shows.
        std::fprintf(stderr, "%s\n", e.what());
    }
    // Reached only after an exception, whose text has already been printed.
    return kExitFailed;
}

ToolLoad LoadQuietlyForTool(TAufzeichnung& rec, const std::string& path,
                            const LogReadOptions& options)
{
    try
    {
        // No callbacks are passed, so nothing else is reported while the file is read.
        const LoadOutcome outcome = ReadLogFile(rec, path, {}, options);
        if (outcome == LoadOutcome::Loaded)
            return {};
        return {kExitRejected, RejectionOf(outcome)};
    }
    catch (const LogReadError& e)
    {
        // A negative sample count means the reader stopped in the header; otherwise, for example,
        // "12 samples read; line: ".
        const std::string where = e.SampleCount < 0
                                      ? "header: "
                                      : std::to_string(e.SampleCount) + " samples read; line: ";
        // The description is kept whole on one line; the offending line is cut to kLongestLine
        // bytes.
        return {kExitFailed,
                OneLine(e.Description) + " (" + where + OneLine(e.Line, kLongestLine) + ")"};
    }
    catch (const std::exception& e)
    {
        return {kExitFailed, OneLine(e.what())};
    }
}

std::string OneLine(const std::string& text, size_t longest)
{
    std::string line;
    for (const char c : text)
        line += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
    if (line.size() <= longest)
        return line;
    size_t cut = longest;
    // line[cut] is the first byte dropped; stepping back over continuation bytes (10xxxxxx) puts
    // the cut before a lead byte. With longest 5 and "abcdé" (é as 0xC3 0xA9 at bytes 4 and 5),
    // cut goes from 5 to 4, giving "abcd...".
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
        --cut; // not inside a UTF-8 sequence
    return line.substr(0, cut) + "...";
}

int SaveForTool(const TAufzeichnung& rec, const std::string& in, const std::string& out)
{
    try
    {
        SaveLosses losses;
        // losses collects what the format could not keep, which is reported after a successful
        // save.
        switch (WriteLogFile(rec, out, {}, &losses))
        {
        case SaveOutcome::Saved:
            if (losses.ErrorMarksNotKept > 0)
            {
                std::string text = Txt(kTextMarksNotKept);
                // The count is put in place of the text's "%0".
                text.replace(text.find("%0"), 2, std::to_string(losses.ErrorMarksNotKept));
                std::fprintf(stderr, "%s: %s\n", out.c_str(), text.c_str());
            }
            return kExitDone;
        case SaveOutcome::NothingToSave:
            // This case names the input, the recording whose view is too short; the others name
            // the output.
            std::fprintf(stderr, "%s: nothing to save (the viewed range is one sample)\n",
                         in.c_str());
            return kExitFailed;
        case SaveOutcome::Ktl:
            std::fprintf(stderr, "%s: KTL files are not written\n", out.c_str());
            return kExitFailed;
        }
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "%s: %s\n", out.c_str(), e.what());
    }
    // Reached after an exception, or for an outcome no case matches.
    return kExitFailed;
}

int LoadColouredForTool(TAufzeichnung& rec, const std::string& path)
{
    // The palette has kMaxChannels entries; the modulo lets any channel index wrap around it.
    const std::array<uint32_t, kMaxChannels> colors = InitialChannelColors(0);
    LoadCallbacks callbacks;
    callbacks.colorOf = [&](int i) { return colors[size_t(i) % colors.size()]; };
    return LoadForTool(rec, path, callbacks);
}

void ChannelsShownByTool(const TAufzeichnung& rec, bool all,
                         std::array<bool, kMaxChannels>& visible, int32_t& selected)
{
    // The empty saved state gives the fresh viewer's choice, and selected stays as it sets it;
    // with all, every channel up to kMaxChannels is then shown as well.
    RestoreVisibility({}, rec.ChannelCount(), visible, selected);
    if (all)
        for (int i = 0; i < rec.ChannelCount() && i < kMaxChannels; ++i)
            visible[size_t(i)] = true;
}
