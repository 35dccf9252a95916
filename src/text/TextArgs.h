// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <string>

namespace vurodor
{

// Txt(id) with its placeholders "%0", "%1", ... replaced by args in that order. A placeholder
// without an argument stays as it is; the arguments themselves are not searched again.
std::string TxtWith(int id, std::initializer_list<std::string> args);

} // namespace vurodor
