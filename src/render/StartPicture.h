// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

class QPainter;

namespace vurodor
{

// The launcher's start picture: its size and the two click zones (picture pixels, bounds
// inclusive), the upper blue button that opens a recording and the lower grey one that opens the
// configuration tool.
constexpr int kStartPictureWidth = 1208;
constexpr int kStartPictureHeight = 743;

struct PictureZone
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

constexpr PictureZone ViewerZone{830, 110, 1052, 330};
constexpr PictureZone ConfigZone{830, 393, 1052, 615};

// Paints the start picture into a painter of kStartPictureWidth x kStartPictureHeight pixels.
// The program ships it as a JPEG made from this drawing.
void PaintStartPicture(QPainter& p);
QImage MakeStartPicture();

// The program's icon: the start picture's upper button (the recording's zig-zag), with its
// shadow, filling a square of size x size on a transparent ground.
void PaintProgramIcon(QPainter& p, int size);

} // namespace vurodor
