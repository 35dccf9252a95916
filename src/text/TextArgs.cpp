// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/TextArgs.h"

#include "text/Texte.h"

#include <vector>

namespace vurodor
{

std::string TxtWith(int id, std::initializer_list<std::string> args)
{
    const std::string& text = Txt(id);
    const std::vector<std::string> values(args);
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        // Only one digit is read after '%': "%12" gives args[1] followed by "2". A placeholder
        // with no argument is copied as it stands, and inserted text is never scanned again.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9')
        {
            const size_t k = static_cast<size_t>(text[i + 1] - '0');
            if (k < values.size())
            {
                out += values[k];
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace vurodor
