// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/TWaveFile.h"

#include <QColor>
#include <QPainter>
#include <QRect>

namespace vurodor
{

// The two system colours of an audio bar; the window passes its palette's, pictures keep these.
struct AudioBarColors
{
    QColor ButtonFace = QColor(0xF0, 0xF0, 0xF0);
    QColor WindowText = QColor(0, 0, 0);
};

// Draws audio comment w as a bar into r: the loudness of tFrom..tTo as a bar chart growing from the
// bottom, the file name, a raised frame and, on screen, a play button left of it. Bars narrower
// than 20 pixels are widened to 20. With onScreen the bar and its button become w's hit rectangle;
// otherwise w is not touched. The hit rectangle holds the edges as the bar arithmetic counts them,
// right and bottom one past the last pixel; the mouse tests it with inclusive bounds.
void PaintAudioBar(QPainter& p, const QRect& r, TWaveFile& w, double tFrom, double tTo,
                   bool onScreen, const AudioBarColors& colors = {});

} // namespace vurodor
