#include "core/LogReader.h"

#include "core/AudioPath.h"
#include "core/LogLineReader.h"
#include "core/NumberText.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>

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

constexpr size_t kPayloadLimit = 255;
constexpr int32_t kProgressStep = 5000;
constexpr double kEarliestBefore = 0.01; // days before the first time stamp (14.4 minutes)
constexpr double kLatestAfter = 1000;    // days after it

struct FileCloser
{
    void operator()(std::FILE* f) const { std::fclose(f); }
};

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

// A double that a float cannot hold is kept at the float's limit rather than made infinite.
float ToSample(double v)
{
    if (v > FLT_MAX)
        return FLT_MAX;
    if (v < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(v);
}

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

// Reads the lines after the header into the recording, whose channels are set up.
class DataReader
{
public:
    DataReader(TAufzeichnung& rec, const std::string& path, const LoadCallbacks& cb, int64_t size,
               int64_t headerBytes, int64_t capacity)
        : rec_(rec), cb_(cb), folder_(std::filesystem::path(path).parent_path().string()),
          n_(rec.ChannelCount()), S_(size), B_(headerBytes), C_(capacity)
    {
    }

    // Until the end of the file or until the stop rule applies.
    void Run(LogLineReader& lines)
    {
        std::string_view line;
        while (!stop_ && lines.Next(line))
        {
            line_ = line;
            B_ += static_cast<int64_t>(line.size()) + 2;
            if (B_ > S_)
                S_ = B_;
            ExamineCapacity(line);
            if (i_ % kProgressStep == kProgressStep - 1 && cb_.progress)
                cb_.progress(static_cast<double>(i_) / static_cast<double>(C_));
            if (line.size() > 1 && line[0] == '#')
                HandleMarker(line);
            else if (line.find(',') != std::string_view::npos)
                HandleDataLine(line);
        }
        line_ = {};
    }

    int32_t Count() const { return i_; }
    std::string_view CurrentLine() const { return line_; }

private:
    void SetCapacity(int64_t c)
    {
        rec_.Times.resize(static_cast<size_t>(c));
        for (auto& k : rec_.Channels)
            k->SetCount(static_cast<int32_t>(c));
    }

    // The arrays grow by estimates of the total sample count rather than line by line.
    void ExamineCapacity(std::string_view line)
    {
        const int64_t i = i_;
        int64_t e = 0;
        if (S_ > 0 && i > 100 && B_ > 100)
            e = static_cast<int64_t>(std::nearbyint(
                static_cast<double>(i) / static_cast<double>(B_) * static_cast<double>(S_)));
        else if (line.size() > 40 && line[0] != '#')
            e = S_ / static_cast<int64_t>(line.size() + 2);
        const auto length = static_cast<int64_t>(rec_.Times.size());
        if (!(i >= C_ || C_ < e || i >= length - 1))
            return;
        if (B_ != 0 && i != 0 && S_ != 0)
            C_ = std::max(C_, static_cast<int64_t>(std::nearbyint(
                                  static_cast<double>(S_) /
                                  (static_cast<double>(B_) / static_cast<double>(i)))));
        C_ = std::max(C_, e);
        if (i >= C_)
            C_ = std::max(
                static_cast<int64_t>(std::nearbyint(1.5 * static_cast<double>(length - 1))), i + 1);
        constexpr int64_t kMostSamples = INT32_MAX;
        C_ = std::min(C_, kMostSamples);
        if (i >= C_)
            throw std::bad_alloc();
        SetCapacity(C_);
    }

    void HandleMarker(std::string_view line)
    {
        const std::string_view payload = line.substr(2, kPayloadLimit);
        switch (line[1])
        {
        case 'C':
        {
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
            stop_ = true;
        }
    }

    void HandleDataLine(std::string_view line)
    {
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
            k.Samples[i] = ToSample(ParseLogValue(cells_[static_cast<size_t>(j) + 2]));
            k.SampleFlags[i] = 0;
        }
        HandleComment();
        ++i_;
    }

    void HandleComment()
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
    // file is optional data that cannot be used: it is dropped without a message.
    void AddAudioComment(const std::string& name)
    {
        const std::optional<std::string> file = AudioFilePathInFolder(folder_, name);
        if (!file)
            return;
        std::unique_ptr<TWaveFile> wave;
        try
        {
            wave = std::make_unique<TWaveFile>(*file, rec_.Times[static_cast<size_t>(i_)]);
        }
        catch (const VError&)
        {
            return;
        }
        wave->SampleIndex = i_;
        wave->LogFolder = std::filesystem::path(*file).parent_path().string();
        rec_.AudioComments.push_back(std::move(wave));
    }

    TAufzeichnung& rec_;
    const LoadCallbacks& cb_;
    const std::string folder_;
    const int n_;
    int64_t S_;
    int64_t B_;
    int64_t C_;
    int32_t i_ = 0;
    bool stop_ = false;
    std::vector<std::string_view> cells_;
    std::string cellScratch_;
    std::string_view line_;
};

void CutTo(TAufzeichnung& rec, int32_t count)
{
    rec.Times.resize(static_cast<size_t>(count));
    rec.Times.shrink_to_fit();
    for (auto& k : rec.Channels)
    {
        k->SetCount(count);
        k->Samples.shrink_to_fit();
        k->SampleFlags.shrink_to_fit();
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
                        std::optional<int64_t> sizeEstimate)
{
    if (IsMultiPointPath(path))
        return LoadOutcome::MultiPoint;
    const KeptFields kept(rec);
    rec.FileName = path;
    if (IsKtlPath(path))
        return LoadOutcome::Ktl;

    rec.Title.clear();
    int64_t size = 0;
    if (sizeEstimate)
        size = std::max<int64_t>(*sizeEstimate, 0);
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
    LogLineReader lines(file.get());
    std::string header;
    try
    {
        std::string_view first;
        if (lines.Next(first))
            header = first;
    }
    catch (const VError&)
    {
        kept.RestoreInto(rec);
        throw;
    }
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
            k->SetCount(static_cast<int32_t>(capacity));
            channels.push_back(std::move(k));
        }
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
    rec.PeakValues = peakValues;
    rec.Clear();
    rec.Channels = std::move(channels);
    rec.Times = std::move(times);

    if (cb.progress)
        cb.progress(0);
    DataReader reader(rec, path, cb, size, static_cast<int64_t>(header.size()), capacity);
    auto abandon = [&](const std::string& description)
    {
        const std::string line(reader.CurrentLine());
        CutTo(rec, reader.Count());
        rec.ViewFrom = 0;
        rec.ViewTo = 0;
        rec.FileName.clear();
        return LogReadError(description, reader.Count(), line);
    };
    try
    {
        reader.Run(lines);
    }
    catch (const VError& e)
    {
        throw abandon(e.what());
    }
    catch (const std::bad_alloc&)
    {
        throw abandon("Out of memory");
    }

    const int32_t count = reader.Count();
    CutTo(rec, count);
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
