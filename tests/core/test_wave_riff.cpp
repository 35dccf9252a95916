// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TRIFFchunk.h"
#include "core/VError.h"
#include "test_wave_bytes.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <sstream>

// The largest single allocation while a watch is running, to prove that a chunk size in a header
// is never trusted for the size of a buffer. The sanitizer's allocator hook sees every allocation
// without replacing the program's operator new; builds without it do not watch.
namespace
{
// Set only around the construction in Read, so the hook ignores allocations made by the test
// framework and by the fixture's own streams.
std::atomic<bool> watching{false};
// Holds the biggest single request seen since Read reset it to 0. In builds without the sanitizer
// nothing writes it, so it stays 0 and the size check in NeverTrustsAChunkSizeForTheBuffer always
// passes.
std::atomic<std::size_t> largestAllocation{0};

#ifdef __SANITIZE_ADDRESS__
// Declared by hand with C linkage so that the call binds to the sanitizer runtime's function of
// this name.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onAllocate)(const volatile void*,
                                                                            std::size_t),
                                                         void (*onFree)(const volatile void*));

// Records a running maximum rather than a sum, since one oversized buffer is what the test looks
// for; the block's address is not needed.
void OnAllocate(const volatile void*, std::size_t size)
{
    if (!watching.load(std::memory_order_relaxed))
        return;
    std::size_t seen = largestAllocation.load(std::memory_order_relaxed);
    // compare_exchange_weak reloads seen when it fails, so the loop retries only while size is
    // still larger. With seen at 64, a size of 4096 stores 4096, and a later 100 leaves it alone.
    while (size > seen && !largestAllocation.compare_exchange_weak(seen, size))
    {
    }
}
// Frees need no bookkeeping because only the largest single allocation matters.
void OnFree(const volatile void*) {}
// Runs at static initialisation, so the hooks are in place before any test reads a file.
const int kHooksInstalled = __sanitizer_install_malloc_and_free_hooks(OnAllocate, OnFree);
#endif
} // namespace

namespace vurodor
{
namespace
{

using namespace wavetest;

// A stream that cannot seek, like a pipe: the reader cannot ask it for its length.
class UnseekableBuffer : public std::streambuf
{
public:
    // bytes_ is initialised before the body runs, so setg can point the get area at its storage.
    // std::streambuf's default seekoff and seekpos fail, which makes tellg and seekg fail as they
    // would on a pipe.
    explicit UnseekableBuffer(std::string bytes) : bytes_(std::move(bytes))
    {
        setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size());
    }

private:
    // Owns the bytes the get area points into, so it must outlive every read from the stream.
    std::string bytes_;
};

enum class Source
{
    Seekable,
    Unseekable
};

struct Reading
{
    TRIFFchunk riff;
    std::size_t largestAllocation;
};

// Each test runs once on a seekable stream and once on an unseekable one, proving the reader gets
// the same result without knowing the length.
class RiffReading : public ::testing::TestWithParam<Source>
{
protected:
    // Both streams are built from the bytes on every call, and only the one the parameter names is
    // read. The watch is switched off on both the normal and the throwing path, so an exception
    // escaping to RejectsWhatItCannotRead does not leave later allocations counted.
    Reading Read(const std::string& bytes) const
    {
        std::istringstream seekable(bytes);
        UnseekableBuffer buffer(bytes);
        std::istream unseekable(&buffer);
        std::istream& in =
            GetParam() == Source::Seekable ? static_cast<std::istream&>(seekable) : unseekable;
        largestAllocation = 0;
        watching = true;
        try
        {
            TRIFFchunk riff(in);
            watching = false;
            // Read after watching ends, so moving the chunk into the result is not counted.
            return {std::move(riff), largestAllocation.load()};
        }
        catch (...)
        {
            watching = false;
            throw;
        }
    }
};

// Turns the int literals of the cases into the std::int32_t element type that WaveSamples is
// compared as.
std::vector<std::int32_t> Values(const std::vector<int>& values)
{
    return {values.begin(), values.end()};
}

TEST_P(RiffReading, TakesTheFirstByteOfEverySamplePosition)
{
    struct Case
    {
        const char* name;
        std::uint32_t bits;
        std::uint32_t channels;
        std::vector<int> data;
        std::vector<int> expected;
    };
    // The step between samples is the bytes per sample, not per frame, and only the first byte of
    // each is kept. The 16-bit bytes 0x34 0x12 0xFF 0x80 0x01 give 0x34 and 0xFF, and the lone
    // 0x01 is half a sample. The 24-bit case over seven bytes gives bytes 0 and 3.
    const Case cases[] = {
        {"8-bit mono, bytes unsigned", 8, 1, {0x00, 0x7F, 0x80, 0xFF}, {0, 127, 128, 255}},
        {"8-bit stereo steps by one byte", 8, 2, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {"16-bit takes the low byte, drops a half sample",
         16,
         1,
         {0x34, 0x12, 0xFF, 0x80, 0x01},
         {0x34, 0xFF}},
        {"16-bit stereo steps by two bytes", 16, 2, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 3, 5, 7}},
        {"24-bit", 24, 1, {1, 2, 3, 4, 5, 6, 7}, {1, 4}},
        {"12-bit steps by one byte", 12, 1, {9, 8, 7}, {9, 8, 7}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Reading r = Read(Riff({Fmt(8000, c.bits, c.channels), Data(Bytes(c.data))}));
        EXPECT_EQ(r.riff.WaveSamples, Values(c.expected));
        EXPECT_EQ(r.riff.BitsPerSample, std::int32_t(c.bits));
        EXPECT_EQ(r.riff.ChannelCount, std::int32_t(c.channels));
    }
}

TEST_P(RiffReading, WalksUnpaddedChunksAndAppendsEveryDataChunk)
{
    // Chunks other than fmt and data are skipped. Every data chunk's bytes are appended in file
    // order, here 10, 20, 30 and then 40.
    const Reading r = Read(Riff({{"LIST", 3, "abc"}, // odd size: the next header follows at once
                                 Fmt(22050, 8, 1, 3),
                                 Data(Bytes({10, 20, 30})),
                                 {"junk", 1, "x"},
                                 Data(Bytes({40}))}));
    EXPECT_EQ(r.riff.FormatTag, 3);
    EXPECT_EQ(r.riff.ChannelCount, 1);
    EXPECT_EQ(r.riff.SampleRate, 22050);
    EXPECT_EQ(r.riff.BitsPerSample, 8);
    EXPECT_EQ(r.riff.WaveSamples, Values({10, 20, 30, 40}));
}

TEST_P(RiffReading, ATruncatedFileGivesTheBytesPresent)
{
    const std::string whole = MonoWave8(8000, {1, 2, 3, 4, 5, 6});
    struct Case
    {
        const char* name;
        std::string bytes;
        std::vector<int> expected;
    };
    // A truncated file still loads. "cut inside the data chunk" drops the last two bytes and keeps
    // 1 to 4, and stray bytes after a complete file end the walk without an error.
    const Case cases[] = {
        {"cut inside the data chunk", whole.substr(0, whole.size() - 2), {1, 2, 3, 4}},
        {"cut inside the data chunk's header", whole.substr(0, 12 + 24 + 5), {}},
        {"nothing after the RIFF header", whole.substr(0, 12), {}},
        {"a further chunk's header cut short", whole + "da", {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Read(c.bytes).riff.WaveSamples, Values(c.expected));
    }

    // A chunk that comes up short ends the walk, even if a header seems to follow.
    const std::string shortFmt = Riff({Fmt(8000, 8)}).substr(0, 12 + 8 + 8);
    const Reading r = Read(shortFmt);
    // Eight content bytes cover a WAVE fmt chunk's sample rate at offsets 4 to 7, but not its bits
    // per sample at offsets 14 to 15.
    EXPECT_EQ(r.riff.SampleRate, 8000);
    EXPECT_EQ(r.riff.BitsPerSample, 0) << "fields beyond the bytes present read as 0";
}

TEST_P(RiffReading, NeverTrustsAChunkSizeForTheBuffer)
{
    // One byte under 100 MiB (104857600). A size below this is read as far as the bytes go, so an
    // oversized fmt or skipped chunk swallows the data chunk after it. A size of 104857600 or more
    // ends the walk before the chunk.
    constexpr std::uint32_t justBelowStop = 104857599;
    const std::string data16 = Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    const std::vector<int> first16 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    struct Case
    {
        const char* name;
        std::string bytes;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"data claims almost 100 MiB", Riff({Fmt(8000, 8), {"data", justBelowStop, data16}}),
         first16},
        {"fmt claims almost 100 MiB",
         Riff({{"fmt ", justBelowStop, Fmt(8000, 8).content}, Data(data16)}),
         {}},
        {"skipped chunk claims almost 100 MiB",
         Riff({Fmt(8000, 8), {"LIST", justBelowStop, "ab"}, Data(data16)}),
         {}},
        {"100 MiB stops before the chunk",
         Riff({Fmt(8000, 8), Data(Bytes({7, 8})), {"data", 104857600, data16}}),
         {7, 8}},
        {"4 GiB stops before the chunk",
         Riff({Fmt(8000, 8), Data(Bytes({7, 8})), {"data", 0xFFFFFFFF, data16}}),
         {7, 8}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Reading r = Read(c.bytes);
        EXPECT_EQ(r.riff.WaveSamples, Values(c.expected));
        // 1 MiB is far below every claimed size, so passing proves the buffer grows only with the
        // bytes actually present.
        EXPECT_LT(r.largestAllocation, std::size_t(1) << 20);
    }
}

TEST_P(RiffReading, RejectsWhatItCannotRead)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        const char* message;
    };
    const std::string good = MonoWave8(8000, {1, 2});
    const Case cases[] = {
        {"empty", "", "TRiffChunk.Create: Invalid File"},
        {"shorter than the header", good.substr(0, 11), "TRiffChunk.Create: Invalid File"},
        {"not RIFF", "RIFX" + good.substr(4), "TRiffChunk.Create: Invalid File"},
        {"not WAVE", good.substr(0, 8) + "AVI " + good.substr(12),
         "TRiffChunk.Create: Invalid File"},
        {"data before fmt", Riff({Data(Bytes({1, 2})), Fmt(8000, 8)}),
         "TRiffChunk.Create: data chunk before fmt chunk"},
        {"4 bits per sample", Riff({Fmt(8000, 4), Data(Bytes({1, 2}))}),
         "TRiffChunk.Create: fewer than 8 bits per sample"},
        {"0 bits per sample", Riff({Fmt(8000, 0), Data(Bytes({1, 2}))}),
         "TRiffChunk.Create: fewer than 8 bits per sample"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A VError with another message fails the comparison, and an exception of any other type
        // escapes and fails the test.
        try
        {
            Read(c.bytes);
            ADD_FAILURE() << "no error";
        }
        catch (const VError& error)
        {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

// The name generator gives each instance a readable suffix, Seekable or Unseekable, instead of an
// index.
INSTANTIATE_TEST_SUITE_P(Streams, RiffReading,
                         ::testing::Values(Source::Seekable, Source::Unseekable),
                         [](const ::testing::TestParamInfo<Source>& info)
                         { return info.param == Source::Seekable ? "Seekable" : "Unseekable"; });

} // namespace
} // namespace vurodor
