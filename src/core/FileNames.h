// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vurodor
{

// The extension of a path's file name from its last ".", in upper case (letters a-z only); empty
// when the name has no ".".
std::string UpperExtension(const std::string& path);

// A .?PM extension: its 3rd and 4th characters are "PM".
bool IsMultiPointPath(const std::string& path);

// Exactly the extension ".KTL".
bool IsKtlPath(const std::string& path);

// The file name without its folder (after the last "/" or "\\").
std::string FileNameOnly(const std::string& path);

} // namespace vurodor
