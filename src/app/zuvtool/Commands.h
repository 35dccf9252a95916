#pragma once

#include <string>
#include <vector>

// Each command of the batch tool takes its own arguments (after the command word) and returns the
// process exit code: 0 done, 1 the work failed, 2 the arguments were wrong.
using ZuvArgs = std::vector<std::string>;

int ZuvStats(const ZuvArgs& args);
int ZuvConfig(const ZuvArgs& args);
int ZuvMpRender(const ZuvArgs& args);
int ZuvRender(const ZuvArgs& args);
