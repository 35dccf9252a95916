// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzTempFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace vurodor::fuzz
{

namespace
{

std::string removedAtExit;

void RemoveFolder()
{
    std::error_code error;
    std::filesystem::remove_all(removedAtExit, error);
}

} // namespace

FuzzTempFile& FuzzTempFile::Instance()
{
    static FuzzTempFile instance;
    return instance;
}

FuzzTempFile::FuzzTempFile()
{
    // A file system in memory where there is one: on a disk every rewrite of the input is flushed
    // when it is closed, which costs more than most runs of a target.
    std::error_code error;
    std::string folder = std::filesystem::is_directory("/dev/shm", error)
                             ? "/dev/shm/vurodor-fuzz-XXXXXX"
                             : "/tmp/vurodor-fuzz-XXXXXX";
    if (!mkdtemp(folder.data()))
    {
        std::perror("mkdtemp");
        std::abort();
    }
    folder_ = folder;
    removedAtExit = folder_;
    std::atexit(RemoveFolder);

    std::string pattern = folder_ + "/inputXXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
    {
        std::perror("mkstemp");
        std::abort();
    }
    close(fd);
    path_ = pattern;
}

const std::string& FuzzTempFile::Write(const uint8_t* data, size_t size)
{
    std::FILE* f = std::fopen(path_.c_str(), "wb");
    if (!f || (size > 0 && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0)
    {
        std::perror(path_.c_str());
        std::abort();
    }
    return path_;
}

void FuzzTempFile::AddSideFile(const std::string& name, const std::string& content)
{
    std::ofstream out(folder_ + "/" + name, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out)
        std::abort();
}

} // namespace vurodor::fuzz
