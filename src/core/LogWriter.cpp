// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/LogWriter.h"

#include "core/DateTime.h"
#include "core/FileNames.h"
#include "core/LogReader.h"
#include "core/NumberText.h"
#include "core/OutputFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace vurodor
{

namespace
{

// Progress is reported after samples 4999, 9999 and so on, counting from 0.
constexpr int32_t kProgressStep = 5000;
// The buffer is written out after the line that brings it to this size, so flushes always fall on
// line ends.
constexpr size_t kFlushSize = size_t(1) << 20;

// Pads with zeros on the left up to width; a longer number is written whole, e.g. (7, 3) gives
// "007" and (12345, 2) gives "12345".
void AppendDigits(std::string& out, int64_t value, int width)
{
    char buf[24];
    // 24 bytes hold any int64 with its sign, so to_chars cannot run out of room here.
    const auto [end, error] = std::to_chars(buf, buf + sizeof buf, value);
    (void)error;
    const auto length = static_cast<int>(end - buf);
    if (length < width)
        out.append(static_cast<size_t>(width - length), '0');
    out.append(buf, end);
}

// The masks "0.000", "00.00", "000.0" and "0000": at least intDigits integer digits, exactly
// decimals decimals, rounded half to even, with ",".
void AppendMasked(std::string& out, double value, int intDigits, int decimals)
{
    static constexpr double kScale[] = {1.0, 10.0, 100.0, 1000.0};
    // With the default rounding mode nearbyint rounds half to even: 3.14159 at 3 decimals scales
    // to 3141.59, which gives 3142 and is written as "3" "," "142"; 1234.5 in the "0000" mask
    // gives 1234.
    const double scaled = std::nearbyint(value * kScale[decimals]);
    // Beyond 1e15 (or for NaN and infinity) the scaled value no longer converts to an exact int64,
    // so the string formatter handles it and its "." is swapped for ",".
    if (!std::isfinite(value) || std::fabs(scaled) >= 1e15)
    {
        // Out of the range of exact integers: the general mask formatter does it.
        std::string text = FormatFixedMask(value, intDigits, decimals);
        std::replace(text.begin(), text.end(), '.', ',');
        out += text;
        return;
    }
    auto units = static_cast<int64_t>(scaled);
    // A value that rounds to zero, such as -0.0004 at 3 decimals, becomes -0 and then 0, which is
    // not below 0, so "0,000" gets no minus sign.
    if (units < 0)
    {
        out += '-';
        units = -units;
    }
    int64_t divisor = 1;
    for (int d = 0; d < decimals; ++d)
        divisor *= 10;
    AppendDigits(out, units / divisor, intDigits);
    if (decimals > 0)
    {
        out += ',';
        AppendDigits(out, units % divisor, decimals);
    }
}

// The mask is chosen before rounding, so 9.9996 takes "0.000" and is written as "10,000". Negative
// values are always below 10 and take "0.000".
void AppendValue(std::string& out, float sample)
{
    const double v = sample;
    if (v < 10)
        AppendMasked(out, v, 1, 3);
    else if (v < 100)
        AppendMasked(out, v, 2, 2);
    else if (v < 1000)
        AppendMasked(out, v, 3, 1);
    else
        AppendMasked(out, v, 4, 0);
}

void AppendDateTime(std::string& out, double value)
{
    const DateTimeFields f = DecodeDateTime(value);
    AppendDigits(out, f.day, 2);
    out += '.';
    AppendDigits(out, f.month, 2);
    out += '.';
    AppendDigits(out, f.year, 4);
    out += ' ';
    AppendDigits(out, f.hour, 2);
    out += ':';
    AppendDigits(out, f.minute, 2);
    out += ':';
    AppendDigits(out, f.second, 2);
    out += ',';
    AppendDigits(out, f.millisecond, 3);
}

// These overloads let CommentCursor read the sample index of each of the three comment kinds.
int32_t SampleIndexOf(const TKommentar& c) { return c.SampleIndex; }
int32_t SampleIndexOf(const std::unique_ptr<TWaveFile>& w) { return w->SampleIndex; }
int32_t SampleIndexOf(const UnplayableAudio& a) { return a.SampleIndex; }

// Whether sample s carries an error mark: the reader sets it in every channel, but a conversion
// may have cleared it in some, and a derived channel never has one.
bool HasErrorMark(const TAufzeichnung& rec, size_t s)
{
    // Indexes s in every channel's flags, so each channel must hold at least as many samples as
    // the times.
    for (const auto& k : rec.Channels)
        if (std::as_const(k->SampleFlags)[s] != 0)
            return true;
    return false;
}

// The comments of one sample in list order, walked sample by sample.
template <typename T> class CommentCursor
{
public:
    // The cursor keeps pointers, so the items must outlive it. The stable sort keeps comments of
    // the same sample in their list order.
    explicit CommentCursor(const std::vector<T>& items)
    {
        order_.reserve(items.size());
        for (const T& item : items)
            order_.push_back(&item);
        std::stable_sort(order_.begin(), order_.end(),
                         [](const T* a, const T* b) { return IndexOf(*a) < IndexOf(*b); });
    }

    // Calls f for every item of sample i; samples must come in rising order.
    template <typename F> void ForSample(int32_t i, F f)
    {
        // Comments whose index is below i are passed over here and never written; indices at or
        // beyond the sample count are never reached.
        while (next_ < order_.size() && IndexOf(*order_[next_]) < i)
            ++next_;
        while (next_ < order_.size() && IndexOf(*order_[next_]) == i)
            f(*order_[next_++]);
    }

private:
    static int32_t IndexOf(const T& item) { return SampleIndexOf(item); }

    std::vector<const T*> order_;
    size_t next_ = 0;
};

class Output
{
public:
    Output(const std::string& path, const std::vector<std::string>& inputs) : file_(path, inputs)
    {
        buffer_.reserve(kFlushSize + 4096);
    }

    std::string& Buffer() { return buffer_; }

    void FlushIfFull()
    {
        if (buffer_.size() >= kFlushSize)
            Flush();
    }

    void Commit()
    {
        Flush();
        file_.Commit();
    }

private:
    void Flush()
    {
        file_.Write(buffer_.data(), buffer_.size());
        buffer_.clear();
    }

    OutputFile file_;
    std::string buffer_;
};

} // namespace

std::string FormatLogValue(float value)
{
    std::string out;
    AppendValue(out, value);
    return out;
}

std::string FormatLogDateTime(double value)
{
    std::string out;
    AppendDateTime(out, value);
    return out;
}

SaveOutcome WriteLogFile(const TAufzeichnung& rec, const std::string& path,
                         const std::function<void(double)>& progress, SaveLosses* losses)
{
    // Equal view bounds count as nothing to save, even when the recording holds samples.
    if (rec.ViewFrom == rec.ViewTo)
        return SaveOutcome::NothingToSave;
    if (IsKtlPath(path))
        return SaveOutcome::Ktl;
    if (progress)
        progress(0);

    // The old file is replaced only by a complete new one.
    Output file(path, InputsOf(rec, false));
    std::string& out = file.Buffer();

    for (const auto& k : rec.Channels)
        out += k->UnitCode;
    out += rec.PeakValues ? 'p' : 'r';
    out += " Date;";
    for (const auto& k : rec.Channels)
    {
        out += '"';
        out += k->Name;
        out += "\";";
    }
    out += "User\r\n";

    CommentCursor<std::unique_ptr<TWaveFile>> audio(rec.AudioComments);
    CommentCursor<UnplayableAudio> unplayable(rec.UnplayableAudioComments);
    CommentCursor<TKommentar> texts(rec.Comments);
    int32_t marksNotKept = 0;
    const int32_t count = rec.SampleCount();
    for (int32_t i = 0; i < count; ++i)
    {
        const auto s = static_cast<size_t>(i);
        AppendDateTime(out, rec.Times[s]);
        out += ';';
        for (const auto& k : rec.Channels)
        {
            AppendValue(out, k->Samples[s]);
            out += ';';
        }
        // This marks where the comment cell starts, so the error mark is written only when no
        // comment was appended.
        const size_t commentStart = out.size();
        // All comments of a sample share one cell: playable audio first, then unplayable audio,
        // both prefixed with 'A', then the texts.
        audio.ForSample(i,
                        [&](const std::unique_ptr<TWaveFile>& w)
                        {
                            out += 'A';
                            out += FileNameOnly(w->WaveFileName);
                        });
        unplayable.ForSample(i,
                             [&](const UnplayableAudio& a)
                             {
                                 out += 'A';
                                 out += a.Name;
                             });
        texts.ForSample(i, [&](const TKommentar& c) { out += c.Text; });
        // For example, a marked sample with the text "x" gets the cell "x" and adds one to
        // marksNotKept; a marked sample without comments gets "E".
        if (HasErrorMark(rec, s))
        {
            if (out.size() == commentStart)
                out += 'E';
            else
                ++marksNotKept;
        }
        out += "\r\n";
        file.FlushIfFull();
        // The fraction uses the index before the sample count, so sample 4999 of 10000 reports
        // 0.4999.
        if (i % kProgressStep == kProgressStep - 1 && progress)
            progress(static_cast<double>(i) / static_cast<double>(count));
    }

    // The channel descriptions, the viewed range and the title follow all data lines.
    for (int k = 0; k < rec.ChannelCount(); ++k)
    {
        out += "#C";
        out += std::to_string(k);
        out += ' ';
        out += rec.Channel(k).Description();
        out += "\r\n";
    }
    out += "#R" + std::to_string(rec.ViewFrom) + ' ' + std::to_string(rec.ViewTo) + "\r\n";
    out += "#T" + rec.Title + "\r\n";
    // losses is filled only after the commit, so a save that throws leaves it untouched.
    file.Commit();
    if (losses)
        losses->ErrorMarksNotKept = marksNotKept;
    return SaveOutcome::Saved;
}

} // namespace vurodor
