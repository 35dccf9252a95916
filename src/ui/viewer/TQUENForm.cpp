// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/viewer/TQUENForm.h"

#include "core/Formats.h"
#include "core/Statistics.h"
#include "render/StatsPanel.h"
#include "render/graph/PaintGraph.h"
#include "text/Texte.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/IdleDrawing.h"
#include "ui/common/LocaleDateTime.h"
#include "ui/viewer/ChannelTreeModel.h"
#include "ui/viewer/TChannelTree.h"
#include "ui/viewer/TNeuPaintbox.h"
#include "ui/viewer/TPaintBox.h"
#include "ui/viewer/TWerttabF.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace vurodor
{

TQUENForm::TQUENForm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("QUENForm"));
    setWindowTitle(QStringLiteral("DEVava"));
    // The window is sized before FormCreate, so the splitter sizes set there are computed from
    // this width.
    resize(1432, 797);
    FormCreate();
}

TQUENForm::~TQUENForm()
{
    delete PeriodsForm.data(); // before the viewer it shades is taken down
    FormDestroy();
}

void TQUENForm::FormCreate()
{
    CreateControls();
    CreateActions();
    CreateMenus();
    SetCaptions();
    CreateExportActions();
    CreateCompareAction();
    CreatePeriodsAction();
    CreateViewChoiceActions();

    // Both file dialogs start in the process's working directory.
    OpenDialogInitialDir = QDir::currentPath();
    SaveDialogInitialDir = QDir::currentPath();

    // -1 means that no channel is selected and no manual top is set.
    SelectedChannel = -1;
    ManualTop = -1;
    Recording.ViewFrom = 0;
    // With ViewTo below ViewFrom the view is empty, and RepaintGraph_ draws a cross instead of a
    // graph until a recording sets a range.
    Recording.ViewTo = -1;
    // The initial channel colours are derived from a random number, so they differ from run to
    // run.
    ChannelColors = InitialChannelColors(QRandomGenerator::global()->generate());
    // No channel is shown until a recording makes one visible.
    ChannelVisible.fill(false);
    Recording.Comments.clear();
    Recording.AudioComments.clear();
    Recording.UnplayableAudioComments.clear();
    Recording.Modified = false;
    Recording.Title.clear();
    ValueTableForm = nullptr;
}

void TQUENForm::CreateControls()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(central);

    Panel1 = new QWidget(central);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    GroupBox1 = new QGroupBox(Panel1);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    ChannelTree = new TChannelTree(GroupBox1);
    // The custom policy makes right-clicks raise customContextMenuRequested, which the code below
    // answers with PopupMenu2.
    ChannelTree->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* groupLayout = new QVBoxLayout(GroupBox1);
    groupLayout->setContentsMargins(2, 2, 2, 2);
    groupLayout->addWidget(ChannelTree);
    auto* panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(GroupBox1);

    RightPanel = new QWidget(central);
    RightPanel->setObjectName(QStringLiteral("RightPanel"));
    GraphPaintbox = new TNeuPaintbox(RightPanel);
    GraphPaintbox->setContextMenuPolicy(Qt::CustomContextMenu);
    GraphScrollbar = new QScrollBar(Qt::Horizontal, RightPanel);
    GraphScrollbar->setObjectName(QStringLiteral("GraphScrollbar"));
    GraphScrollbar->setFixedHeight(15);
    GraphScrollbar->setPageStep(30);
    // Without focus, the scroll bar never takes the arrow keys, so they reach keyPressEvent and
    // scroll or zoom through the actions.
    GraphScrollbar->setFocusPolicy(Qt::NoFocus);
    auto* rightLayout = new QVBoxLayout(RightPanel);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    rightLayout->addWidget(GraphPaintbox, 1);
    rightLayout->addWidget(GraphScrollbar);

    Splitter = new QSplitter(Qt::Horizontal, central);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    // Neither pane can be dragged down to nothing.
    Splitter->setChildrenCollapsible(false);
    Splitter->addWidget(Panel1);
    Splitter->addWidget(RightPanel);
    // Extra width goes to the graph side; the tree keeps its size.
    Splitter->setStretchFactor(1, 1);
    // The tree starts 250 pixels wide; at the initial width of 1432, the graph gets 1182.
    Splitter->setSizes({250, width() - 250});

    StatusBox = new TPaintBox(central);
    StatusBox->setObjectName(QStringLiteral("StatusBox"));
    StatusBox->setFixedHeight(21);
    StatusBox->OnPaint = [this](QPainter& p) { StatusBoxPaint(p); };
    // A_vonbis is read only when the click happens, so it may be created after this line, by
    // CreateActions.
    StatusBox->OnClick = [this] { A_vonbis->trigger(); };

    // Kept hidden: its panels receive the times of the view and of the cursor all the same.
    StatusBar1 = new QStatusBar(central);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // The names and widths are indexed together with StatusPanels, so both arrays need at least as
    // many entries as StatusPanels has.
    const char* panelNames[] = {"text", "von", "bis"};
    const int panelWidths[] = {200, 50, 50};
    for (size_t i = 0; i < StatusPanels.size(); ++i)
    {
        StatusPanels[i] = new QLabel(StatusBar1);
        StatusPanels[i]->setObjectName(QLatin1String(panelNames[i]));
        StatusPanels[i]->setFixedWidth(panelWidths[i]);
        if (i > 0)
            StatusPanels[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        StatusBar1->addWidget(StatusPanels[i]);
    }
    StatusBar1->hide();
    // eventFilter splits the width between the time panels on resize, and turns a click on the bar
    // into A_vonbis.
    StatusBar1->installEventFilter(this);

    MessagePanel = new QFrame(central);
    MessagePanel->setObjectName(QStringLiteral("MessagePanel"));
    MessagePanel->setFrameShape(QFrame::StyledPanel);
    MessagePanel->setAutoFillBackground(true);
    // The notice takes the tooltip colours of the current style.
    QPalette notice = MessagePanel->palette();
    notice.setColor(QPalette::Window, notice.color(QPalette::ToolTipBase));
    notice.setColor(QPalette::WindowText, notice.color(QPalette::ToolTipText));
    MessagePanel->setPalette(notice);
    MessageLine = new QLabel(MessagePanel);
    MessageLine->setObjectName(QStringLiteral("MessageLine"));
    MessageLine->setWordWrap(true);
    // As plain text, a message holding characters such as '<' is shown as written and not read as
    // markup.
    MessageLine->setTextFormat(Qt::PlainText);
    MessageLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* dismiss = new QToolButton(MessagePanel);
    dismiss->setObjectName(QStringLiteral("MessageLineClose"));
    dismiss->setAutoRaise(true);
    dismiss->setFocusPolicy(Qt::NoFocus);
    dismiss->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    // Dismissing only hides the panel; the next ShowMessageLine with non-empty text shows it
    // again.
    connect(dismiss, &QToolButton::clicked, MessagePanel, &QWidget::hide);
    auto* messageLayout = new QHBoxLayout(MessagePanel);
    messageLayout->setContentsMargins(6, 2, 2, 2);
    messageLayout->addWidget(MessageLine, 1);
    messageLayout->addWidget(dismiss, 0, Qt::AlignTop);
    MessagePanel->hide();

    auto* clientLayout = new QVBoxLayout(central);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);
    clientLayout->addWidget(Splitter, 1);
    clientLayout->addWidget(MessagePanel);
    clientLayout->addWidget(StatusBox);
    clientLayout->addWidget(StatusBar1);

    IdleTimer1 = new QTimer(this);
    IdleTimer1->setObjectName(QStringLiteral("IdleTimer1"));
    // A single-shot timer restarted by each call makes a burst of requests within 100 ms end in
    // one drawing, 100 ms after the last request.
    IdleTimer1->setSingleShot(true);
    IdleTimer1->setInterval(100);
    connect(IdleTimer1, &QTimer::timeout, this, &TQUENForm::IdleTimer1Timer);
    MouseMoveTimer = new QTimer(this);
    MouseMoveTimer->setObjectName(QStringLiteral("MouseMoveTimer"));
    MouseMoveTimer->setSingleShot(true);
    // Mouse moves are coalesced in the same way, 100 ms after the last one.
    MouseMoveTimer->setInterval(100);
    connect(MouseMoveTimer, &QTimer::timeout, this, &TQUENForm::MouseMoveTimerTimer);

    // Channel tree events.
    ChannelTree->OnDrawItem = [this](QPainter& p, const QRect& row, QTreeWidgetItem* node,
                                     int level) { ChannelTreeCustomDrawItem(p, row, node, level); };
    connect(ChannelTree, &QTreeWidget::itemExpanded, this, &TQUENForm::ChannelTreeExpanded);
    connect(ChannelTree, &QTreeWidget::itemCollapsed, this, &TQUENForm::ChannelTreeCollapsed);
    connect(ChannelTree, &QTreeWidget::itemSelectionChanged, this,
            &TQUENForm::ChannelTreeSelectionChanged);
    connect(ChannelTree, &QTreeWidget::currentItemChanged, this, [this] { ChannelTreeChange(); });
    connect(ChannelTree, &QTreeWidget::itemClicked, this, [this] { ChannelTreeClick(); });
    connect(ChannelTree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos)
            {
                // The menu is prepared for the current state before it opens.
                PopupMenu2Popup();
                PopupMenu2->popup(ChannelTree->viewport()->mapToGlobal(pos));
            });

    // Graph events.
    GraphPaintbox->OnMouseDown = [this](QMouseEvent* e) { GraphPaintboxMouseDown(e); };
    GraphPaintbox->OnMouseMove = [this](QMouseEvent* e) { GraphPaintboxMouseMove(e); };
    GraphPaintbox->OnMouseUp = [this](QMouseEvent* e) { GraphPaintboxMouseUp(e); };
    GraphPaintbox->OnMouseWheel = [this](QWheelEvent* e) { GraphPaintboxMouseWheel(e); };
    GraphPaintbox->OnResize = [this] { GraphPaintboxResize(); };
    connect(GraphPaintbox, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos)
            {
                PopupMenuPPopup();
                PopupMenuP->popup(GraphPaintbox->mapToGlobal(pos));
            });
    // actionTriggered carries the kind of scroll, such as a step or a page, rather than only the
    // new position.
    connect(GraphScrollbar, &QScrollBar::actionTriggered, this,
            [this](int action) { GraphScrollbarScroll(action); });
}

// ---------------------------------------------------------------------------------------------
// Window

void TQUENForm::SetWindowCaption() { setWindowTitle(Q(WindowCaptionText(Recording))); }

void TQUENForm::ShowMessageLine(const QString& text)
{
    MessageLine->setText(text);
    // Empty text hides the panel, so an empty string clears a message.
    MessagePanel->setVisible(!text.isEmpty());
}

int32_t TQUENForm::IndexOfTime(int32_t lo, int32_t hi, double t) const
{
    // Finds the sample index for time t in Recording.Times, searching only between lo and hi.
    return vurodor::IndexOfTime(Recording.Times, lo, hi, t);
}

void TQUENForm::keyPressEvent(QKeyEvent* event)
{
    FormKeyDown(event);
    // The base handler still gets the key after the arrows have been mapped to actions.
    QMainWindow::keyPressEvent(event);
}

void TQUENForm::FormKeyDown(QKeyEvent* event)
{
    switch (event->key())
    {
    case Qt::Key_Left:
        A_Left->trigger();
        break;
    case Qt::Key_Right:
        A_Right->trigger();
        break;
    case Qt::Key_Up:
        A_Zoom_p->trigger();
        break;
    case Qt::Key_Down:
        A_Zoom_m->trigger();
        break;
    default:
        break;
    }
}

bool TQUENForm::eventFilter(QObject* watched, QEvent* event)
{
    // The status bar's time panels share what the text panel leaves.
    if (watched == StatusBar1 && event->type() == QEvent::Resize)
    {
        // The text panel keeps 200 pixels and the two time panels share the rest; for example, a
        // bar 500 wide gives each one 150, and a bar narrower than 200 gives 0 rather than a
        // negative width.
        const int w = std::max(0, (StatusBar1->width() - 200) / 2);
        StatusPanels[1]->setFixedWidth(w);
        StatusPanels[2]->setFixedWidth(w);
    }
    // A click on the bar acts like a click on the status box.
    if (watched == StatusBar1 && event->type() == QEvent::MouseButtonRelease)
        A_vonbis->trigger();
    return QMainWindow::eventFilter(watched, event);
}

void TQUENForm::closeEvent(QCloseEvent* event)
{
    // The window closes only when FormCloseQuery allows it; otherwise the close is refused and the
    // window stays open.
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

// ---------------------------------------------------------------------------------------------
// Repaint cycle

void TQUENForm::RepaintGraph()
{
    // This only schedules the drawing; RepaintGraph_ runs when IdleTimer1 fires.
    IdleTimer1->start();
    RecordingChangedForCompare(false);
}

void TQUENForm::IdleTimer1Timer()
{
    RunIdleDrawing(this, *IdleTimer1, [this] { RepaintGraph_(); });
}

void TQUENForm::RepaintGraph_()
{
    UpdateScrollbar();
    // The bitmap has as many pixels as the screen shows: on a high-density screen lines and text
    // are drawn at its resolution instead of being blown up.
    const QSize size = GraphPaintbox->size().expandedTo(QSize(1, 1));
    const qreal ratio = GraphPaintbox->devicePixelRatioF();
    QImage& bitmap = GraphPaintbox->Bitmap;
    // The bitmap is rebuilt only when its logical size or its pixel ratio changes; otherwise it is
    // reused and cleared.
    if (bitmap.deviceIndependentSize().toSize() != size || bitmap.devicePixelRatio() != ratio)
        bitmap = NewGraphBitmap(size, ratio);
    bitmap.fill(Qt::white);
    const int w = size.width();
    const int h = size.height();
    {
        QPainter p(&bitmap);
        p.setFont(GraphPaintbox->font());
        if (Recording.ViewFrom < Recording.ViewTo)
        {
            // The statistics are computed for the graph's current width before the graph is drawn.
            makestats(A_Edge->isChecked(), GraphPaintbox->width());
            PaintGraph(p, QRect(0, 0, w, h), true);
            // The channel tree redraws its rows together with the graph.
            ChannelTree->viewport()->update();
            const auto stamp = [this](int32_t i)
            {
                // An index outside the recording gets an empty time instead of being read from
                // Times.
                return i >= 0 && i < Recording.SampleCount()
                           ? DateTimeText(Recording.Times[static_cast<size_t>(i)])
                           : QString();
            };
            StatusPanels[1]->setText(stamp(Recording.ViewFrom));
            StatusPanels[2]->setText(stamp(Recording.ViewTo));
            // qobject_cast gives null when there is no value table, or when ValueTableForm holds
            // another kind of form; an open table is recomputed for the new view.
            if (auto* table = qobject_cast<TWerttabF*>(ValueTableForm.data()))
                table->ComputeTable();
        }
        else
        {
            p.setPen(Qt::black);
            p.drawLine(0, 0, w, h);
            p.drawLine(w, 0, 0, h);
        }
    }
    // The painter has gone out of scope by now, so the bitmap is complete when the box shows it.
    GraphPaintbox->update();
    StatusBox->update();
}

void TQUENForm::PaintGraph(QPainter& p, const QRect& rect, bool OnScreen)
{
    const GraphResult result = vurodor::PaintGraph(p, rect, GraphInputOf(OnScreen));
    if (result.Drawn)
    {
        // YTop and YBottom change only when something was drawn.
        YTop = result.YTop;
        YBottom = result.YBottom;
        // Only on-screen drawing sets ScalePlot, and a graph without strips leaves it as an empty
        // rectangle.
        if (OnScreen)
            ScalePlot = result.Strips.empty() ? QRect() : result.Plot;
    }
}

void TQUENForm::makestats(bool AllChannels, int Columns)
{
    vurodor::makestats(Recording, ChannelVisible, AllChannels, Columns);
}

void TQUENForm::DrawChannelStats(int channelIndex, QPainter& p, const QRect& rect)
{
    // The index is checked against kMaxChannels before ChannelVisible is read.
    const bool visible = channelIndex >= 0 && channelIndex < kMaxChannels &&
                         ChannelVisible[static_cast<size_t>(channelIndex)];
    vurodor::DrawChannelStats(p, rect, Recording, channelIndex, visible, QLocale::system());
}

// ---------------------------------------------------------------------------------------------
// Status box: the time under the mouse and a chip per visible channel with its reading.

void TQUENForm::StatusBoxPaint(QPainter& p)
{
    const QRect box = StatusBox->rect();
    const QColor face = StatusBox->palette().color(QPalette::Button);
    p.fillRect(box, face);
    p.setPen(face);
    p.drawRect(box.adjusted(0, 0, -1, -1));
    p.setBackgroundMode(Qt::TransparentMode);

    // With an empty view, or with the cursor outside the recording, only the background is drawn.
    if (!(Recording.ViewFrom < Recording.ViewTo) || CursorIndex < 0 ||
        CursorIndex >= Recording.SampleCount())
        return;
    const QFontMetrics fm(p.font());
    const int th = fm.height();
    // The text is centred vertically; for example, a box 21 high with text 15 high gives y = 3.
    const int y = (box.height() - th) / 2;
    const QString stamp = DateTimeText(Recording.Times[static_cast<size_t>(CursorIndex)]);
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(QRect(8, y, fm.horizontalAdvance(stamp) + 1, th), Qt::AlignLeft | Qt::AlignTop,
               stamp);
    int x = 8 + fm.horizontalAdvance(stamp) + 8;

    // Takes the first character of the locale's decimal point as Latin-1, for FormatReading.
    const char sep = QLocale::system().decimalPoint().at(0).toLatin1();
    // The loop stops at kMaxChannels, the size of ChannelVisible.
    for (int i = 0; i < Recording.ChannelCount() && i < kMaxChannels; ++i)
    {
        if (!ChannelVisible[static_cast<size_t>(i)])
            continue;
        const TKanal& k = Recording.Channel(i);
        // A channel with fewer samples than the cursor index is left out.
        if (CursorIndex >= k.Count())
            continue;
        const QString text =
            Q(k.DisplayName() + ": " +
              FormatReading(k.Samples[static_cast<size_t>(CursorIndex)], sep) + k.UnitText);
        const int w = fm.horizontalAdvance(text);
        const QColor c = ColorFromRef(k.Color);
        // Each chip fills the box's height and is 4 pixels wider than its text.
        const QRect chip(x, 0, w + 4, box.height());
        p.fillRect(chip, c);
        p.setPen(c);
        p.drawRect(chip.adjusted(0, 0, -1, -1));
        // A black copy one pixel lower and to the right lies under the white text, so the text
        // stays readable on a light channel colour.
        p.setPen(Qt::black);
        p.drawText(QRect(x + 3, y + 1, w + 1, th), Qt::AlignLeft | Qt::AlignTop, text);
        p.setPen(Qt::white);
        p.drawText(QRect(x + 2, y, w + 1, th), Qt::AlignLeft | Qt::AlignTop, text);
        // The next chip starts 2 pixels after this one.
        x = chip.left() + chip.width() + 2;
    }
}

} // namespace vurodor
