// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TAufzeichnung.h"

#include "core/CommaText.h"

#include <vector>

namespace vurodor
{

void TAufzeichnung::Clear() { Channels.clear(); }

void TAufzeichnung::DeleteChannel(int k)
{
    const auto index = static_cast<size_t>(k);
    // A sum keeps the samples it was computed from, but no reference to a component that is gone.
    const TKanal* gone = Channels[index].get();
    for (const auto& c : Channels)
        if (std::erase(c->SubChannels, gone) > 0)
            c->ComponentDeleted = true;
    if (index + 1 != Channels.size())
        Channels[index] = std::move(Channels.back());
    Channels.pop_back();
    Modified = true;
}

std::vector<std::string> TAufzeichnung::TitleLines() const { return SplitCommaText(Title); }

void TAufzeichnung::SetTitleLines(const std::vector<std::string>& lines)
{
    Title = JoinCommaText(lines);
}

} // namespace vurodor
