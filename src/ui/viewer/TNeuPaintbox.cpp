// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/viewer/TNeuPaintbox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace vurodor
{

TNeuPaintbox::TNeuPaintbox(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("GraphPaintbox"));
    // The box covers every pixel itself, with the bitmap or with white, so Qt need not clear the
    // background before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Move events arrive with no button held as well, so the owner's move hook can follow the
    // cursor over the graph.
    setMouseTracking(true);
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

void TNeuPaintbox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The bitmap is null until the owner first draws into it; white shows until then.
    if (Bitmap.isNull())
        painter.fillRect(rect(), Qt::white);
    else
        painter.drawImage(0, 0, Bitmap);
}

void TNeuPaintbox::mousePressEvent(QMouseEvent* event)
{
    if (OnMouseDown)
        OnMouseDown(event);
}

void TNeuPaintbox::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMouseMove)
        OnMouseMove(event);
}

void TNeuPaintbox::mouseReleaseEvent(QMouseEvent* event)
{
    if (OnMouseUp)
        OnMouseUp(event);
}

void TNeuPaintbox::wheelEvent(QWheelEvent* event)
{
    if (OnMouseWheel)
        OnMouseWheel(event);
}

void TNeuPaintbox::resizeEvent(QResizeEvent* event)
{
    // The hook runs after the base handler, so the owner already sees the new size() when it
    // rebuilds its bitmap.
    QWidget::resizeEvent(event);
    if (OnResize)
        OnResize();
}

} // namespace vurodor
