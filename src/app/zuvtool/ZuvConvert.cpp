// SPDX-License-Identifier: GPL-3.0-or-later
// zuvtool convert: load a recording and save it again as the viewer's save command does.
#include "app/zuvtool/Commands.h"
#include "app/zuvtool/ZuvLoad.h"
#include "app/zuvtool/ZuvOutput.h"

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
    if (const int refused = CheckToolOutput("convert", args[1], {args[0]}))
        return refused;
    TAufzeichnung rec;
    if (const int failed = LoadForTool(rec, args[0]))
        return failed;
    return SaveForTool(rec, args[0], args[1]);
}
