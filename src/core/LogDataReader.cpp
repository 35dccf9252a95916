// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/LogDataReader.h"

#include "core/AudioPath.h"
#include "core/HugePages.h"
#include "core/LogBlock.h"
#include "core/LogBlockPipeline.h"
#include "core/LogCells.h"
#include "core/LogLineReader.h"
#include "core/NumberText.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>

namespace vurodor
{

namespace
{

// A lone "#" is no marker. It is then treated like any other line, and it holds no ",".
bool IsMarkerLine(std::string_view line) { return line.size() > 1 && line[0] == '#'; }

constexpr size_t kPayloadLimit = 255;
constexpr int32_t kProgressStep = 5000;
// Both limits are measured from the time stamp of sample 0.
constexpr double kEarliestBefore = 0.01; // days before the first time stamp (14.4 minutes)
constexpr double kLatestAfter = 1000;    // days after it
// Sample indexes are kept in int32_t, so the total sample count is capped here.
constexpr int64_t kMostSamples = INT32_MAX;

bool StartsWithDigit(std::string_view s) { return !s.empty() && s[0] >= '0' && s[0] <= '9'; }

std::string Trimmed(std::string_view s)
{
    size_t a = 0;
    size_t b = s.size();
    while (a < b && static_cast<unsigned char>(s[a]) <= 32)
        ++a;
    while (b > a && static_cast<unsigned char>(s[b - 1]) <= 32)
        --b;
    return std::string(s.substr(a, b - a));
}

} // namespace

// S_ is the file size, B_ the bytes consumed so far (starting after the header), and C_ the sample
// count the arrays are sized for.
LogDataReader::LogDataReader(TAufzeichnung& rec, const std::string& path, const LoadCallbacks& cb,
                             int64_t size, int64_t headerBytes, int64_t capacity)
    : rec_(rec), cb_(cb), folder_(std::filesystem::path(path).parent_path().string()),
      n_(rec.ChannelCount()), S_(size), B_(headerBytes), C_(capacity)
{
}

// ---------------------------------------------------------------------------------------------
// Line by line

void LogDataReader::ReadLines(LogLineReader& lines)
{
    std::string_view line;
    while (!stop_ && lines.Next(line))
    {
        line_ = line;
        // Each line is counted with two end bytes, whatever its real line end was. S_ is raised
        // along with B_ so that B_ never exceeds it.
        B_ += static_cast<int64_t>(line.size()) + 2;
        if (B_ > S_)
            S_ = B_;
        ExamineCapacity(line);
        if (i_ % kProgressStep == kProgressStep - 1 && cb_.progress)
            cb_.progress(static_cast<double>(i_) / static_cast<double>(C_));
        HandleLine(line);
    }
    line_ = {};
}

void LogDataReader::SetCapacity(int64_t c)
{
    rec_.Times.resize(static_cast<size_t>(c));
    for (auto& k : rec_.Channels)
        k->SetCount(static_cast<int32_t>(c));
}

// The arrays grow by estimates of the total sample count rather than line by line.
void LogDataReader::ExamineCapacity(std::string_view line)
{
    // Once past 100 samples, e projects samples per byte over the file: i = 200, B_ = 10,000 and
    // S_ = 1,000,000 give 20,000. Before that, a long non-marker line gives file size over line
    // size.
    const int64_t i = i_;
    int64_t e = 0;
    if (S_ > 0 && i > 100 && B_ > 100)
        e = static_cast<int64_t>(std::nearbyint(static_cast<double>(i) / static_cast<double>(B_) *
                                                static_cast<double>(S_)));
    else if (line.size() > 40 && line[0] != '#')
        e = S_ / static_cast<int64_t>(line.size() + 2);
    const auto length = static_cast<int64_t>(rec_.Times.size());
    // The arrays are resized only when the samples reach C_, the estimate outgrows C_, or the
    // arrays have at most one free slot.
    if (!(i >= C_ || C_ < e || i >= length - 1))
        return;
    if (B_ != 0 && i != 0 && S_ != 0)
        C_ = std::max(
            C_, static_cast<int64_t>(std::nearbyint(
                    static_cast<double>(S_) / (static_cast<double>(B_) / static_cast<double>(i)))));
    C_ = std::max(C_, e);
    // When no estimate is ahead of the samples, the arrays grow by half: a length of 1001 gives
    // 1500, and never less than i + 1.
    if (i >= C_)
        C_ = std::max(static_cast<int64_t>(std::nearbyint(1.5 * static_cast<double>(length - 1))),
                      i + 1);
    C_ = std::min(C_, kMostSamples);
    // At the cap no further index can be stored, so this is reported as running out of memory.
    if (i >= C_)
        throw std::bad_alloc();
    // SetCapacity resizes Times and every channel rather than just reserving, so HandleDataLine
    // can write at index i_ directly.
    SetCapacity(C_);
}

// ---------------------------------------------------------------------------------------------
// The general rules for one line

void LogDataReader::HandleLine(std::string_view line)
{
    // A marker line wins over the data test. Other lines count as data only if they hold a ",",
    // and all remaining lines are ignored.
    if (IsMarkerLine(line))
        HandleMarker(line);
    else if (line.find(',') != std::string_view::npos)
        HandleDataLine(line);
}

void LogDataReader::HandleMarker(std::string_view line)
{
    // A marker has at least two characters, so substr(2) is in range. The payload is cut at 255
    // characters.
    const std::string_view payload = line.substr(2, kPayloadLimit);
    switch (line[1])
    {
    case 'C':
    {
        // The payload of "#C" is a channel number, a blank and a description. The description
        // keeps its leading blank.
        const size_t blank = payload.find(' ');
        const int32_t k = ParseDecimalInteger(std::string(
            blank == std::string_view::npos ? std::string_view() : payload.substr(0, blank)));
        if (k >= 0 && k < n_)
            rec_.Channel(k).ParseDescription(std::string(payload.substr(blank)));
        break;
    }
    case 'R':
    {
        const size_t blank = payload.find(' ');
        const std::string_view first =
            blank == std::string_view::npos ? std::string_view() : payload.substr(0, blank);
        const std::string_view second =
            blank == std::string_view::npos ? std::string_view() : payload.substr(blank + 1);
        const int32_t from = ParseDecimalInteger(std::string(first));
        const int32_t to = ParseDecimalInteger(std::string(second));
        // A view bound is taken only if it names a sample already read. Otherwise it is ignored.
        if (from >= 0 && from <= i_ - 1)
            rec_.ViewFrom = from;
        if (to >= 0 && to <= i_ - 1)
            rec_.ViewTo = to;
        break;
    }
    case 'T':
        rec_.Title = std::string(payload);
        break;
    default:
        // Any other marker letter ends the reading, because both reading loops check stop_.
        stop_ = true;
    }
}

void LogDataReader::HandleDataLine(std::string_view line)
{
    // A line that does not start with a digit, or that has too few cells, ends the data rather
    // than being skipped. Two cells for date and time come before the n_ values.
    if (!StartsWithDigit(line))
    {
        stop_ = true;
        return;
    }
    SplitLogCells(line, cells_, cellScratch_);
    if (cells_.size() < static_cast<size_t>(n_) + 2)
    {
        stop_ = true;
        return;
    }
    const auto i = static_cast<size_t>(i_);
    const double t = ParseLogDateTime(cells_[0], cells_[1]);
    // The time is stored before the window check. For the first sample, first equals t, so it
    // always passes. A rejected line leaves i_ unchanged.
    rec_.Times[i] = t;
    const double first = rec_.Times[0];
    if (t < first - kEarliestBefore || t > first + kLatestAfter)
    {
        stop_ = true;
        return;
    }
    for (int j = 0; j < n_; ++j)
    {
        TKanal& k = *rec_.Channels[static_cast<size_t>(j)];
        k.Samples[i] = LogSample(ParseLogValue(cells_[static_cast<size_t>(j) + 2]));
        if (k.SampleFlags.FlaggedEnd() > i) // untouched flags are zero already
            k.SampleFlags[i] = 0;
    }
    // The comment is handled before i_ advances, so it belongs to the sample just stored.
    HandleComment();
    ++i_;
}

void LogDataReader::HandleComment()
{
    const size_t firstCell = static_cast<size_t>(n_) + 2;
    if (cells_.size() <= firstCell)
        return;
    std::string joined;
    for (size_t c = firstCell; c < cells_.size(); ++c)
    {
        if (c > firstCell)
            joined += ' ';
        joined += cells_[c];
    }
    const std::string text = Trimmed(joined);
    if (text.empty())
        return;
    const auto i = static_cast<size_t>(i_);
    switch (text[0])
    {
    // A comment starting with "E" flags this sample on every channel, "A" names an audio file, a
    // leading "#" drops the comment, and any other comment is kept as text at this sample.
    case 'E':
        for (auto& k : rec_.Channels)
            k->SampleFlags[i] = 1;
        break;
    case 'A':
        AddAudioComment(text.substr(1, kPayloadLimit));
        break;
    case '#':
        break;
    default:
    {
        TKommentar comment;
        comment.Text = text;
        comment.SampleIndex = i_;
        rec_.Comments.push_back(std::move(comment));
    }
    }
}

// An audio comment whose file is missing, lies outside the log's folder or is no usable WAVE
// file cannot be played, but it stays in the recording with its reason, so that a save writes
// its comment cell back and the user can be told.
void LogDataReader::AddAudioComment(const std::string& name)
{
    const AudioFileLookup file = LookUpAudioFile(folder_, name);
    UnplayableAudio kept;
    kept.Name = name;
    kept.SampleIndex = i_;
    if (file.Problem)
    {
        kept.Problem = *file.Problem;
        rec_.UnplayableAudioComments.push_back(std::move(kept));
        return;
    }
    std::unique_ptr<TWaveFile> wave;
    try
    {
        // The wave file gets this sample's time stamp. A VError from it keeps the comment as
        // unreadable, with the path and the message.
        wave = std::make_unique<TWaveFile>(file.Path, rec_.Times[static_cast<size_t>(i_)]);
    }
    catch (const VError& e)
    {
        kept.Problem = AudioProblem::Unreadable;
        kept.Path = file.Path;
        kept.Detail = e.what();
        rec_.UnplayableAudioComments.push_back(std::move(kept));
        return;
    }
    wave->SampleIndex = i_;
    wave->LogFolder = std::filesystem::path(file.Path).parent_path().string();
    rec_.AudioComments.push_back(std::move(wave));
}

// ---------------------------------------------------------------------------------------------
// Block by block

void LogDataReader::ReadBlocks(LogBlockPipeline& blocks, int64_t slack)
{
    while (!stop_)
    {
        line_ = {}; // it points into the block before, whose memory the next one reuses
        const LogBlock* block = blocks.Next();
        if (block == nullptr)
            break;
        // Blocks count their real bytes, unlike the line path's two-byte guess. The first block's
        // Begin excludes the header.
        B_ += static_cast<int64_t>(block->End - block->Begin);
        S_ = std::max(S_, B_);
        // The lines so far bound the samples so far; spread over the file they give the size the
        // arrays are reserved for. Reserved but unused memory is never touched.
        lines_ += static_cast<int64_t>(block->Times.size() + block->Others.size());
        // Lines per byte are spread over the file with 10% added: 50,000 lines in 5,000,000 of
        // 100,000,000 bytes give 1,100,000, plus slack.
        estimate_ = static_cast<int64_t>(static_cast<double>(lines_) / static_cast<double>(B_) *
                                         static_cast<double>(S_) * 1.1) +
                    slack;
        MergeBlock(*block);
    }
    line_ = {};
}

void LogDataReader::MergeBlock(const LogBlock& block)
{
    size_t done = 0;
    for (const LogBlock::OtherLine& other : block.Others)
    {
        AppendCommon(block, done, other.CommonBefore);
        if (stop_)
            return;
        done = other.CommonBefore;
        HandleOtherLine(block.Line(other));
        if (stop_)
            return;
    }
    AppendCommon(block, done, block.Times.size());
}

// Common data lines from..to of the block: the same samples the general rules give them, with the
// time window checked here, where the first time stamp is known.
void LogDataReader::AppendCommon(const LogBlock& block, size_t from, size_t to)
{
    if (from >= to)
        return;
    const double* times = block.Times.data();
    // With no sample yet, the block's first common line sets the window.
    const double first = i_ == 0 ? times[from] : rec_.Times[0];
    size_t end = to;
    // Samples before the first time out of the window are kept. That one and everything after it
    // are dropped, and reading stops, as HandleDataLine does.
    for (size_t k = from; k < to; ++k)
    {
        const double t = times[k];
        if (t < first - kEarliestBefore || t > first + kLatestAfter)
        {
            end = k;
            break;
        }
    }
    const auto count = static_cast<int64_t>(end - from);
    if (count > 0)
    {
        if (i_ + count > kMostSamples)
            throw std::bad_alloc();
        // Reserving first lets the inserts below append without growing the arrays by themselves.
        Reserve(i_ + count);
        rec_.Times.insert(rec_.Times.end(), times + from, times + end);
        for (int j = 0; j < n_; ++j)
        {
            TKanal& k = *rec_.Channels[static_cast<size_t>(j)];
            const float* values = block.Values[static_cast<size_t>(j)].data();
            k.Samples.insert(k.Samples.end(), values + from, values + end);
            // The flags of the new samples start at zero.
            k.SampleFlags.resize(k.SampleFlags.size() + static_cast<size_t>(count), 0);
        }
        const int32_t before = i_;
        i_ += static_cast<int32_t>(count);
        Progress(before);
    }
    if (end < to)
    {
        line_ = {};
        stop_ = true;
    }
}

// Any other line, through the general rules, with room for the sample it may add.
void LogDataReader::HandleOtherLine(std::string_view line)
{
    line_ = line;
    // Markers and lines without a "," add no sample and need no room for one.
    const bool dataLine = !IsMarkerLine(line) && line.find(',') != std::string_view::npos;
    if (dataLine)
    {
        if (i_ + 1 > kMostSamples)
            throw std::bad_alloc();
        // The arrays are made one longer than i_ so that HandleDataLine can write index i_. They
        // are trimmed back to i_ afterwards, which drops the slot if the line was rejected.
        SetLength(i_ + 1);
    }
    const int32_t before = i_;
    HandleLine(line);
    if (dataLine)
        SetLength(i_);
    if (i_ != before)
        Progress(before);
}

void LogDataReader::SetLength(int64_t samples)
{
    Reserve(samples);
    rec_.Times.resize(static_cast<size_t>(samples));
    for (auto& k : rec_.Channels)
        k->SetCount(static_cast<int32_t>(samples));
}

// Room for at least this many samples: the estimate of the whole file while it holds, then half
// as much again each time.
void LogDataReader::Reserve(int64_t samples)
{
    const auto capacity = static_cast<int64_t>(rec_.Times.capacity());
    if (samples <= capacity)
        return;
    int64_t want = std::max(samples, estimate_);
    // The estimate is used while it exceeds the need. Otherwise capacity grows by half: 1000 with
    // 1001 needed gives 1500.
    if (want == samples && capacity > 0)
        want = std::max(samples, capacity + capacity / 2);
    want = std::min(want, kMostSamples);
    rec_.Times.reserve(static_cast<size_t>(want));
    // Only the time and sample buffers are advised. The flag buffers are not.
    AdviseHugePages(rec_.Times.data(), rec_.Times.capacity() * sizeof(double));
    for (auto& k : rec_.Channels)
    {
        k->Samples.reserve(static_cast<size_t>(want));
        k->SampleFlags.reserve(static_cast<size_t>(want));
        AdviseHugePages(k->Samples.data(), k->Samples.capacity() * sizeof(float));
    }
}

// Every 5000 samples, as the line-by-line reader reports.
void LogDataReader::Progress(int32_t before)
{
    // Progress is reported only when i_ crosses a multiple of 5000. From before = 4990 to i_ =
    // 5020, last is 4999, the index at which the line path reports.
    if (!cb_.progress || i_ / kProgressStep == before / kProgressStep)
        return;
    const int32_t last = i_ / kProgressStep * kProgressStep - 1;
    // total is at least last + 1, so the reported fraction stays below 1 even when the estimate
    // falls short.
    const int64_t total = std::max<int64_t>(estimate_, int64_t(last) + 1);
    cb_.progress(static_cast<double>(last) / static_cast<double>(total));
}

} // namespace vurodor
