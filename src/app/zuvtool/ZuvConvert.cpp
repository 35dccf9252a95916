// SPDX-License-Identifier: GPL-3.0-or-later
// zuvtool convert: load a recording and save it again as the viewer's save command does.
#include "app/zuvtool/Commands.h"
#include "app/zuvtool/ZuvLoad.h"
#include "app/zuvtool/ZuvOutput.h"

using namespace vurodor;

namespace
{

int ZuvConvert(const ZuvArgs& args)
{
    const std::string& in = args.Arguments()[0];
    if (const int refused = CheckToolOutput("convert", args.Arguments()[1], {in}))
        return refused;
    TAufzeichnung rec;
    if (const int failed = LoadForTool(rec, in))
        return failed;
    return SaveForTool(rec, in, args.Arguments()[1]);
}

} // namespace

extern const ZuvCommand kConvertCommand{
    .name = "convert",
    .arguments = "IN OUT",
    .summary = "Loads IN and saves it as the viewer does.",
    .options = {},
    .run = ZuvConvert,
};
