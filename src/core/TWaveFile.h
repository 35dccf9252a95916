// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/TRIFFchunk.h"

#include <memory>
#include <string>
#include <vector>

namespace vurodor
{

// An audio comment: a WAVE file spoken while recording, its time span and a 10 ms loudness
// envelope scaled to 0..1.
class TWaveFile
{
public:
    // Throws VError for a file that cannot be opened or used (see TRIFFchunk, and a sample rate
    // that is not positive); the log reader drops such a file like a missing one.
    TWaveFile(const std::string& path, double startTime);

    std::unique_ptr<TRIFFchunk> Riff;
    std::vector<double> Envelope;
    double StartTime = 0;
    double EndTime = 0;
    int32_t HitLeft = -1;
    int32_t HitTop = -1;
    int32_t HitRight = -1;
    int32_t HitBottom = -1;
    int32_t SampleIndex = -1;
    std::string WaveFileName;
    // The folder of the log that named the file, as the reader found it; only a file in it is
    // played, whatever the recording is saved as later.
    std::string LogFolder;
};

} // namespace vurodor
