// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vurodor
{

// Choices of the windows' view menus kept between runs of the program in the user's settings
// (view.ini in the program's folder of the user's configuration), each under a key of its own
// ("Viewer/UnitStrips"). Nothing stored gives the default.
bool LoadViewChoice(const QString& key, bool byDefault);
void SaveViewChoice(const QString& key, bool on);

} // namespace vurodor
