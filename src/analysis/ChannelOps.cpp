// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/ChannelOps.h"

#include "analysis/RefusalTexts.h"
#include "core/Statistics.h"
#include "core/VError.h"
#include "text/Texte.h"

#include <algorithm>
#include <memory>

namespace vurodor
{

namespace
{

// Text id of the message for components of differing units. SumChannels throws it.
constexpr int kTextSameUnitOnly = 277;
constexpr char kNanotesla = 'B';
constexpr char kMilligauss = 'b';
constexpr double kNanoteslaPerMilligauss = 100.0;

// This covers bytes up to 32: the blank and the control characters. The cast stops bytes above 127
// from turning negative and passing as blank.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 32; }

} // namespace

void RequireChannel(const TAufzeichnung& rec, int k)
{
    if (k < 0 || k >= rec.ChannelCount())
        throw VError("There is no channel " + std::to_string(k) + " (the recording has " +
                     std::to_string(rec.ChannelCount()) + ")");
}

void RequireRoomForChannel(const TAufzeichnung& rec)
{
    if (rec.ChannelCount() < kMaxChannels)
        return;
    std::string text = Txt(kTextTooManyChannels);
    // Only the first %0 in the text gets the channel limit. A text without %0 is thrown as it
    // stands.
    if (const size_t at = text.find("%0"); at != std::string::npos)
        text.replace(at, 2, std::to_string(kMaxChannels));
    throw VError(text);
}

bool ChannelNameStorable(const std::string& name)
{
    // The reader takes the first header cell that says "User" in any case for the comment
    // column, and the writer quotes names without doubling a quote inside.
    if (name.size() == 4 && (name[0] | 0x20) == 'u' && (name[1] | 0x20) == 's' &&
        (name[2] | 0x20) == 'e' && (name[3] | 0x20) == 'r')
        return false;
    return name.find_first_of("\";\r\n") == std::string::npos;
}

std::string SumName(const TAufzeichnung& rec, const std::vector<int>& components)
{
    std::string name;
    for (int i : components)
        name += rec.Channel(i).DisplayName() + " ";
    // Names "Bx" and "By" give "Bx By ". Trimming drops that trailing blank and any blanks the
    // names bring. Names of blanks only give an empty name.
    const auto first = std::find_if_not(name.begin(), name.end(), IsBlankOrControl);
    const auto last = std::find_if_not(name.rbegin(), name.rend(), IsBlankOrControl).base();
    return first < last ? std::string(first, last) : std::string();
}

int SumChannels(TAufzeichnung& rec, const std::vector<int>& components)
{
    if (components.empty())
        throw VError(Txt(kTextSumNeedsShownChannels));
    // Every check comes before the new channel is made, so a throw leaves the recording untouched.
    // The indices are checked before front() is read for the unit.
    for (int i : components)
        RequireChannel(rec, i);
    const char unit = rec.Channel(components.front()).UnitCode;
    for (int i : components)
        if (rec.Channel(i).UnitCode != unit)
            throw VError(Txt(kTextSameUnitOnly));
    RequireRoomForChannel(rec);

    auto sum = std::make_unique<TKanal>(SumName(rec, components), unit);
    // The sub-channel pointers point to channels owned through Channels. Growing that vector moves
    // only the owning pointers, not the channels, so the sub-channel pointers stay valid.
    for (int i : components)
        sum->AddSubChannel(&rec.Channel(i));
    sum->ComputeFromSubChannels();
    rec.Channels.push_back(std::move(sum));
    rec.Channels.back()->EnsureStats();
    return rec.ChannelCount() - 1;
}

void RenameChannel(TAufzeichnung& rec, int k, const std::string& name)
{
    RequireChannel(rec, k);
    if (!ChannelNameStorable(name))
        throw VError(Txt(kTextChannelNameNotStorable));
    rec.Channel(k).SetName(name);
    rec.Modified = true;
}

int SwitchMagneticUnit(TAufzeichnung& rec, bool toMilligauss)
{
    const char from = toMilligauss ? kNanotesla : kMilligauss;
    const char to = toMilligauss ? kMilligauss : kNanotesla;
    int converted = 0;
    for (const auto& k : rec.Channels)
    {
        if (k->UnitCode != from)
            continue;
        k->SetUnitCode(to);
        for (float& v : k->Samples)
        {
            // Each value goes through double: 250 nT becomes 2.5 mG, and 2.5 mG goes back to 250
            // nT.
            const double value = v;
            v = static_cast<float>(toMilligauss ? value / kNanoteslaPerMilligauss
                                                : value * kNanoteslaPerMilligauss);
        }
        k->SampleFlags.assign(k->SampleFlags.size(), 0);
        ComputeStats(*k);
        ++converted;
    }
    rec.Modified = true;
    return converted;
}

} // namespace vurodor
