// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/zuvtool/ZuvLoad.h"

#include "app/zuvtool/Commands.h"
#include "core/LogReader.h"
#include "core/LogWriter.h"
#include "text/Texte.h"
#include "ui/viewer/ChannelTreeModel.h"

#include <array>
#include <cstdio>

using namespace vurodor;

int LoadForTool(TAufzeichnung& rec, const std::string& path, const LoadCallbacks& callbacks)
{
    try
    {
        switch (ReadLogFile(rec, path, callbacks))
        {
        case LoadOutcome::Loaded:
            return kExitDone;
        case LoadOutcome::InvalidFile:
            std::fprintf(stderr, "%s\n", Txt(21).c_str());
            return kExitRejected;
        case LoadOutcome::MultiPoint:
            std::fprintf(stderr,
                         "%s: a multi-point file, not a recording (zuvtool mp-render draws it)\n",
                         path.c_str());
            return kExitRejected;
        case LoadOutcome::Ktl:
            std::fprintf(stderr, "%s: KTL files are not read\n", path.c_str());
            return kExitRejected;
        }
    }
    catch (const std::exception& e)
    {
        // An abandoned load: the description, the sample count and the line, as the viewer shows.
        std::fprintf(stderr, "%s\n", e.what());
    }
    return kExitFailed;
}

int SaveForTool(const TAufzeichnung& rec, const std::string& in, const std::string& out)
{
    try
    {
        switch (WriteLogFile(rec, out))
        {
        case SaveOutcome::Saved:
            return kExitDone;
        case SaveOutcome::NothingToSave:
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
    return kExitFailed;
}

int LoadColouredForTool(TAufzeichnung& rec, const std::string& path)
{
    const std::array<uint32_t, kMaxChannels> colors = InitialChannelColors(0);
    LoadCallbacks callbacks;
    callbacks.colorOf = [&](int i) { return colors[size_t(i) % colors.size()]; };
    return LoadForTool(rec, path, callbacks);
}

void ChannelsShownByTool(const TAufzeichnung& rec, bool all,
                         std::array<bool, kMaxChannels>& visible, int32_t& selected)
{
    RestoreVisibility({}, rec.ChannelCount(), visible, selected);
    if (all)
        for (int i = 0; i < rec.ChannelCount() && i < kMaxChannels; ++i)
            visible[size_t(i)] = true;
}
