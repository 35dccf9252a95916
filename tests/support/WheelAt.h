// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

namespace vurodor::test
{

// Turns the mouse wheel over the middle of target as the window system would: the event goes to
// the innermost widget under the pointer (a spin box's line edit, say) and, being spontaneous,
// travels on to its parents while they ignore it. angle in eighths of a degree; 120 is one notch
// up, -120 one down.
inline void WheelAt(QWidget* target, int angle)
{
    QWidget* top = target->window();
    const QPoint inTop = target->mapTo(top, target->rect().center());
    QWidget* receiver = top->childAt(inTop);
    if (!receiver)
        receiver = top;
    const QPointF local = receiver->mapFrom(top, inTop);
    QWheelEvent wheel(local, receiver->mapToGlobal(local), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(receiver, &wheel);
}

} // namespace vurodor::test
