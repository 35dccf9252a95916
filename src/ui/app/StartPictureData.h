#pragma once

#include <QByteArray>

namespace vurodor
{

// The start picture as the JPEG file that resources/start.jpg holds.
QByteArray StartPictureJpeg();

} // namespace vurodor
