// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vurodor
{

// Replaces the language file at path (LanguageFilePath) with the language code and a line end,
// through OutputFile: a write that fails leaves the old file as it was. The program itself never
// reads it back. Throws VError (OutputError) when the file cannot be created or written.
void WriteLanguageFile(const std::string& path, const std::string& code);

} // namespace vurodor
