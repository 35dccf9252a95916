// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <functional>

namespace vurodor
{

// The drawing surface of the multi-point window. It only hands its events to the window, which
// sets the handlers.
class TMPPaintBox : public QWidget
{
    Q_OBJECT

public:
    explicit TMPPaintBox(QWidget* parent = nullptr);

    std::function<void(QPainter&)> OnPaint;
    std::function<void(QMouseEvent&)> OnMouseDown;
    std::function<void(QMouseEvent&)> OnMouseUp;
    std::function<void(QMouseEvent&)> OnMouseMove;
    std::function<void(QWheelEvent&)> OnMouseWheel;
    std::function<void()> OnResize;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace vurodor
