#include "core/TAufzeichnung.h"

#include "core/CommaText.h"

namespace vurodor
{

void TAufzeichnung::Clear() { Channels.clear(); }

void TAufzeichnung::DeleteChannel(int k)
{
    const auto index = static_cast<size_t>(k);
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
