// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/viewer/TPaintBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace vurodor
{

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) {}

void TPaintBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (OnPaint)
        OnPaint(painter);
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a left-button release inside the box counts, so a press dragged out of the box and
    // released elsewhere does not fire OnClick.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        OnClick)
        OnClick();
}

} // namespace vurodor
