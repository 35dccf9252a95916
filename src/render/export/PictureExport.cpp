// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/export/PictureExport.h"

#include "core/OutputFile.h"
#include "render/graph/PaintGraph.h"
#include "render/mp/MPSheet.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

namespace vurodor
{

namespace
{

// Vector files count pixels at the screen's 96 per inch.
constexpr int kVectorResolution = 96;
// The multi-point pictures are rasters; in a vector file they are embedded at twice the pixels
// so that their point labels stay sharp in print.
constexpr qreal kEmbeddedPictureRatio = 2;

// Stores the reason only where the caller asked for it and always returns false, so callers can
// return its result directly.
bool Fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

bool PaintPng(QIODevice& out, const QSize& size, const std::function<void(QPainter&)>& paint)
{
    // RGB32 has no alpha and a new QImage's pixels are uninitialized, so the image is filled white
    // before painting.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in its own scope so that it has ended before the image is saved.
        QPainter p(&image);
        paint(p);
    }
    return image.save(&out, "PNG");
}

bool PaintSvg(QIODevice& out, const QSize& size, const std::function<void(QPainter&)>& paint,
              const QString& title)
{
    QSvgGenerator svg;
    svg.setOutputDevice(&out);
    // The view box equals the pixel size, so one painted pixel is one SVG user unit at 96 per
    // inch.
    svg.setResolution(kVectorResolution);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(title);
    QPainter p;
    if (!p.begin(&svg))
        return false;
    paint(p);
    return p.end();
}

bool PaintPdf(QIODevice& out, const QSize& size, const std::function<void(QPainter&)>& paint,
              const QString& title)
{
    QPdfWriter pdf(&out);
    pdf.setResolution(kVectorResolution);
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("VURodor"));
    // The page is sized in points (72 per inch) from pixels at 96 per inch: 960 × 480 pixels give
    // a 720 × 360 point page; ExactMatch and zero margins keep it from being snapped to a standard
    // paper size.
    const QSizeF points(size.width() * 72.0 / kVectorResolution,
                        size.height() * 72.0 / kVectorResolution);
    pdf.setPageLayout(
        QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                    QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter p;
    if (!p.begin(&pdf))
        return false;
    paint(p);
    return p.end();
}

} // namespace

PictureFormat PictureFormatOf(const QString& path)
{
    // The suffix is compared in lower case, so "Plot.SVG" is an SVG; a name with no suffix or
    // another one gives a PNG.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("svg"))
        return PictureFormat::Svg;
    if (suffix == QLatin1String("pdf"))
        return PictureFormat::Pdf;
    return PictureFormat::Png;
}

QString PictureFileFilter() { return QStringLiteral("PNG (*.png);;SVG (*.svg);;PDF (*.pdf)"); }

bool WritePicture(const QString& path, PictureFormat format, const QSize& size,
                  const std::function<void(QPainter&)>& paint, QString* error,
                  const std::vector<std::string>& inputs)
{
    // An empty size is refused before any file is opened.
    if (size.isEmpty())
        return Fail(error, QStringLiteral("nothing to draw"));
    try
    {
        // Opened first: a file that cannot be written is told before the painting.
        OutputFile file(QFile::encodeName(path).toStdString(), inputs);
        // The picture is painted into memory first; its bytes reach the file only after painting
        // succeeded, and Commit is called only after they were all written.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        // The title is the file name without its folder and last suffix: "report.v2.pdf" gives
        // "report.v2".
        const QString title = QFileInfo(path).completeBaseName();
        bool painted = false;
        switch (format)
        {
        case PictureFormat::Png:
            painted = PaintPng(buffer, size, paint);
            break;
        case PictureFormat::Svg:
            painted = PaintSvg(buffer, size, paint, title);
            break;
        case PictureFormat::Pdf:
            painted = PaintPdf(buffer, size, paint, title);
            break;
        }
        if (!painted)
            return Fail(error, QStringLiteral("drawing failed"));
        const QByteArray& bytes = buffer.data();
        file.Write(bytes.constData(), static_cast<size_t>(bytes.size()));
        file.Commit();
        return true;
    }
    catch (const std::exception& e)
    {
        // Exceptions from opening, writing or committing the file come back as false with
        // OutputFailureText's message.
        return Fail(error, QString::fromStdString(OutputFailureText(e)));
    }
}

QFont ScreenPixelFont(const QFont& font)
{
    QFont f = font;
    // A font sized in points is given the pixel size it resolves to on the screen; a font already
    // sized in pixels is kept as it is.
    if (font.pixelSize() <= 0)
        f.setPixelSize(QFontInfo(font).pixelSize());
    return f;
}

bool ExportWindowPicture(const QString& path, const QSize& size, const QFont& font,
                         const std::function<void(QPainter&, const QRect&)>& paint, QString* error,
                         const std::vector<std::string>& inputs)
{
    const PictureFormat format = PictureFormatOf(path);
    // A PNG uses the font as the window does; vector files get the screen pixel size so that at 96
    // per inch the text is as large as on screen.
    const QFont used = format == PictureFormat::Png ? font : ScreenPixelFont(font);
    return WritePicture(
        path, format, size,
        [&](QPainter& p)
        {
            // The white background is painted into every format, so SVG and PDF pictures are not
            // transparent where paint leaves gaps.
            const QRect r(QPoint(0, 0), size);
            p.fillRect(r, Qt::white);
            p.setFont(used);
            paint(p, r);
        },
        error, inputs);
}

bool ExportGraph(const QString& path, const QSize& size, const GraphInput& in, const QFont& font,
                 QString* error)
{
    return ExportWindowPicture(
        path, size, font, [&](QPainter& p, const QRect& r) { PaintGraph(p, r, in); }, error,
        in.Recording ? InputsOf(*in.Recording) : std::vector<std::string>());
}

bool ExportMPSheet(const QString& path, MPDataSets& sets, int size, QString* error,
                   const std::vector<std::string>& inputs)
{
    // The sheet's size comes from the sets and the size of each picture; an empty size means there
    // is no picture to lay out.
    const QSize sheet = SheetSize(sets, size);
    if (sheet.isEmpty())
        return Fail(error, QStringLiteral("no picture to export"));
    const PictureFormat format = PictureFormatOf(path);
    // PNG pictures are painted at their own pixels; vector files embed them at
    // kEmbeddedPictureRatio times the pixels.
    const qreal ratio = format == PictureFormat::Png ? 1 : kEmbeddedPictureRatio;
    return WritePicture(
        path, format, sheet, [&](QPainter& p) { PaintAllPictures(p, sets, size, ratio); }, error,
        inputs);
}

} // namespace vurodor
