// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The first difference between two recordings, field by field, as a text for a test message or a
// fuzz finding; empty when they are the same. Floats and doubles are compared by their bits, so
// that -0 and 0, or two NaNs, count as they are stored.

#include "core/TAufzeichnung.h"

#include <cstring>
#include <string>
#include <vector>

namespace vurodor::test
{

// Sizes are compared first. Two empty vectors count as equal without calling memcmp, because
// data() of an empty vector may be null and passing null to memcmp is undefined even for a length
// of zero.
template <typename T> bool SameBits(const std::vector<T>& a, const std::vector<T>& b)
{
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

inline bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Only EdgeThreshold goes through the bitwise overload. The index, column and criterion fields use
// plain ==.
inline bool SameParams(const TStatsParams& a, const TStatsParams& b)
{
    return a.FromIndex == b.FromIndex && a.ToIndex == b.ToIndex && a.Columns == b.Columns &&
           SameBits(a.EdgeThreshold, b.EdgeThreshold) && a.EdgeCriterion == b.EdgeCriterion;
}

// The checks run in a fixed order and the first mismatch wins. The channel count comes before
// everything else so that the loop below can index both recordings with the same k. For example,
// recordings of 3 and 4 channels give "channel count 3 / 4".
inline std::string RecordingDiff(const TAufzeichnung& a, const TAufzeichnung& b)
{
    if (a.ChannelCount() != b.ChannelCount())
        return "channel count " + std::to_string(a.ChannelCount()) + " / " +
               std::to_string(b.ChannelCount());
    // When both sizes are shown equal, the samples have the same count but differ in some bits.
    if (!SameBits(a.Times, b.Times))
        return "Times (" + std::to_string(a.Times.size()) + " / " + std::to_string(b.Times.size()) +
               " samples)";
    for (int k = 0; k < a.ChannelCount(); ++k)
    {
        const TKanal& x = a.Channel(k);
        const TKanal& y = b.Channel(k);
        const std::string c = "channel " + std::to_string(k) + ": ";
        if (x.Name != y.Name || x.UnitCode != y.UnitCode || x.UnitText != y.UnitText)
            return c + "name or unit";
        if (x.Color != y.Color)
            return c + "Color";
        if (!SameBits(x.Samples, y.Samples))
            return c + "Samples";
        if (x.SampleFlags != y.SampleFlags)
            return c + "SampleFlags";
        if (!SameParams(x.Params, y.Params) || !SameParams(x.LastParams, y.LastParams))
            return c + "Params";
        // A sub-channel on either side is reported even when both sides match. So only recordings
        // without sub-channels can come out equal here.
        if (x.StatsValid != y.StatsValid || !x.SubChannels.empty() || !y.SubChannels.empty())
            return c + "statistics or sub-channels";
    }
    if (a.Comments.size() != b.Comments.size())
        return "comment count";
    // Comments are matched by position, so the same comments in another order count as different.
    for (size_t i = 0; i < a.Comments.size(); ++i)
    {
        const TKommentar& x = a.Comments[i];
        const TKommentar& y = b.Comments[i];
        if (x.Text != y.Text || x.SampleIndex != y.SampleIndex || x.HitLeft != y.HitLeft ||
            x.HitTop != y.HitTop || x.HitRight != y.HitRight || x.HitBottom != y.HitBottom)
            return "comment " + std::to_string(i);
    }
    if (a.AudioComments.size() != b.AudioComments.size())
        return "audio comment count";
    for (size_t i = 0; i < a.AudioComments.size(); ++i)
    {
        // The wave files that the elements point to are compared, not the elements themselves.
        const TWaveFile& x = *a.AudioComments[i];
        const TWaveFile& y = *b.AudioComments[i];
        if (x.WaveFileName != y.WaveFileName || x.SampleIndex != y.SampleIndex ||
            !SameBits(x.StartTime, y.StartTime) || !SameBits(x.EndTime, y.EndTime) ||
            !SameBits(x.Envelope, y.Envelope))
            return "audio comment " + std::to_string(i);
    }
    if (a.Title != b.Title)
        return "Title";
    if (a.ViewFrom != b.ViewFrom || a.ViewTo != b.ViewTo)
        return "viewed range";
    if (a.PeakValues != b.PeakValues || a.FileName != b.FileName || a.Modified != b.Modified)
        return "PeakValues, FileName or Modified";
    // The empty text is the "no difference" result that callers test for.
    return {};
}

} // namespace vurodor::test
