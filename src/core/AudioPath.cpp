// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/AudioPath.h"

#include <filesystem>
#include <system_error>

namespace vurodor
{

namespace
{

bool IsPlainFileName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    // Both separators count, as the meter's card is also read on systems that use either; a NUL
    // would cut the name short when it reaches the operating system.
    if (name.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
        return false;
    const std::filesystem::path path(name);
    return !path.is_absolute() && !path.has_root_name() && !path.has_root_directory();
}

} // namespace

std::optional<std::string> AudioFilePathInFolder(const std::string& logFolder,
                                                 const std::string& name)
{
    if (!IsPlainFileName(name))
        return std::nullopt;
    namespace fs = std::filesystem;
    std::error_code error;
    // A log named without a folder lies in the working folder.
    const fs::path folder = logFolder.empty() ? fs::current_path(error) : fs::path(logFolder);
    if (error)
        return std::nullopt;
    const fs::path path = folder / name;
    if (!fs::is_regular_file(path, error))
        return std::nullopt;
    const fs::path file = fs::canonical(path, error);
    if (error)
        return std::nullopt;
    const fs::path realFolder = fs::canonical(folder, error);
    if (error || file.parent_path() != realFolder)
        return std::nullopt;
    const fs::path absolute = fs::absolute(path, error);
    if (error)
        return std::nullopt;
    return absolute.string();
}

} // namespace vurodor
