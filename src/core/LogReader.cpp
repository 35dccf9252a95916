// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/LogReader.h"

#include "core/LogBlock.h"
#include "core/LogBlockPipeline.h"
#include "core/LogBlockReader.h"
#include "core/LogDataReader.h"
#include "core/LogLineReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <thread>

namespace vurodor
{

LogReadError::LogReadError(const std::string& description, int32_t sampleCount,
                           const std::string& line)
    : VError(description + "\r\n" + std::to_string(sampleCount) + "\r\n" + line),
      Description(description), SampleCount(sampleCount), Line(line)
{
}

LogReadError::LogReadError(const std::string& description, const std::string& headerLine)
    : VError(description + "\r\n" + headerLine), Description(description), Line(headerLine)
{
}

namespace
{

struct FileCloser
{
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The fields that a load changes before it knows whether the file is a log at all.
struct KeptFields
{
    std::string FileName;
    std::string Title;
    int32_t ViewFrom;
    int32_t ViewTo;

    explicit KeptFields(const TAufzeichnung& rec)
        : FileName(rec.FileName), Title(rec.Title), ViewFrom(rec.ViewFrom), ViewTo(rec.ViewTo)
    {
    }
    void RestoreInto(TAufzeichnung& rec) const
    {
        rec.FileName = FileName;
        rec.Title = Title;
        rec.ViewFrom = ViewFrom;
        rec.ViewTo = ViewTo;
    }
};

// The header's channel count: the position of the first "User" cell minus 2, or the number of
// cells minus 3 without one.
int ChannelCountOf(const std::vector<std::string>& cells)
{
    for (size_t k = 0; k < cells.size(); ++k)
    {
        const std::string& c = cells[k];
        if (c.size() == 4 && (c[0] | 0x20) == 'u' && (c[1] | 0x20) == 's' && (c[2] | 0x20) == 'e' &&
            (c[3] | 0x20) == 'r')
            return static_cast<int>(k) - 2;
    }
    return static_cast<int>(cells.size()) - 3;
}

// Threads for a file of this size: one per core, but a block each at least.
int ThreadsFor(const LogReadOptions& options, int64_t size)
{
    int threads = options.Threads;
    if (threads <= 0)
        threads = static_cast<int>(std::min(4u, std::max(1u, std::thread::hardware_concurrency())));
    const int64_t blocks = size / static_cast<int64_t>(std::max<size_t>(options.BlockSize, 1)) + 1;
    return static_cast<int>(std::min<int64_t>(threads, blocks));
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The header line, read either way; the block reader keeps the rest of its first block.
class HeaderSource
{
public:
    HeaderSource(std::FILE* file, const LogReadOptions& options)
    {
        if (options.Plain)
        {
            lines_.emplace(file, options.BlockSize);
            std::string_view first;
            if (lines_->Next(first))
                header_ = first;
        }
        else
        {
            blocks_.emplace(file, options.BlockSize);
            first_ = std::make_unique<LogBlock>();
            if (blocks_->Next(*first_))
            {
                size_t next = 0;
                const size_t end = LineEnd(first_->Bytes.data(), 0, first_->End, next);
                header_.assign(first_->Bytes.data(), end);
                first_->Begin = next;
            }
        }
        // An editor that saves "UTF-8 with BOM" puts it before the unit codes.
        if (header_.starts_with(kByteOrderMark))
            header_.erase(0, kByteOrderMark.size());
    }

    const std::string& Header() const { return header_; }
    LogLineReader& Lines() { return *lines_; }
    LogBlockReader& Blocks() { return *blocks_; }
    std::unique_ptr<LogBlock> TakeFirstBlock() { return std::move(first_); }

private:
    std::string header_;
    std::optional<LogLineReader> lines_;
    std::optional<LogBlockReader> blocks_;
    std::unique_ptr<LogBlock> first_;
};

// The arrays as long as the samples read. The line-by-line reader gives back what its estimate
// made too much; the block reader's arrays only reserve it, which costs address space but never
// memory, and giving it back would copy every array once more.
void CutTo(TAufzeichnung& rec, int32_t count, bool giveBack)
{
    rec.Times.resize(static_cast<size_t>(count));
    if (giveBack)
        rec.Times.shrink_to_fit();
    for (auto& k : rec.Channels)
    {
        k->SetCount(count);
        if (giveBack)
        {
            k->Samples.shrink_to_fit();
            k->SampleFlags.shrink_to_fit();
        }
    }
}

// The reserved channels 8 and 9 of the meter are not shown.
void RemoveReservedChannels(TAufzeichnung& rec)
{
    if (rec.ChannelCount() >= 10 && rec.Channel(8).DisplayName() == "Res1" &&
        rec.Channel(9).DisplayName() == "Res2")
    {
        rec.DeleteChannel(9);
        rec.DeleteChannel(8);
    }
}

} // namespace

LoadOutcome ReadLogFile(TAufzeichnung& rec, const std::string& path, const LoadCallbacks& cb,
                        const LogReadOptions& options)
{
    if (IsMultiPointPath(path))
        return LoadOutcome::MultiPoint;
    const KeptFields kept(rec);
    rec.FileName = path;
    if (IsKtlPath(path))
        return LoadOutcome::Ktl;

    rec.Title.clear();
    int64_t size = 0;
    if (options.SizeEstimate)
        size = std::max<int64_t>(*options.SizeEstimate, 0);
    else
    {
        std::error_code error;
        const auto bytes = std::filesystem::file_size(path, error);
        size = error ? 0 : static_cast<int64_t>(bytes);
    }
    const int64_t capacity = std::clamp<int64_t>(size / 128, 1, INT32_MAX);
    rec.ViewFrom = 0;
    rec.ViewTo = 0;

    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
    {
        const std::string reason = std::strerror(errno);
        kept.RestoreInto(rec);
        throw VError("Cannot open file \"" + path + "\": " + reason);
    }
    std::optional<HeaderSource> source;
    try
    {
        source.emplace(file.get(), options);
    }
    catch (const VError&)
    {
        kept.RestoreInto(rec);
        throw;
    }
    const std::string& header = source->Header();
    if (header.find(';') == std::string::npos)
    {
        kept.RestoreInto(rec);
        return LoadOutcome::InvalidFile;
    }

    // The new channels are set up aside, so that a header that cannot be used leaves the old
    // recording whole.
    std::vector<std::unique_ptr<TKanal>> channels;
    std::vector<double> times;
    bool peakValues = false;
    try
    {
        const std::vector<std::string> cells = SplitLogCells(header);
        const int n = ChannelCountOf(cells);
        if (n < 0)
            throw VError("The header names no channels");
        if (n > kMaxChannels)
            throw VError("Too many channels: " + std::to_string(n) + " (at most " +
                         std::to_string(kMaxChannels) + ")");
        std::string codes = cells[0];
        peakValues = codes.find('p') != std::string::npos;
        if (codes.size() < static_cast<size_t>(n))
            codes.resize(static_cast<size_t>(n), '_');
        for (int i = 0; i < n; ++i)
        {
            auto k = std::make_unique<TKanal>(cells[static_cast<size_t>(i) + 2],
                                              codes[static_cast<size_t>(i)]);
            if (cb.colorOf)
                k->Color = cb.colorOf(i);
            if (options.Plain)
                k->SetCount(static_cast<int32_t>(capacity));
            channels.push_back(std::move(k));
        }
        if (options.Plain)
            times.resize(static_cast<size_t>(capacity));
    }
    catch (const VError& e)
    {
        kept.RestoreInto(rec);
        throw LogReadError(e.what(), header);
    }
    catch (const std::bad_alloc&)
    {
        kept.RestoreInto(rec);
        throw LogReadError("Out of memory", header);
    }

    rec.Comments.clear();
    rec.AudioComments.clear();
    rec.UnplayableAudioComments.clear();
    rec.PeakValues = peakValues;
    rec.Clear();
    rec.Channels = std::move(channels);
    rec.Times = std::move(times);

    if (cb.progress)
        cb.progress(0);
    LogDataReader reader(rec, path, cb, size, static_cast<int64_t>(header.size()), capacity);
    // Declared before the reading, so that the line of an error is still there for its message.
    std::optional<LogBlockPipeline> blocks;
    auto abandon = [&](const std::string& description)
    {
        const std::string line(reader.CurrentLine());
        CutTo(rec, reader.Count(), options.Plain);
        rec.ViewFrom = 0;
        rec.ViewTo = 0;
        rec.FileName.clear();
        return LogReadError(description, reader.Count(), line);
    };
    try
    {
        if (options.Plain)
            reader.ReadLines(source->Lines());
        else
        {
            blocks.emplace(source->Blocks(), rec.ChannelCount(), ThreadsFor(options, size),
                           source->TakeFirstBlock());
            reader.ReadBlocks(*blocks, options.ReserveSlack);
        }
    }
    catch (const VError& e)
    {
        throw abandon(e.what());
    }
    catch (const std::bad_alloc&)
    {
        throw abandon("Out of memory");
    }
    blocks.reset();

    const int32_t count = reader.Count();
    CutTo(rec, count, options.Plain);
    if (!(rec.ViewFrom < rec.ViewTo))
    {
        rec.ViewFrom = 0;
        rec.ViewTo = count - 1;
    }
    RemoveReservedChannels(rec);
    rec.Modified = false;
    return LoadOutcome::Loaded;
}

} // namespace vurodor
