// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/FileNames.h"

namespace vurodor
{

std::string UpperExtension(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    // A dot before the last separator belongs to a folder, as in "a.b/c", so that path has no
    // extension.
    if (dot == std::string::npos || dot < nameStart)
        return {};
    std::string ext = path.substr(dot);
    for (char& c : ext)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return ext;
}

bool IsMultiPointPath(const std::string& path)
{
    const std::string ext = UpperExtension(path);
    // The comparison starts at index 2, past the dot and the first letter, so ".XPM" matches and
    // ".PM" is too short.
    return ext.size() >= 4 && ext.compare(2, 2, "PM") == 0;
}

bool IsKtlPath(const std::string& path) { return UpperExtension(path) == ".KTL"; }

std::string FileNameOnly(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    // A path that ends in a separator gives an empty name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace vurodor
