// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/CommonLineParser.h"
#include "core/LogBlock.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vurodor
{

class LogBlockReader;

// Blocks of a log file, parsed ahead by worker threads and handed out in file order. The calling
// thread reads the file and, while the block it waits for is not ready, parses blocks itself, so
// that one thread alone does everything in turn. Parsing depends on nothing but the block, so the
// result is the same with any number of threads.
class LogBlockPipeline
{
public:
    // first is the block already read (with the header before its Begin); threads counts the
    // calling one.
    LogBlockPipeline(LogBlockReader& reader, int channels, int threads,
                     std::unique_ptr<LogBlock> first);
    // Stops the workers; a block being parsed is finished first.
    ~LogBlockPipeline();
    LogBlockPipeline(const LogBlockPipeline&) = delete;
    LogBlockPipeline& operator=(const LogBlockPipeline&) = delete;

    // The next block, parsed, or nullptr after the last one. Valid until the next call. Throws
    // what reading or parsing it threw.
    const LogBlock* Next();

private:
    enum class State
    {
        Waiting,
        Parsing,
        Done
    };
    struct Job
    {
        std::unique_ptr<LogBlock> Block;
        State Status = State::Waiting;
    };

    void Work();
    // The oldest job not yet taken by a parser, or nullptr; under the lock.
    Job* Unclaimed();
    // Claims the job, parses its block with parser outside the lock and marks it done; called
    // and returns with lock held. An error of the parse goes with the block.
    void ParseJob(Job& job, CommonLineParser& parser, std::unique_lock<std::mutex>& lock);
    std::unique_ptr<LogBlock> FreeBlock();

    LogBlockReader& reader_;
    const int channels_;
    const size_t ahead_; // blocks read ahead of the one merged
    CommonLineParser callerParser_;
    std::unique_ptr<LogBlock> current_;
    bool endOfFile_ = false;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_; // in file order
    std::vector<std::unique_ptr<LogBlock>> free_;
    bool stopping_ = false;
    std::vector<std::thread> workers_; // last: joined before the jobs go
};

} // namespace vurodor
