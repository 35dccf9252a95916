// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/FlagColumn.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vurodor
{

// The smallest and largest magnitude and whether a sample is flagged, per block of 64 samples of
// one channel (blocks counted from sample 0). The curve of a wide view is drawn from it: a pixel
// column that covers thousands of samples then reads a few dozen entries instead.
//
// The statistics build it over the blocks of their range, on every computation, so that it is
// exactly as current as they are: whatever changes samples has the statistics computed anew.
// It also remembers the arrays it was built from, and answers only for those and for the blocks
// it covers.
class SampleSummary
{
public:
    static constexpr int kShift = 6;
    static constexpr int32_t kBlock = 1 << kShift;

    // Starts a summary of the blocks that hold samples from..to (inclusive) of arrays of count
    // samples. Each block is then added by Add, in order.
    void Begin(const float* samples, const FlagColumn& flags, int32_t count, int32_t from,
               int32_t to);
    // Summarises block b (the next one) from all of its samples.
    void Add(int64_t b);
    // Forgets everything.
    void Clear();

    // Whether samples from..to (inclusive) of these arrays can be answered here.
    bool Covers(const std::vector<float>& samples, const FlagColumn& flags, int32_t from,
                int32_t to) const;

    // Whether a sample in [from, end) is flagged.
    bool AnyFlagged(int32_t from, int32_t end) const;

    // The least and greatest magnitude that is a number in block b, which Add has summarised.
    float LowOf(int64_t b) const { return low_[static_cast<size_t>(b - firstBlock_)]; }
    float HighOf(int64_t b) const { return high_[static_cast<size_t>(b - firstBlock_)]; }

    // Folds the magnitudes of the samples in [from, end) into low and high the way a walk from
    // sample to sample does: a value that is not a number changes neither, and once low or high
    // is not a number it stays so.
    void FoldMagnitudes(int32_t from, int32_t end, float& low, float& high) const;

private:
    const float* samples_ = nullptr;
    const uint8_t* flags_ = nullptr;
    int64_t flaggedEnd_ = 0; // no flag from here on
    int32_t count_ = 0;
    int64_t firstBlock_ = 0;
    std::vector<float> low_;  // per block: least magnitude that is a number (+inf without one)
    std::vector<float> high_; // greatest (-inf without one)
    std::vector<uint8_t> flagged_;
};

} // namespace vurodor
