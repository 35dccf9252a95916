// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace vurodor
{

// The model's one exception type: a message that the windows show as it stands.
class VError : public std::runtime_error
{
public:
    explicit VError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace vurodor
