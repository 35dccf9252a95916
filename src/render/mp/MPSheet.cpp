// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/mp/MPSheet.h"

#include "render/mp/MPDraw.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace vurodor
{

namespace
{

const QColor kSheetGrey(224, 224, 224);

QFont SheetFont()
{
    QFont font;
    font.setPointSize(20);
    return font;
}

void DrawName(QPainter& p, int x, int y, const std::string& name)
{
    p.drawText(x, y + p.fontMetrics().ascent(), QString::fromStdString(name));
}

} // namespace

int MPSheetColumns(int n) { return n <= 0 ? 0 : static_cast<int>(std::nearbyint(std::sqrt(n))); }

namespace
{

// The data sets that get a picture, in order.
std::vector<TMPDataSet*> Shown(const MPDataSets& sets)
{
    std::vector<TMPDataSet*> shown;
    for (const auto& set : sets)
        if (set)
            shown.push_back(set.get());
    return shown;
}

// The height of a name line: the font's height on a raster image, which the sheet's layout is
// measured on whatever device it is finally painted on.
int NameHeight()
{
    QImage probe(1, 1, QImage::Format_RGB32);
    return QFontMetrics(SheetFont(), &probe).height();
}

// Where the pictures of a sheet go; Size is empty when there is no picture to place.
struct SheetLayout
{
    std::vector<TMPDataSet*> Shown;
    int Columns = 0;
    int NameHeight = 0;
    QSize Size;
};

SheetLayout LayOut(const MPDataSets& sets, int size)
{
    SheetLayout layout;
    layout.Shown = Shown(sets);
    const int n = static_cast<int>(layout.Shown.size());
    layout.Columns = MPSheetColumns(n);
    if (layout.Columns == 0 || size <= 0)
        return layout;
    layout.NameHeight = NameHeight();
    const int rows = (n + layout.Columns - 1) / layout.Columns;
    layout.Size = QSize(size * layout.Columns, (layout.NameHeight + size) * rows);
    return layout;
}

// Paints a sheet that is not empty; the grey ground covers all of layout.Size.
void PaintSheet(QPainter& p, const SheetLayout& layout, int size, qreal pictureRatio)
{
    const int th = layout.NameHeight;
    p.fillRect(QRect(QPoint(0, 0), layout.Size), kSheetGrey);
    p.setFont(SheetFont());
    p.setPen(Qt::black);
    for (size_t k = 0; k < layout.Shown.size(); ++k)
    {
        const int x = size * (static_cast<int>(k) % layout.Columns);
        const int y = (th + size) * (static_cast<int>(k) / layout.Columns);
        DrawName(p, x, y, layout.Shown[k]->Name);
        Draw(*layout.Shown[k], p, x, y + th, x + size, y + th + size, pictureRatio);
    }
}

} // namespace

QSize SheetSize(const MPDataSets& sets, int size) { return LayOut(sets, size).Size; }

void PaintAllPictures(QPainter& p, MPDataSets& sets, int size, qreal pictureRatio)
{
    const SheetLayout layout = LayOut(sets, size);
    if (!layout.Size.isEmpty())
        PaintSheet(p, layout, size, pictureRatio);
}

QImage RenderAllPictures(MPDataSets& sets, int size)
{
    const SheetLayout layout = LayOut(sets, size);
    if (layout.Size.isEmpty())
        return {};
    // No fill of its own: the sheet's grey ground covers the whole image.
    QImage sheet(layout.Size, QImage::Format_RGB32);
    QPainter p(&sheet);
    PaintSheet(p, layout, size, 1);
    return sheet;
}

QImage RenderOnePicture(TMPDataSet& set, int size)
{
    if (size <= 0)
        return {};
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(kSheetGrey);
    QPainter p(&image);
    p.setFont(SheetFont());
    p.setPen(Qt::black);
    const int th = p.fontMetrics().height();
    DrawName(p, 0, 0, set.Name);
    Draw(set, p, 0, th, size, size);
    return image;
}

} // namespace vurodor
