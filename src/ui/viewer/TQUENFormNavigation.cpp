// SPDX-License-Identifier: GPL-3.0-or-later
// Zoom and scroll: the range arithmetic lives in the navigation module; the window applies its
// results and asks for a repaint only when the range really changed. The mouse gestures of the
// graph (press, move, release) and the cursor readout timer live here as well.
#include "core/FileNames.h"
#include "core/KeepTexts.h"
#include "render/navigation/Gestures.h"
#include "render/navigation/ViewRange.h"
#include "text/Texte.h"
#include "ui/common/DialogSeam.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/LocaleDateTime.h"
#include "ui/viewer/AudioPlayer.h"
#include "ui/viewer/TNeuPaintbox.h"
#include "ui/viewer/TPaintBox.h"
#include "ui/viewer/TQUENForm.h"

#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>
#include <optional>

namespace vurodor
{

namespace
{

ViewRange RangeOf(const TAufzeichnung& rec) { return {rec.ViewFrom, rec.ViewTo}; }

int32_t LastIndex(const TAufzeichnung& rec) { return rec.SampleCount() - 1; }

} // namespace

void TQUENForm::SetViewRange(int32_t from, int32_t to)
{
    if (from == Recording.ViewFrom && to == Recording.ViewTo)
        return;
    Recording.ViewFrom = from;
    Recording.ViewTo = to;
    RepaintGraph();
}

void TQUENForm::A_Zoom_pExecute()
{
    const ViewRange v = RelZoom(RangeOf(Recording), LastIndex(Recording), kZoomInFactor);
    SetViewRange(v.From, v.To);
}

void TQUENForm::A_Zoom_mExecute()
{
    const ViewRange v = RelZoom(RangeOf(Recording), LastIndex(Recording), kZoomOutFactor);
    SetViewRange(v.From, v.To);
}

void TQUENForm::A_LeftExecute()
{
    const ViewRange v = Scroll(RangeOf(Recording), LastIndex(Recording), -kScrollStep);
    SetViewRange(v.From, v.To);
}

void TQUENForm::A_RightExecute()
{
    const ViewRange v = Scroll(RangeOf(Recording), LastIndex(Recording), kScrollStep);
    SetViewRange(v.From, v.To);
}

void TQUENForm::A_ViewallExecute()
{
    const ViewRange v = ViewAll(Recording.SampleCount());
    Recording.ViewFrom = v.From;
    Recording.ViewTo = v.To;
    UpdateScrollbar();
    RepaintGraph();
}

void TQUENForm::UpdateScrollbar()
{
    const ScrollbarSetting s =
        vurodor::UpdateScrollbar(RangeOf(Recording), Recording.SampleCount());
    if (!s.Set)
        return;
    // The thumb covers the viewed range. Qt's page step is also the thumb's length, so the step
    // of a click beside the thumb is kept apart and applied by GraphScrollbarScroll.
    const QSignalBlocker block(GraphScrollbar);
    GraphScrollbar->setRange(s.Minimum, std::max(s.Minimum, s.Maximum - s.PageSize));
    GraphScrollbar->setPageStep(std::max(1, s.PageSize));
    GraphScrollbar->setValue(s.Position);
    if (s.LargeChange)
        ScrollbarLargeChange = *s.LargeChange;
    StatusBox->update();
}

void TQUENForm::GraphScrollbarScroll(int action)
{
    // Qt has moved the slider by its page step already; the value still holds where it was.
    if (action == QAbstractSlider::SliderPageStepAdd)
        GraphScrollbar->setSliderPosition(GraphScrollbar->value() + ScrollbarLargeChange);
    else if (action == QAbstractSlider::SliderPageStepSub)
        GraphScrollbar->setSliderPosition(GraphScrollbar->value() - ScrollbarLargeChange);
    const ViewRange v =
        ScrollbarScrolled(RangeOf(Recording), LastIndex(Recording),
                          GraphScrollbar->sliderPosition(), GraphScrollbar->pageStep());
    SetViewRange(v.From, v.To);
}

void TQUENForm::GraphPaintboxMouseWheel(QWheelEvent* event)
{
    if (!(Recording.ViewFrom < Recording.ViewTo))
        return;
    if (event->phase() == Qt::ScrollBegin)
    {
        ZoomWheel.Reset();
        ScrollWheel.Reset();
    }
    // Only the vertical wheel zooms. A sideways wheel or swipe scrolls as the arrow keys do;
    // turned to the left (a positive delta) it shows what lies before.
    const QPoint delta = event->angleDelta();
    if (const int notch = ZoomWheel.Add(delta.y()); notch != 0)
    {
        const ViewRange v =
            WheelZoom(RangeOf(Recording), LastIndex(Recording), notch,
                      static_cast<int>(event->position().x()), GraphPaintbox->width());
        SetViewRange(v.From, v.To);
    }
    if (const int notch = ScrollWheel.Add(delta.x()); notch > 0)
        A_LeftExecute();
    else if (notch < 0)
        A_RightExecute();
}

// Mouse gestures of the graph. A left-button drag pans, turns into a circle zoom once a full
// circle has been drawn, sets an absolute edge threshold when it starts in the edge strip, and a
// click on a comment label or an audio bar opens or plays it.
void TQUENForm::GraphPaintboxMouseDown(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || Recording.ViewFrom == Recording.ViewTo)
        return;
    const QPoint pos = event->position().toPoint();
    BeginGesture(Mouse, RangeOf(Recording), pos.x(), pos.y(),
                 MouseModeAt(Recording, pos.x(), pos.y(), A_Edge->isChecked()));
}

void TQUENForm::GraphPaintboxMouseMove(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    GraphMouseMoveAt(pos.x(), pos.y(), true);
}

void TQUENForm::GraphMouseMoveAt(int x, int y, bool hasSender)
{
    if (!(Recording.ViewFrom < Recording.ViewTo))
        return;
    MouseMoveTimer->start();
    const ViewRange view = RangeOf(Recording);
    const int width = GraphPaintbox->width();
    // A click on a comment label opens the comment of its own sample, not the one under the mouse.
    if (Mouse.MouseMode != MouseOnComment)
        CursorIndex = SampleAtX(view, x, width);
    if (Mouse.MouseMode == MouseNone || !AdvanceGesture(Mouse, x, y, hasSender))
        return;

    switch (Mouse.MouseMode)
    {
    case MousePan:
    {
        GraphPaintbox->setCursor(Qt::PointingHandCursor);
        const ViewRange v = PanTo(view, LastIndex(Recording), Mouse.DragCentre,
                                  Mouse.GesturePoints.front().x(), x, width);
        SetViewRange(v.From, v.To);
        break;
    }
    case MouseThreshold:
    {
        if (SelectedChannel < 0 || SelectedChannel >= Recording.ChannelCount())
            return;
        // With strips, the value under the mouse in the strip of the scale.
        const std::optional<double> threshold =
            ScalePlot.isNull()
                ? ThresholdAtY(y, Recording.ChannelCount(), GraphPaintbox->height(), YTop, YBottom)
                : ThresholdInPlot(y, ScalePlot.top(), ScalePlot.height(), YTop, YBottom);
        if (threshold)
        {
            TKanal& k = Recording.Channel(SelectedChannel);
            k.Params.EdgeCriterion = AbsThreshold;
            k.Params.EdgeThreshold = *threshold;
            Recording.Modified = true;
        }
        // The line shows where the threshold goes until the deferred drawing catches up.
        if (!GraphPaintbox->Bitmap.isNull())
        {
            QPainter p(&GraphPaintbox->Bitmap);
            p.setPen(Qt::black);
            p.drawLine(0, y, GraphPaintbox->Bitmap.width(), y);
        }
        GraphPaintbox->update();
        GraphPaintbox->setCursor(Qt::SplitHCursor);
        RepaintGraph();
        break;
    }
    case MouseCircleZoom:
    {
        GraphPaintbox->setCursor(Qt::SizeAllCursor);
        const CircleZoomStep step = CircleZoomAt(Mouse, view, x, y, width);
        const ViewRange v = RelZoomHere(view, LastIndex(Recording), step.Centre, step.Factor);
        SetViewRange(v.From, v.To);
        break;
    }
    default:
        break;
    }
    RecordGesturePoint(Mouse, x, y);
}

void TQUENForm::GraphPaintboxMouseUp(QMouseEvent* event)
{
    // Only the left button drags; the right one opens the context menu and must not replay the
    // gesture of the last drag.
    if (event->button() != Qt::LeftButton || !(Recording.ViewFrom < Recording.ViewTo))
        return;
    const QPoint pos = event->position().toPoint();
    GraphMouseMoveAt(pos.x(), pos.y(), false);
    if (Mouse.MouseMode == MouseOnComment)
    {
        const int i = CommentAt(Recording, pos.x(), pos.y());
        if (i >= 0)
        {
            CursorIndex = Recording.Comments[static_cast<size_t>(i)].SampleIndex;
            A_Comment->trigger();
        }
    }
    if (Mouse.MouseMode == MouseOnAudio)
    {
        const int i = AudioCommentAt(Recording, pos.x(), pos.y());
        if (i >= 0)
            PlayAudioComment(*Recording.AudioComments[static_cast<size_t>(i)]);
    }
    if (IsCommentGesture(Mouse.Gesture))
        A_Comment->trigger();
    EndGesture(Mouse);
    GraphPaintbox->unsetCursor();
}

void TQUENForm::PlayAudioComment(const TWaveFile& wave)
{
    // The viewer does not wait for the player, but a click that plays nothing is told why.
    switch (Play(wave))
    {
    case PlayOutcome::Played:
        break;
    case PlayOutcome::Refused:
        Dialogs().message(
            this, windowTitle(),
            Q(Txt(kTextNoteGone)).replace(QLatin1String("%0"), Q(FileNameOnly(wave.WaveFileName))));
        break;
    case PlayOutcome::NoPlayer:
        Dialogs().message(this, windowTitle(), Q(Txt(kTextNoPlayer)));
        break;
    }
}

void TQUENForm::MouseMoveTimerTimer()
{
    MouseMoveTimer->stop();
    StatusBox->update();
    if (CursorIndex >= 0 && CursorIndex < Recording.SampleCount())
    {
        const double t = Recording.Times[static_cast<size_t>(CursorIndex)];
        const auto tenths = static_cast<int64_t>(std::nearbyint(t * 864000.0)) % 10;
        StatusPanels[0]->setText(DateTimeText(t) + QLatin1Char(',') + QString::number(tenths));
    }
    GraphPaintbox->setToolTip(Q(Txt(73)));
}

// A new size needs a new drawing.
void TQUENForm::GraphPaintboxResize() { RepaintGraph(); }

} // namespace vurodor
