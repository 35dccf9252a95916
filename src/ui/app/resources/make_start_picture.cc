// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the launcher's start picture: paints it and saves it as resources/start.jpg, which
// app.qrc compiles into the program. Not part of the build; run it from the project root after
// changing the drawing:
//
//   g++ -std=c++20 -fPIC -Isrc $(pkg-config --cflags Qt6Gui) \
//       src/ui/app/resources/make_start_picture.cc src/render/StartPicture.cpp \
//       $(pkg-config --libs Qt6Gui) -o /tmp/make_start_picture
//   QT_QPA_PLATFORM=offscreen /tmp/make_start_picture src/ui/app
#include "render/StartPicture.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: make_start_picture FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(90);
    writer.setOptimizedWrite(true);
    if (!writer.write(vurodor::MakeStartPicture()))
        return 1;

    QFile picture(folder + "/resources/start.jpg");
    if (!picture.open(QIODevice::WriteOnly) || picture.write(jpeg) != jpeg.size())
        return 1;

    std::printf("%lld bytes of JPEG\n", static_cast<long long>(jpeg.size()));
    return 0;
}
