// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A full disk for the length of a scope: the process may not make any file longer than the given
// number of bytes. Unlike a read-only folder, the limit binds the super-user too, and a write
// beyond it fails half-way as on a full disk (with the signal that would end the process ignored).

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace vurodor::test
{

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &saved_), 0);
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved_;
        small.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*handler_)(int) = nullptr;
};

} // namespace vurodor::test
