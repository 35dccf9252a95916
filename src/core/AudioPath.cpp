// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/AudioPath.h"

#include "core/OutputFile.h"
#include "core/VError.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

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
    AudioFileLookup found = LookUpAudioFile(logFolder, name);
    if (found.Problem)
        return std::nullopt;
    return std::move(found.Path);
}

AudioFileLookup LookUpAudioFile(const std::string& logFolder, const std::string& name)
{
    if (!IsPlainFileName(name))
        return {{}, AudioProblem::NotInFolder};
    namespace fs = std::filesystem;
    std::error_code error;
    // A log named without a folder lies in the working folder.
    const fs::path folder = logFolder.empty() ? fs::current_path(error) : fs::path(logFolder);
    if (error)
        return {{}, AudioProblem::Missing};
    const fs::path path = folder / name;
    if (!fs::is_regular_file(path, error))
    {
        // A link that leads nowhere is as good as missing; a folder or a device of that name is
        // no file the meter wrote.
        const bool there = fs::exists(fs::symlink_status(path, error));
        return {{},
                there && fs::exists(path, error) ? AudioProblem::Unreadable
                                                 : AudioProblem::Missing};
    }
    const fs::path file = fs::canonical(path, error);
    if (error)
        return {{}, AudioProblem::Missing};
    const fs::path realFolder = fs::canonical(folder, error);
    if (error || file.parent_path() != realFolder)
        return {{}, AudioProblem::NotInFolder};
    const fs::path absolute = fs::absolute(path, error);
    if (error)
        return {{}, AudioProblem::Missing};
    return {absolute.string(), std::nullopt};
}

void CopyAudioFile(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    if (!in)
        throw VError("Cannot read file " + from + ": " + std::strerror(errno));
    OutputFile out(to, {from});
    std::vector<char> block(size_t(1) << 20);
    while (in)
    {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        const auto got = static_cast<size_t>(in.gcount());
        if (got > 0)
            out.Write(block.data(), got);
    }
    if (in.bad())
        throw VError("Cannot read file " + from);
    out.Commit();
}

} // namespace vurodor
