// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "multipoint/TMPDataSet.h"
#include "render/graph/GraphInput.h"

#include <QFont>
#include <QSize>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QPainter;

namespace vurodor
{

// Pictures written to files: a PNG as the screen shows it, an SVG or a PDF through the same
// painting code. Sizes are in pixels; the vector files count 96 of them to the inch, as the
// screen does, so fonts keep their proportions.
enum class PictureFormat
{
    Png,
    Svg,
    Pdf
};

// The format a file name asks for: ".svg" and ".pdf" (any case) choose those, every other name a
// PNG, as before there were vector files.
PictureFormat PictureFormatOf(const QString& path);

// The file dialog's filter of the three formats.
QString PictureFileFilter();

// Paints size pixels through paint into a new file at path, replacing it only once the whole
// file has been written (through OutputFile: never one of inputs, a device written to directly).
// A PDF is one page of exactly that size. Returns false and says why in error when the file
// cannot be written.
bool WritePicture(const QString& path, PictureFormat format, const QSize& size,
                  const std::function<void(QPainter&)>& paint, QString* error = nullptr,
                  const std::vector<std::string>& inputs = {});

// A window's picture painted by paint into the rectangle of size pixels, on white, with font: a
// PNG is the bitmap the window shows, the vector files take the font at its screen size.
bool ExportWindowPicture(const QString& path, const QSize& size, const QFont& font,
                         const std::function<void(QPainter&, const QRect&)>& paint,
                         QString* error = nullptr, const std::vector<std::string>& inputs = {});

// The time graph as the viewer paints it (the statistics brought up to date by the caller), on
// white, width x height pixels; never over a file the recording was read from.
bool ExportGraph(const QString& path, const QSize& size, const GraphInput& in, const QFont& font,
                 QString* error = nullptr);

// The multi-point pictures laid out as "copy all" lays them out, size x size pixels each. False
// with an error when there is no picture.
bool ExportMPSheet(const QString& path, MPDataSets& sets, int size = 500, QString* error = nullptr,
                   const std::vector<std::string>& inputs = {});

// A copy of font whose size is fixed in pixels as it measures on the screen, so that a vector file
// shows it as large as the screen does.
QFont ScreenPixelFont(const QFont& font);

} // namespace vurodor
