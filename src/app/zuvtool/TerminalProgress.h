// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <mutex>
#include <string>

// A line on a terminal that tells how far a batch has got: "done/total file", written over in
// place and cleared at the end. Writes nothing when the stream is not a terminal, so that logs
// and pipes get no control characters; a file's name is shown with its control characters as "?".
// Workers on several threads may call it.
class TerminalProgress
{
public:
    TerminalProgress(std::FILE* stream, int total);
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    // A worker begins with this file.
    void Begin(const std::string& file);
    // A worker has finished a file.
    void Done();
    // Clears the line; nothing more is written after it.
    void Finish();

private:
    void Show(); // under the lock

    std::FILE* stream_;
    bool shown_;
    int total_;
    int done_ = 0;
    std::string current_;
    std::mutex mutex_;
};
