// Zoom and scroll: the range arithmetic lives in the navigation module; the window applies its
// results and asks for a repaint only when the range really changed. The mouse gestures of the
// graph (press, move, release) and the cursor readout timer are plugged in here as well.
#include "render/navigation/ViewRange.h"
#include "ui/viewer/TNeuPaintbox.h"
#include "ui/viewer/TPaintBox.h"
#include "ui/viewer/TQUENForm.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QWheelEvent>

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
    // The thumb covers the viewed range; a click beside it moves by one page.
    const QSignalBlocker block(GraphScrollbar);
    GraphScrollbar->setRange(s.Minimum, std::max(s.Minimum, s.Maximum - s.PageSize));
    GraphScrollbar->setPageStep(std::max(1, s.PageSize));
    GraphScrollbar->setValue(s.Position);
    StatusBox->update();
}

void TQUENForm::GraphScrollbarScroll()
{
    const ViewRange v =
        ScrollbarScrolled(RangeOf(Recording), LastIndex(Recording),
                          GraphScrollbar->sliderPosition(), GraphScrollbar->pageStep());
    SetViewRange(v.From, v.To);
}

void TQUENForm::GraphPaintboxMouseWheel(QWheelEvent* event)
{
    if (!(Recording.ViewFrom < Recording.ViewTo))
        return;
    const ViewRange v = WheelZoom(RangeOf(Recording), LastIndex(Recording), event->angleDelta().y(),
                                  static_cast<int>(event->position().x()), GraphPaintbox->width());
    SetViewRange(v.From, v.To);
}

// Mouse gestures of the graph (pan, circle zoom, threshold drag, comment gesture) and the cursor
// readout: plugged in with the gesture handling.
void TQUENForm::GraphPaintboxMouseDown(QMouseEvent*) {}
void TQUENForm::GraphPaintboxMouseMove(QMouseEvent*) {}
void TQUENForm::GraphPaintboxMouseUp(QMouseEvent*) {}
void TQUENForm::MouseMoveTimerTimer() { MouseMoveTimer->stop(); }

// A new size needs a new drawing.
void TQUENForm::GraphPaintboxResize() { RepaintGraph(); }

} // namespace vurodor
