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
    const std::filesystem::path path = std::filesystem::path(logFolder) / name;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    return path.string();
}

} // namespace vurodor
