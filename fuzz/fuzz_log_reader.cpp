// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to ReadLogFile as the content of a log file. A VError (LogReadError
// included) is an expected answer to a bad file; a crash, a sanitizer report, any other exception
// or a loaded recording that contradicts itself is a finding.

#include "FuzzCheck.h"
#include "FuzzTempFile.h"
#include "core/LogReader.h"

#include <cstring>
#include <string>

namespace
{

using namespace vurodor;
using fuzz::Check;

std::string Le(uint32_t value, int bytes)
{
    std::string s;
    for (int i = 0; i < bytes; ++i)
        s += static_cast<char>((value >> (8 * i)) & 0xFF);
    return s;
}

// A short 8-bit mono WAVE file, so that an audio comment "Asound.wav" reaches the WAVE reader.
std::string TinyWave()
{
    std::string samples;
    for (int i = 0; i < 400; ++i)
        samples += static_cast<char>(128 + ((i / 10) % 2 ? 60 : -60));
    const std::string fmt =
        "fmt " + Le(16, 4) + Le(1, 2) + Le(1, 2) + Le(8000, 4) + Le(8000, 4) + Le(1, 2) + Le(8, 2);
    const std::string data = "data" + Le(static_cast<uint32_t>(samples.size()), 4) + samples;
    return "RIFF" + Le(static_cast<uint32_t>(4 + fmt.size() + data.size()), 4) + "WAVE" + fmt +
           data;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    auto& temp = fuzz::FuzzTempFile::Instance();
    temp.AddSideFile("sound.wav", TinyWave());
    temp.AddSideFile("broken.wav", "RIFF\x10\0\0\0WAVEdata");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = fuzz::FuzzTempFile::Instance().Write(data, size);
    TAufzeichnung rec;
    LoadCallbacks callbacks;
    callbacks.colorOf = [](int i) { return static_cast<uint32_t>(i) * 0x10101u; };
    callbacks.progress = [](double) {};
    // The program's reader with small blocks, little slack in its arrays and one thread: a block
    // of the default megabyte and room for thousands of samples cost more to set up (and, under
    // the sanitizer, to poison) than a whole input takes to read, and inputs of a few kilobytes
    // still cross block borders. fuzz_log_blocks compares block sizes and threads with the plain
    // reader.
    LogReadOptions options;
    options.BlockSize = 256;
    options.ReserveSlack = 16;
    options.Threads = 1;
    LoadOutcome outcome;
    try
    {
        outcome = ReadLogFile(rec, path, callbacks, options);
    }
    catch (const VError&)
    {
        return 0;
    }
    if (outcome != LoadOutcome::Loaded)
        return 0;

    const int32_t count = rec.SampleCount();
    for (const auto& channel : rec.Channels)
    {
        Check(channel->Count() == count, "channel length differs from the time axis");
        Check(channel->SampleFlags.size() == channel->Samples.size(), "flags length differs");
    }
    if (count > 0)
        Check(0 <= rec.ViewFrom && rec.ViewFrom <= rec.ViewTo && rec.ViewTo < count,
              "viewed range outside the samples");
    for (const auto& comment : rec.Comments)
        Check(comment.SampleIndex >= 0 && comment.SampleIndex < count,
              "comment outside the samples");
    for (const auto& audio : rec.AudioComments)
        Check(audio->SampleIndex >= 0 && audio->SampleIndex < count,
              "audio comment outside the samples");
    Check(!rec.Modified, "a fresh load is marked modified");
    return 0;
}
