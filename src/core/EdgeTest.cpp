// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/EdgeTest.h"

#include "text/Texte.h"

namespace vurodor
{

namespace
{

constexpr int kTextFirstCriterionName = 9;

} // namespace

std::string EdgeCriterionName(int32_t criterion)
{
    if (criterion < AbsIncrement || criterion > AbsThreshold)
        return {};
    // Each criterion's name follows the first name's text id by the criterion's value: with
    // AbsIncrement at 0, AbsThreshold reads text 12.
    return Txt(kTextFirstCriterionName + criterion);
}

} // namespace vurodor
