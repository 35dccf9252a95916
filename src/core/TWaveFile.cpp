// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TWaveFile.h"

#include "core/VError.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace vurodor
{

namespace
{

constexpr double SecondsPerDay = 86400;
constexpr double BlockSeconds = 0.01;

// Below this the scale stops growing, so that near-silence stays small instead of being blown
// up to full height.
constexpr double SmallestScale = 0.1;

// Loudness per 10 ms block: the spread of the samples a..b around their mean. Neighbouring blocks
// share their border sample.
std::vector<double> ComputeEnvelope(const std::vector<std::int32_t>& samples, double rate)
{
    const double count = double(samples.size());
    const auto blocks = std::int64_t(std::nearbyint(count / rate / BlockSeconds));
    const auto last = std::int64_t(samples.size()) - 1;
    std::vector<double> envelope(std::size_t(std::max<std::int64_t>(0, blocks)), 0.0);
    for (std::int64_t i = 0; i < blocks; ++i)
    {
        const auto a = std::max<std::int64_t>(
            0, std::int64_t(std::nearbyint(double(i) * BlockSeconds * rate)));
        const auto b = std::min<std::int64_t>(
            last, std::int64_t(std::nearbyint(double(i + 1) * BlockSeconds * rate)));
        // At rates below 100 per second the last blocks can lie beyond the samples; they hold
        // no loudness rather than a division by zero.
        if (a > b)
            continue;
        const double n = double(b - a + 1);
        double sum = 0;
        for (std::int64_t j = a; j <= b; ++j)
            sum += samples[std::size_t(j)];
        const double mean = sum / n;
        double squares = 0;
        for (std::int64_t j = a; j <= b; ++j)
        {
            const double d = samples[std::size_t(j)] - mean;
            squares += d * d;
        }
        envelope[std::size_t(i)] = std::sqrt(squares) / n;
    }

    double scale = 0;
    for (const double entry : envelope)
        scale = std::max(scale, entry);
    if (scale < SmallestScale)
        scale = SmallestScale;
    for (double& entry : envelope)
        entry /= scale;
    return envelope;
}

} // namespace

TWaveFile::TWaveFile(const std::string& path, double startTime)
    : StartTime(startTime), WaveFileName(path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw VError("TWaveFile.Create: cannot open " + path);
    Riff = std::make_unique<TRIFFchunk>(in);
    in.close();

    // The sample rate is a 32-bit field read as signed; neither 0 nor a "negative" rate gives a
    // duration.
    if (Riff->SampleRate <= 0)
        throw VError("TWaveFile.Create: invalid sample rate");
    const double rate = Riff->SampleRate;
    EndTime = StartTime + double(Riff->WaveSamples.size()) / SecondsPerDay / rate;
    Envelope = ComputeEnvelope(Riff->WaveSamples, rate);
}

} // namespace vurodor
