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

} // namespace

QSize SheetSize(const MPDataSets& sets, int size)
{
    const int n = static_cast<int>(Shown(sets).size());
    const int columns = MPSheetColumns(n);
    if (columns == 0 || size <= 0)
        return {};
    const int rows = (n + columns - 1) / columns;
    return QSize(size * columns, (NameHeight() + size) * rows);
}

void PaintAllPictures(QPainter& p, MPDataSets& sets, int size, qreal pictureRatio)
{
    const std::vector<TMPDataSet*> shown = Shown(sets);
    const int n = static_cast<int>(shown.size());
    const int columns = MPSheetColumns(n);
    if (columns == 0 || size <= 0)
        return;
    const QSize sheet = SheetSize(sets, size);
    const int th = NameHeight();
    p.fillRect(QRect(QPoint(0, 0), sheet), kSheetGrey);
    p.setFont(SheetFont());
    p.setPen(Qt::black);
    for (int k = 0; k < n; ++k)
    {
        const int x = size * (k % columns);
        const int y = (th + size) * (k / columns);
        DrawName(p, x, y, shown[static_cast<size_t>(k)]->Name);
        Draw(*shown[static_cast<size_t>(k)], p, x, y + th, x + size, y + th + size, pictureRatio);
    }
}

QImage RenderAllPictures(MPDataSets& sets, int size)
{
    const QSize sheetSize = SheetSize(sets, size);
    if (sheetSize.isEmpty())
        return {};
    QImage sheet(sheetSize, QImage::Format_RGB32);
    sheet.fill(kSheetGrey);
    QPainter p(&sheet);
    PaintAllPictures(p, sets, size, 1);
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
