// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/StartPictureFile.h"

#include <QString>

// The resources live in a static library, whose registration the linker would drop as unused
// unless something calls it; Q_INIT_RESOURCE must stand outside any namespace.
static void RegisterAppResources() { Q_INIT_RESOURCE(app); }

namespace vurodor
{

QImage LoadStartPicture()
{
    RegisterAppResources();
    // The format named, so that Qt loads only the JPEG plugin instead of asking every image
    // plugin installed whether it can read the file.
    return QImage(QStringLiteral(":/app/start.jpg"), "JPG");
}

} // namespace vurodor
