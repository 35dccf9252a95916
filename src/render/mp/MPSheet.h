// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "multipoint/TMPDataSet.h"

#include <QImage>

namespace vurodor
{

// Pictures for the clipboard and for files: each data set's name in a 20-point font above its
// picture, on a light grey ground.

// Columns of the sheet of n pictures: round(sqrt(n)), 0 for no picture.
int MPSheetColumns(int n);

// All data sets (none skipped), size x size pixels each below its name, round(sqrt(n)) to a row.
// A null image when there is no data set.
QImage RenderAllPictures(MPDataSets& sets, int size = 500);

// The same sheet on any paint device of at least SheetSize(sets, size) (an SVG or PDF file):
// grey ground, names as text, each picture at pictureRatio device pixels per logical one.
// SheetSize is empty when there is no data set.
QSize SheetSize(const MPDataSets& sets, int size = 500);
void PaintAllPictures(QPainter& p, MPDataSets& sets, int size, qreal pictureRatio);

// One data set: its name at the top, its picture filling the rest of a size x size square.
QImage RenderOnePicture(TMPDataSet& set, int size = 500);

} // namespace vurodor
