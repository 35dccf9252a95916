// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

namespace vurodor
{

// The start picture, resources/start.jpg as compiled into the program (":/app/start.jpg").
QImage LoadStartPicture();

} // namespace vurodor
