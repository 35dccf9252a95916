// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/TKanal.h"
#include "core/TKommentar.h"
#include "core/TWaveFile.h"
#include "core/UnplayableAudio.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vurodor
{

// The viewer keeps one visibility flag and one colour per channel index.
constexpr int kMaxChannels = 128;

// What one log file yields: the shared time axis, the channels, comments and audio comments, the
// heading, the viewed range and a few flags.
class TAufzeichnung
{
public:
    std::vector<std::unique_ptr<TKanal>> Channels;
    std::vector<double> Times;
    std::vector<TKommentar> Comments;
    std::vector<std::unique_ptr<TWaveFile>> AudioComments;
    // Audio comments whose WAVE file cannot be played; kept so that a save writes them back.
    std::vector<UnplayableAudio> UnplayableAudioComments;
    std::string Title; // the heading's lines as one comma text
    int32_t ViewFrom = 0;
    int32_t ViewTo = 0;
    bool PeakValues = false;
    std::string FileName;
    bool Modified = false;

    int ChannelCount() const { return static_cast<int>(Channels.size()); }
    TKanal& Channel(int k) { return *Channels[static_cast<size_t>(k)]; }
    const TKanal& Channel(int k) const { return *Channels[static_cast<size_t>(k)]; }
    int32_t SampleCount() const { return static_cast<int32_t>(Times.size()); }

    // Frees every channel.
    void Clear();

    // Frees channel k and moves the last channel into its place; sets Modified. Sums that had
    // channel k as a component lose the reference and keep their samples for good
    // (ComponentDeleted).
    void DeleteChannel(int k);

    // The heading's lines, and setting them back (stored as one comma text).
    std::vector<std::string> TitleLines() const;
    void SetTitleLines(const std::vector<std::string>& lines);
};

} // namespace vurodor
