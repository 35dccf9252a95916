// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the program's icons for the desktop from the start picture's upper button: PNGs of the
// usual sizes and a scalable SVG, under resources/icons in the hicolor theme's layout, which the
// install step copies as they are. Not part of the build; run it from the project root after
// changing the drawing:
//
//   g++ -std=c++20 -fPIC -Isrc $(pkg-config --cflags Qt6Gui Qt6Svg) \
//       src/ui/app/resources/make_icons.cc src/render/StartPicture.cpp \
//       $(pkg-config --libs Qt6Gui Qt6Svg) -o /tmp/make_icons
//   QT_QPA_PLATFORM=offscreen /tmp/make_icons src/ui/app/resources/icons
#include "render/StartPicture.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: make_icons FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
    {
        const QString sub = QStringLiteral("hicolor/%1x%1/apps").arg(size);
        if (!folder.mkpath(sub))
            return 1;
        QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
        icon.fill(Qt::transparent);
        {
            QPainter p(&icon);
            vurodor::PaintProgramIcon(p, size);
        }
        if (!icon.save(folder.filePath(sub + QStringLiteral("/vurodor.png")), "PNG"))
            return 1;
    }
    if (!folder.mkpath(QStringLiteral("hicolor/scalable/apps")))
        return 1;
    QSvgGenerator svg;
    svg.setFileName(folder.filePath(QStringLiteral("hicolor/scalable/apps/vurodor.svg")));
    svg.setSize(QSize(256, 256));
    svg.setViewBox(QRect(0, 0, 256, 256));
    svg.setTitle(QStringLiteral("VURodor"));
    QPainter p(&svg);
    vurodor::PaintProgramIcon(p, 256);
    return p.end() ? 0 : 1;
}
