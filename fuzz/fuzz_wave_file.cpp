// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to TWaveFile as the content of a WAVE file. A VError is an expected
// answer; a crash, a sanitizer report, another exception or an envelope outside 0..1 is a finding.

#include "FuzzCheck.h"
#include "FuzzTempFile.h"
#include "core/TWaveFile.h"
#include "core/VError.h"

#include <cmath>
#include <memory>

using vurodor::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = vurodor::fuzz::FuzzTempFile::Instance().Write(data, size);
    constexpr double start = 44267.5; // 12.03.2021 12:00
    std::unique_ptr<vurodor::TWaveFile> wave;
    try
    {
        wave = std::make_unique<vurodor::TWaveFile>(path, start);
    }
    catch (const vurodor::VError&)
    {
        return 0;
    }
    Check(wave->Riff != nullptr, "no RIFF data after a successful read");
    Check(std::isfinite(wave->EndTime) && wave->EndTime >= wave->StartTime,
          "the end lies before the start");
    for (const double e : wave->Envelope)
        Check(e >= 0 && e <= 1, "an envelope entry lies outside 0..1");
    return 0;
}
