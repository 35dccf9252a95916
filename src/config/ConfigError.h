// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace vurodor
{

// What the configuration layer throws: a file that cannot be read or written, an instant the
// meter cannot hold, a number in a presets line that is not one. The message is shown as it stands.
class ConfigError : public std::runtime_error
{
public:
    explicit ConfigError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace vurodor
