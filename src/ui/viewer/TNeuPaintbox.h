// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

namespace vurodor
{

// The graph area: a paint box that shows its off-screen bitmap and nothing else. The window draws
// into Bitmap (RepaintGraph_) and invalidates the box; the box never draws on its own.
class TNeuPaintbox : public QWidget
{
    Q_OBJECT
public:
    explicit TNeuPaintbox(QWidget* parent = nullptr);

    QImage Bitmap;

    // Event hooks that the viewer window installs (mouse down/move/up/wheel, resize).
    std::function<void(QMouseEvent*)> OnMouseDown;
    std::function<void(QMouseEvent*)> OnMouseMove;
    std::function<void(QMouseEvent*)> OnMouseUp;
    std::function<void(QWheelEvent*)> OnMouseWheel;
    std::function<void()> OnResize;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace vurodor
