// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vurodor
{

// Shown by the launcher and the about box.
constexpr int ProgramVersion = 174;
constexpr const char* kBuildDate = "2021/01/19";
constexpr const char* kBuildTime = "12:25:06";

} // namespace vurodor
