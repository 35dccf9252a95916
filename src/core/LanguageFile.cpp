// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/LanguageFile.h"

#include "core/OutputFile.h"

namespace vurodor
{

void WriteLanguageFile(const std::string& path, const std::string& code)
{
    // The file holds the code as its single line, ending in a line feed.
    const std::string line = code + '\n';
    WriteOutputFile(path, line.data(), line.size());
}

} // namespace vurodor
