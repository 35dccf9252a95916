// zuvtool convert: load a recording and save it again as the viewer's save command does.
#include "app/zuvtool/Commands.h"
#include "app/zuvtool/ZuvLoad.h"
#include "core/LogWriter.h"

#include <cstdio>

using namespace vurodor;

int ZuvConvert(const ZuvArgs& args)
{
    if (args.size() != 2 || args[0].empty() || args[0][0] == '-' || args[1].empty() ||
        args[1][0] == '-')
    {
        std::fprintf(stderr, "usage: zuvtool convert IN OUT\n");
        return kExitUsage;
    }
    TAufzeichnung rec;
    if (const int failed = LoadForTool(rec, args[0]))
        return failed;
    try
    {
        switch (WriteLogFile(rec, args[1]))
        {
        case SaveOutcome::Saved:
            return kExitDone;
        case SaveOutcome::NothingToSave:
            std::fprintf(stderr, "%s: nothing to save (the viewed range is one sample)\n",
                         args[0].c_str());
            return kExitFailed;
        case SaveOutcome::Ktl:
            std::fprintf(stderr, "%s: KTL files are not written\n", args[1].c_str());
            return kExitFailed;
        }
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "%s: %s\n", args[1].c_str(), e.what());
    }
    return kExitFailed;
}
