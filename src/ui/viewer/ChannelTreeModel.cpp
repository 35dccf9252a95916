// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/viewer/ChannelTreeModel.h"

#include "text/Texte.h"

#include <charconv>
#include <cmath>
#include <random>

namespace vurodor
{

namespace
{

// Pure helpers for the viewer's channel tree and channel menu. Channels refer to their components
// by pointer, and IndexOf maps such a pointer back to a position in rec.Channels, or to -1 once
// that channel is gone. PlanChannelTree first measures each channel's subtree, then places
// channels largest first. Each placed channel pulls its still-unplaced components beneath it. One
// placed-flag vector spans the whole plan, so no channel is placed twice.
int IndexOf(const TAufzeichnung& rec, const TKanal* k)
{
    for (int i = 0; i < rec.ChannelCount(); ++i)
        if (rec.Channels[static_cast<size_t>(i)].get() == k)
            return i;
    return -1;
}

void AddNode(const TAufzeichnung& rec, int channel, std::vector<bool>& placed,
             std::vector<ChannelNodePlan>& into)
{
    // Marked before recursing, so a channel that lists itself, directly or through others, stops
    // there.
    placed[static_cast<size_t>(channel)] = true;
    ChannelNodePlan node;
    node.Channel = channel;
    for (const TKanal* sub : rec.Channel(channel).SubChannels)
    {
        const int j = IndexOf(rec, sub);
        // A component that was already placed stays where it was first put.
        if (j >= 0 && !placed[static_cast<size_t>(j)])
            AddNode(rec, j, placed, node.Children);
    }
    into.push_back(std::move(node));
}

} // namespace

int SubtreeSize(const TAufzeichnung& rec, int channel)
{
    // Only components that are still channels of the recording count; a pointer to a channel
    // that has gone is never followed. The depth bound guards against a sum that contains itself.
    struct Walk
    {
        const TAufzeichnung& rec;
        int operator()(int i, int depth) const
        {
            int size = 1;
            // Each level adds one, so a cycle ends after kMaxChannels levels instead of recursing
            // forever.
            if (depth > kMaxChannels)
                return size;
            for (const TKanal* sub : rec.Channel(i).SubChannels)
            {
                const int j = IndexOf(rec, sub);
                if (j >= 0)
                    size += (*this)(j, depth + 1);
            }
            return size;
        }
    };
    return Walk{rec}(channel, 0);
}

std::vector<ChannelNodePlan> PlanChannelTree(const TAufzeichnung& rec)
{
    std::vector<ChannelNodePlan> top;
    std::vector<bool> placed(static_cast<size_t>(rec.ChannelCount()), false);
    std::vector<int> sizes;
    for (int i = 0; i < rec.ChannelCount(); ++i)
        sizes.push_back(SubtreeSize(rec, i));
    // Sizes above 10 are all taken in pass 10. For example, channel 3 with components 4 and 5 has
    // size 3, so pass 3 places it with both beneath it; pass 1 then places the remaining single
    // channels. Pass 0 finds nothing, because every size is at least 1.
    for (int pass = 10; pass >= 0; --pass)
        for (int i = 0; i < rec.ChannelCount(); ++i)
            if (sizes[static_cast<size_t>(i)] >= pass && !placed[static_cast<size_t>(i)])
                AddNode(rec, i, placed, top);
    return top;
}

std::string StatNodeText(int channelIndex) { return "STAT" + std::to_string(channelIndex); }

int StatNodeChannel(const std::string& text)
{
    // Rejects other prefixes and "STAT" with no number.
    if (text.rfind("STAT", 0) != 0 || text.size() == 4)
        return -1;
    int k = -1;
    const char* first = text.data() + 4;
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(first, last, k);
    // The whole rest must be the number: "STAT12" gives 12, while "STAT1x", "STAT+1" and
    // overflowing digits give -1.
    if (ec != std::errc() || end != last || k < 0)
        return -1;
    return k;
}

ChannelMenuState ChannelMenuFor(char u)
{
    ChannelMenuState s;
    s.TeslaGausVisible = u == 'B' || u == 'b';
    s.HFumrechnenVisible = u == 'U' || u == 'u';
    // Free conversion is shown for every unit except the analyser voltage.
    s.KEinheitVisible = !s.HFumrechnenVisible;
    // Only the upper-case code enables it.
    s.PowerToFieldEnabled = u == 'P';
    return s;
}

std::string WindowCaptionText(const TAufzeichnung& rec)
{
    std::string caption = "ZUV: " + rec.FileName;
    if (rec.PeakValues)
        caption += " (" + Txt(187) + ")";
    return caption;
}

std::array<uint32_t, kMaxChannels> InitialChannelColors(uint32_t seed)
{
    std::array<uint32_t, kMaxChannels> c{};
    const uint32_t fixed[] = {0x000000FF, 0x00FF0000, 0x0000FF00, 0x000080FF, 0x00FFAA00,
                              0x00FF00AA, 0x00003000, 0x00008080, 0x0080FF00};
    // A fixed seed yields the same colours on each call.
    std::mt19937 random(seed);
    std::uniform_int_distribution<uint32_t> colour(0, 0x00FFFFFE);
    for (size_t i = 0; i < c.size(); ++i)
        c[i] = i < std::size(fixed) ? fixed[i] : colour(random);
    return c;
}

void RestoreVisibility(const std::vector<bool>& remembered, int channelCount,
                       std::array<bool, kMaxChannels>& visible, int32_t& selected)
{
    selected = 0;
    visible.fill(false);
    // On a count mismatch only channel 0 is shown, and visible[0] is set even when channelCount is
    // 0.
    if (static_cast<int>(remembered.size()) == channelCount)
    {
        // Flags beyond kMaxChannels are cut off.
        for (size_t i = 0; i < remembered.size() && i < visible.size(); ++i)
        {
            visible[i] = remembered[i];
            // The last visible channel wins; if none is visible, selected stays 0.
            if (remembered[i])
                selected = static_cast<int32_t>(i);
        }
    }
    else
        visible[0] = true;
}

} // namespace vurodor
