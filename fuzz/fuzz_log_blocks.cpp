// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to ReadLogFile twice: line by line, and in blocks whose size and number
// of threads the first input byte chooses (blocks down to one byte put a border between any two
// characters). Both must give the same outcome, the same error with its sample count and line,
// and the same recording, field by field.

#include "FuzzCheck.h"
#include "FuzzTempFile.h"
#include "RecordingDiff.h"
#include "core/LogReader.h"

#include <optional>
#include <string>

namespace
{

using namespace vurodor;
using fuzz::Check;

struct Result
{
    std::optional<LoadOutcome> Outcome;
    std::string Error;
    TAufzeichnung Rec;
};

void Load(Result& r, const std::string& path, const LogReadOptions& options)
{
    LoadCallbacks callbacks;
    callbacks.colorOf = [](int i) { return static_cast<uint32_t>(i) * 0x10101u; };
    try
    {
        r.Outcome = ReadLogFile(r.Rec, path, callbacks, options);
    }
    catch (const VError& e)
    {
        r.Error = e.what(); // a LogReadError's text holds its count and line
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::FuzzTempFile::Instance().AddSideFile("broken.wav", "RIFF\x10\0\0\0WAVEdata");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t choice = data[0];
    const std::string& path = fuzz::FuzzTempFile::Instance().Write(data + 1, size - 1);

    LogReadOptions plain;
    plain.Plain = true;
    LogReadOptions blocks;
    const size_t sizes[] = {1, 2, 3, 5, 8, 17, 64, 4096};
    blocks.BlockSize = sizes[choice & 7];
    blocks.Threads = 1 + ((choice >> 3) & 1);
    if (choice & 0x10)
        blocks.SizeEstimate = (choice >> 5) * 7;

    Result a;
    Result b;
    Load(a, path, plain);
    Load(b, path, blocks);
    Check(a.Outcome == b.Outcome, "the two readers differ in the outcome");
    Check(a.Error == b.Error, "the two readers differ in the error:", a.Error + " / " + b.Error);
    const std::string diff = test::RecordingDiff(a.Rec, b.Rec);
    Check(diff.empty(), "the two readers differ in the recording:", diff);
    return 0;
}
