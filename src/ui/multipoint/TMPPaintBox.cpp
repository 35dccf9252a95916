// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/multipoint/TMPPaintBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace vurodor
{

// A widget that hands its paint, mouse, wheel and resize events to std::function handlers and does
// nothing for any handler left empty. The owner assigns the handlers after construction.
TMPPaintBox::TMPPaintBox(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true); // the tile under the mouse is followed without a button pressed
    // Qt does not erase the background first, so each paint handler must fill the whole area.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TMPPaintBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (OnPaint)
        OnPaint(painter);
}

void TMPPaintBox::mousePressEvent(QMouseEvent* event)
{
    if (OnMouseDown)
        OnMouseDown(*event);
}

void TMPPaintBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (OnMouseUp)
        OnMouseUp(*event);
}

void TMPPaintBox::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMouseMove)
        OnMouseMove(*event);
}

void TMPPaintBox::wheelEvent(QWheelEvent* event)
{
    if (OnMouseWheel)
        OnMouseWheel(*event);
    // The event is accepted even without a handler, so the wheel never reaches the parent.
    event->accept();
}

void TMPPaintBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (OnResize)
        OnResize();
}

} // namespace vurodor
