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

QImage RenderAllPictures(MPDataSets& sets, int size)
{
    std::vector<TMPDataSet*> shown;
    for (auto& set : sets)
        if (set)
            shown.push_back(set.get());
    const int n = static_cast<int>(shown.size());
    const int columns = MPSheetColumns(n);
    if (columns == 0 || size <= 0)
        return {};
    const int rows = (n + columns - 1) / columns;

    // The name's height is only known with the font on the sheet's own device.
    QImage probe(1, 1, QImage::Format_RGB32);
    const int th = QFontMetrics(SheetFont(), &probe).height();

    QImage sheet(size * columns, (th + size) * rows, QImage::Format_RGB32);
    sheet.fill(kSheetGrey);
    QPainter p(&sheet);
    p.setFont(SheetFont());
    p.setPen(Qt::black);
    for (int k = 0; k < n; ++k)
    {
        const int x = size * (k % columns);
        const int y = (th + size) * (k / columns);
        DrawName(p, x, y, shown[static_cast<size_t>(k)]->Name);
        Draw(*shown[static_cast<size_t>(k)], p, x, y + th, x + size, y + th + size);
    }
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
