// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/WindowRules.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace vurodor
{

namespace
{

// Controls whose value the wheel changes. A scroll bar is a slider too, but scrolling is its
// purpose, and it never has focus.
bool ChangesByWheel(const QWidget* w)
{
    return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           (qobject_cast<const QAbstractSlider*>(w) && !qobject_cast<const QScrollBar*>(w));
}

// The frame around a window as the platform reports it; before the window manager has framed
// the window that is nothing yet, so a title bar of the style's height is assumed.
QMargins FrameMargins(const QWidget* window)
{
    QMargins margins;
    if (const QWindow* handle = window->windowHandle())
        margins = handle->frameMargins();
    if (margins.isNull())
        margins.setTop(window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window));
    return margins;
}

void FitIntoScreen(QWidget* window)
{
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QMargins margins = FrameMargins(window);
    const QRect frame = QRect(window->pos(), window->size()).marginsAdded(margins);
    const QRect fitted = FittedFrame(frame, available);
    if (fitted == frame)
        return;
    window->resize(fitted.marginsRemoved(margins).size());
    window->move(fitted.topLeft());
}

class WindowRulesFilter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type())
        {
        case QEvent::Polish:
            // Such controls take focus from the wheel itself (WheelFocus), which would let the
            // first turn over them change them; a click or Tab still gives them focus.
            if (auto* w = qobject_cast<QWidget*>(watched);
                w && ChangesByWheel(w) && (w->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
                w->setFocusPolicy(Qt::StrongFocus);
            break;
        case QEvent::Wheel:
            // Ignored and filtered, the event goes on to the control's parents: the page scrolls.
            if (auto* w = qobject_cast<QWidget*>(watched); w && ChangesByWheel(w) && !w->hasFocus())
            {
                event->ignore();
                return true;
            }
            break;
        case QEvent::Show:
            if (auto* w = qobject_cast<QWidget*>(watched);
                w && w->isWindow() &&
                (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog) &&
                !w->property(kFitted).toBool())
            {
                w->setProperty(kFitted, true);
                FitIntoScreen(w);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Only the first showing: a window the user has sized or moved keeps that.
    static constexpr const char* kFitted = "vurodorFittedToScreen";
};

QPointer<WindowRulesFilter>& Installed()
{
    static QPointer<WindowRulesFilter> filter;
    return filter;
}

} // namespace

QRect FittedFrame(const QRect& frame, const QRect& available)
{
    // Where a window that fits is placed stays the window manager's business, as it always was.
    if (frame.width() <= available.width() && frame.height() <= available.height())
        return frame;
    QRect fitted(QPoint(), frame.size().boundedTo(available.size()));
    fitted.moveCenter(available.center());
    return fitted;
}

void InstallWindowRules()
{
    if (Installed() || !qApp)
        return;
    Installed() = new WindowRulesFilter(qApp);
    qApp->installEventFilter(Installed());
}

void RemoveWindowRules() { delete Installed().data(); }

} // namespace vurodor
