// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/LogBlockPipeline.h"

#include "core/LogBlockReader.h"

#include <system_error>

namespace vurodor
{

// With threads above 1, ahead_ allows 2 * threads blocks to be queued at once (4 threads allow 8);
// with one thread it allows one. The first block is queued as Waiting so that any parser may take
// it.
LogBlockPipeline::LogBlockPipeline(LogBlockReader& reader, int channels, int threads,
                                   std::unique_ptr<LogBlock> first)
    : reader_(reader), channels_(channels),
      ahead_(static_cast<size_t>(threads > 1 ? 2 * threads : 1)), callerParser_(channels)
{
    jobs_.push_back({std::move(first), State::Waiting});
    // Without a thread the calling one parses every block itself.
    try
    {
        // t starts at 1 because the calling thread counts as one. If starting a thread fails with
        // system_error, the threads already started stay, and Next has the caller parse whatever
        // they leave.
        for (int t = 1; t < threads; ++t)
            workers_.emplace_back([this] { Work(); });
    }
    catch (const std::system_error&)
    {
    }
}

LogBlockPipeline::~LogBlockPipeline()
{
    {
        // stopping_ is set under the lock so that a worker in its wait cannot miss it. A worker
        // that is parsing takes the lock again in ParseJob and then sees stopping_ before it
        // claims another job.
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& t : workers_)
        t.join();
}

LogBlockPipeline::Job* LogBlockPipeline::Unclaimed()
{
    // The scan runs from the front, so the oldest waiting block is parsed first, and that is the
    // block Next waits for.
    for (Job& job : jobs_)
        if (job.Status == State::Waiting)
            return &job;
    return nullptr;
}

void LogBlockPipeline::ParseJob(Job& job, CommonLineParser& parser,
                                std::unique_lock<std::mutex>& lock)
{
    // The job is marked Parsing while the lock is still held, so no other thread can claim it. The
    // lock is then dropped so that the reader and the other parsers can go on during the parse.
    job.Status = State::Parsing;
    lock.unlock();
    try
    {
        parser.ParseBlock(*job.Block);
    }
    catch (...)
    {
        // Any exception is kept in the block and rethrown by Next when that block's turn comes, so
        // errors come out in file order.
        job.Block->Error = std::current_exception();
    }
    lock.lock();
    job.Status = State::Done;
    // All waiters are woken, because the caller may be waiting for this block while workers may be
    // waiting for new work.
    changed_.notify_all();
}

void LogBlockPipeline::Work()
{
    // Each thread keeps its own parser: the parser remembers the last date it saw.
    CommonLineParser parser(channels_);
    std::unique_lock<std::mutex> lock(mutex_);
    while (true)
    {
        // Stopping wins even when jobs are still waiting. Those jobs are then left unparsed.
        changed_.wait(lock, [this] { return stopping_ || Unclaimed() != nullptr; });
        if (stopping_)
            return;
        ParseJob(*Unclaimed(), parser, lock);
    }
}

std::unique_ptr<LogBlock> LogBlockPipeline::FreeBlock()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    // Blocks that Next has given back are reused, so their byte buffer and columns keep their
    // memory. A new block is made only when none is free.
    if (free_.empty())
        return std::make_unique<LogBlock>();
    std::unique_ptr<LogBlock> block = std::move(free_.back());
    free_.pop_back();
    return block;
}

const LogBlock* LogBlockPipeline::Next()
{
    // The block handed out by the last call goes back to the free list here, which is why the
    // returned pointer is valid only until the next call.
    if (current_)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        free_.push_back(std::move(current_));
    }
    while (true)
    {
        // Read ahead, so that the workers have blocks to parse while this thread merges.
        while (!endOfFile_)
        {
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                // jobs_ holds waiting, parsing and finished but untaken blocks alike, so reading
                // pauses once ahead_ of them are queued.
                if (jobs_.size() >= ahead_)
                    break;
            }
            std::unique_ptr<LogBlock> block = FreeBlock();
            // Only this thread reads, and it reads outside the lock. An exception from the reader
            // leaves this call.
            if (!reader_.Next(*block))
            {
                endOfFile_ = true;
                break;
            }
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                jobs_.push_back({std::move(block), State::Waiting});
            }
            changed_.notify_one();
        }

        std::unique_lock<std::mutex> lock(mutex_);
        if (jobs_.empty())
            return nullptr;
        // Only the front job is handed out, so blocks come out in file order even when a later
        // block is parsed first.
        if (jobs_.front().Status == State::Done)
        {
            current_ = std::move(jobs_.front().Block);
            jobs_.pop_front();
            lock.unlock();
            if (current_->Error)
                std::rethrow_exception(current_->Error);
            return current_.get();
        }
        // Rather than sit idle, the caller parses the oldest waiting job with its own parser. The
        // loop then checks reading and the front job again.
        if (Job* job = Unclaimed())
        {
            ParseJob(*job, callerParser_, lock);
            continue;
        }
        // Reaching this point means every queued job is being parsed or is done while the front
        // one is not, so a worker holds the front job and will signal when it is done.
        changed_.wait(lock, [this] { return jobs_.front().Status == State::Done; });
    }
}

} // namespace vurodor
