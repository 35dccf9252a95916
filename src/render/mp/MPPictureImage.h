// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "multipoint/TMPPicture.h"

#include <QImage>

namespace vurodor
{

// The picture a data set keeps between paints.
class MPPictureImage final : public TMPPicture
{
public:
    explicit MPPictureImage(QImage image) : Image(std::move(image)) {}

    QImage Image;
};

} // namespace vurodor
