// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/compare/TCompareForm.h"

#include "analysis/compare/ChannelPairing.h"
#include "render/compare/CompareTexts.h"
#include "render/compare/FigureTexts.h"
#include "render/export/PictureExport.h"
#include "render/graph/PaintGraph.h"
#include "render/report/ComparisonReport.h"
#include "render/report/ReportTexts.h"
#include "text/ClientReportTexts.h"
#include "text/Texte.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/DialogSeam.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/IdleDrawing.h"
#include "ui/common/LocaleDateTime.h"
#include "ui/common/ViewSettings.h"
#include "ui/compare/TComparePairsForm.h"
#include "ui/viewer/ReportSettings.h"
#include "ui/viewer/TNeuPaintbox.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <string>

namespace vurodor
{

namespace
{

// Every text the window shows goes through this: the id is looked up with Txt and converted to a
// QString with Q.
QString T(int id) { return Q(Txt(id)); }

// Text ids handed to T for the view menu's title, its zoom entries and its show-all entry.
constexpr int kTextView = 25;
constexpr int kTextZoom = 29;
constexpr int kTextAll = 37;
// A key of its own, so the unit-strips choice made in this window is kept apart from the one made
// in the viewer.
const QString kUnitStripsKey = QStringLiteral("Comparison/UnitStrips");

// The size the window opens at: its design size where the screen has room, else what the screen
// has, so that the buttons are never off a small laptop's screen.
QSize OpeningSize(const QWidget& w)
{
    // Design size. Example: a screen with an available area of 1366×728 gives min(1180, 1326) ×
    // min(860, 668) = 1180×668. The 40×60 is kept free of the available area.
    QSize size(1180, 860);
    if (const QScreen* screen = w.screen())
        size = size.boundedTo(screen->availableGeometry().size() - QSize(40, 60));
    // The layout's minimum size hint wins over the screen bound, so the controls are never
    // squeezed below what they need.
    return size.expandedTo(w.minimumSizeHint());
}

// The order of the figure table's columns. ColumnCount must stay last, because it is the column
// count given to the QTableWidget.
enum Column
{
    ColumnChannel,
    ColumnFigure,
    ColumnA,
    ColumnB,
    ColumnChange,
    ColumnPerCent,
    ColumnCount
};

// The first and last time stamp of a range and its sample count, as the view line shows them.
QString RangeText(const TAufzeichnung& rec, SampleRange r)
{
    // Without samples, From and To would not index Times, so only a dash is shown.
    if (r.Empty())
        return QStringLiteral("—");
    // To is the index of the last sample, not one past it, as the whole-recording range built in
    // Header shows.
    return DateTimeText(rec.Times[size_t(r.From)]) + QStringLiteral(" – ") +
           DateTimeText(rec.Times[size_t(r.To)]) + QStringLiteral(" (") +
           QString::number(r.Count()) + ' ' + T(kTextSamplesLabel) + ')';
}

// One rich-text line per recording: its role in bold, its label, then the bare file name and its
// whole span in grey. Each part is HTML-escaped because a QLabel reads this as markup.
QString Header(int textId, const TAufzeichnung& rec)
{
    // Indices 0 through the last sample, so the header shows the whole recording whatever the view
    // is.
    const SampleRange all{0, rec.SampleCount() - 1};
    return QStringLiteral("<b>%1:</b> %2 &nbsp; <span style='color:#555'>%3 &nbsp; %4</span>")
        .arg(T(textId).toHtmlEscaped(), RecordingLabel(rec).toHtmlEscaped(),
             QFileInfo(Q(rec.FileName)).fileName().toHtmlEscaped(),
             RangeText(rec, all).toHtmlEscaped());
}

} // namespace

// A is only referenced and can change under the window (see FollowRecording), while B is owned
// here. cachesB_ is sized from B after the move, which needs B to be declared before cachesB_ in
// the class.
TCompareForm::TCompareForm(TAufzeichnung& a, std::unique_ptr<TAufzeichnung> b,
                           const std::vector<ChannelPair>& pairs, const std::vector<bool>& shownA,
                           QWidget* parent)
    : QDialog(parent), A(a), B(std::move(b)), cachesA_(size_t(a.ChannelCount())),
      cachesB_(size_t(B->ChannelCount()))
{
    setObjectName(QStringLiteral("TCompareForm"));
    setWindowTitle(T(kTextComparison));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    // The controls must exist before FillHeaders, ShowUnpaired and SetAlignment write into them.
    CreateControls();
    FillHeaders();
    // Pairs and PairShown are parallel: entry i of PairShown says whether pair i is drawn. Every
    // change to one keeps both the same length.
    Pairs = pairs;
    PairShown.assign(Pairs.size(), false);
    bool any = false;
    for (size_t i = 0; i < Pairs.size(); ++i)
    {
        // shownA is indexed by A's channel numbers. Example: shownA = {true, false} with pairs
        // whose A channels are 1 and 5 gives false for both, because 5 lies outside the vector and
        // counts as hidden.
        const size_t ia = size_t(Pairs[i].A);
        PairShown[i] = ia < shownA.size() && shownA[ia];
        any = any || PairShown[i];
    }
    // A comparison shows something from the start, even of channels hidden in the viewer.
    if (!any && !PairShown.empty())
        PairShown.front() = true;
    // This reads Pairs, so it comes after they are set.
    ShowUnpaired();
    // A snapshot of A that FollowRecording compares against, to tell what changed in the recording
    // since.
    shapeA_ = ShapeOf(A);
    // This computes the offsets, spans, axis and first view, and schedules the first drawing.
    SetAlignment(Align);
    // Resized last, so that minimumSizeHint reflects the finished layout.
    resize(OpeningSize(*this));
}

TCompareForm::~TCompareForm() = default;

// Builds the whole window from top to bottom: the menu, the two headers, the alignment row, the
// notes, a splitter with the graph above the table, and the buttons. After that it wires every
// signal.
void TCompareForm::CreateControls()
{
    auto* layout = new QVBoxLayout(this);
    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    layout->setMenuBar(MenuBar);
    QMenu* view = MenuBar->addMenu(T(kTextView));
    view->setObjectName(QStringLiteral("M_Ansicht"));
    A_UnitStrips = view->addAction(T(kTextUnitStrips));
    A_UnitStrips->setObjectName(QStringLiteral("A_UnitStrips"));
    A_UnitStrips->setCheckable(true);
    // The saved choice is restored before the toggled connection exists, so restoring it neither
    // writes it back nor repaints.
    A_UnitStrips->setChecked(LoadViewChoice(kUnitStripsKey, false));
    connect(A_UnitStrips, &QAction::toggled, this,
            [this](bool on)
            {
                // Saved at once on each toggle, so the choice survives even if the program ends
                // without closing the window.
                SaveViewChoice(kUnitStripsKey, on);
                RepaintGraph();
            });
    view->addSeparator();
    // The viewer's keys: PageUp and "+" zoom in, PageDown and "-" out, A shows everything.
    A_Viewall = view->addAction(T(kTextAll) + QStringLiteral("..."));
    A_Viewall->setObjectName(QStringLiteral("A_Viewall"));
    A_Viewall->setShortcut(QKeySequence(Qt::Key_A));
    A_Zoom_m = view->addAction(T(kTextZoom) + QStringLiteral(" -"));
    A_Zoom_m->setObjectName(QStringLiteral("A_Zoom_m"));
    A_Zoom_m->setShortcuts({QKeySequence(Qt::Key_PageDown), QKeySequence(Qt::Key_Minus)});
    A_Zoom_p = view->addAction(T(kTextZoom) + QStringLiteral(" +"));
    A_Zoom_p->setObjectName(QStringLiteral("A_Zoom_p"));
    A_Zoom_p->setShortcuts({QKeySequence(Qt::Key_PageUp), QKeySequence(Qt::Key_Plus)});
    // The actions are also added to the dialog itself, so their shortcuts belong to this window.
    for (QAction* a : {A_Viewall, A_Zoom_m, A_Zoom_p})
        addAction(a);
    connect(A_Viewall, &QAction::triggered, this, &TCompareForm::ShowWholeRecordings);
    connect(A_Zoom_m, &QAction::triggered, this, &TCompareForm::ZoomOut);
    connect(A_Zoom_p, &QAction::triggered, this, &TCompareForm::ZoomIn);

    HeaderA = new QLabel(this);
    HeaderA->setObjectName(QStringLiteral("HeaderA"));
    HeaderB = new QLabel(this);
    HeaderB->setObjectName(QStringLiteral("HeaderB"));
    layout->addWidget(HeaderA);
    layout->addWidget(HeaderB);

    auto* alignRow = new QHBoxLayout;
    alignRow->addWidget(new QLabel(T(kTextAlignment) + ':', this));
    AlignCombo = new QComboBox(this);
    AlignCombo->setObjectName(QStringLiteral("AlignCombo"));
    // The item order must match AlignMode's values. SetAlignment sets the index by casting the
    // mode to an int, and AlignComboChange casts the index back.
    AlignCombo->addItems({T(kTextAlignClock), T(kTextAlignStart), T(kTextAlignShift)});
    ShiftEdit = new QDoubleSpinBox(this);
    ShiftEdit->setObjectName(QStringLiteral("ShiftEdit"));
    // A shift of up to ±1e9 seconds, in tenths. The box is enabled only in shift mode (see
    // SetAlignment).
    ShiftEdit->setRange(-1e9, 1e9);
    ShiftEdit->setDecimals(1);
    ShiftEdit->setSuffix(QStringLiteral(" s"));
    ShiftEdit->setEnabled(false);
    PairButton = new QPushButton(T(kTextPairChannels) + QStringLiteral("..."), this);
    PairButton->setObjectName(QStringLiteral("PairButton"));
    alignRow->addWidget(AlignCombo);
    alignRow->addWidget(ShiftEdit);
    alignRow->addStretch(1);
    alignRow->addWidget(PairButton);
    layout->addLayout(alignRow);

    // Shown only while the two recordings have no common span, which SetAlignment decides.
    NoteLabel = new QLabel(T(kTextNoCommonSpan), this);
    NoteLabel->setObjectName(QStringLiteral("NoteLabel"));
    NoteLabel->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold"));
    NoteLabel->hide();
    layout->addWidget(NoteLabel);
    UnpairedLabel = new QLabel(this);
    UnpairedLabel->setObjectName(QStringLiteral("UnpairedLabel"));
    UnpairedLabel->setWordWrap(true);
    UnpairedLabel->hide();
    layout->addWidget(UnpairedLabel);

    auto* graphPanel = new QWidget(this);
    GraphPaintbox = new TNeuPaintbox(graphPanel);
    GraphPaintbox->setMinimumHeight(160);
    // The graph takes focus only from a click, so the wheel over it does not move focus there.
    GraphPaintbox->setFocusPolicy(Qt::ClickFocus);
    GraphScrollbar = new QScrollBar(Qt::Horizontal, graphPanel);
    GraphScrollbar->setObjectName(QStringLiteral("GraphScrollbar"));
    GraphScrollbar->setFixedHeight(15);
    // The scroll bar never takes focus, so the arrow and zoom keys stay with the window.
    GraphScrollbar->setFocusPolicy(Qt::NoFocus);
    auto* graphLayout = new QVBoxLayout(graphPanel);
    graphLayout->setContentsMargins(0, 0, 0, 0);
    graphLayout->setSpacing(0);
    graphLayout->addWidget(GraphPaintbox, 1);
    graphLayout->addWidget(GraphScrollbar);

    auto* tablePanel = new QWidget(this);
    ViewLabel = new QLabel(tablePanel);
    ViewLabel->setObjectName(QStringLiteral("ViewLabel"));
    ViewLabel->setWordWrap(true);
    Table = new QTableWidget(0, ColumnCount, tablePanel);
    Table->setObjectName(QStringLiteral("Table"));
    Table->setHorizontalHeaderLabels({T(kTextChannelLabel), T(kTextFigure), T(kTextBefore),
                                      T(kTextAfter), T(kTextChange), T(kTextChangePerCent)});
    Table->verticalHeader()->hide();
    // Cells are never edited as text. The only change a user makes is ticking a pair's check box,
    // which arrives through cellChanged.
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The channel column is fixed because FillTable sets its width from every pair's label. The
    // other columns share the rest.
    Table->horizontalHeader()->setSectionResizeMode(ColumnChannel, QHeaderView::Fixed);
    // Rows are one line of text high, plus 4 px.
    Table->verticalHeader()->setDefaultSectionSize(Table->fontMetrics().height() + 4);
    auto* tableLayout = new QVBoxLayout(tablePanel);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->addWidget(ViewLabel);
    tableLayout->addWidget(Table, 1);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("Splitter"));
    // Neither panel can be collapsed away; extra height goes 3:2 to graph and table.
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(graphPanel);
    splitter->addWidget(tablePanel);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    layout->addWidget(splitter, 1);

    auto* buttons = new QHBoxLayout;
    CommonButton = new QPushButton(T(kTextCommonSpan), this);
    CommonButton->setObjectName(QStringLiteral("CommonButton"));
    WholeButton = new QPushButton(T(kTextWholeRecordings), this);
    WholeButton->setObjectName(QStringLiteral("WholeButton"));
    CopyTableButton = new QPushButton(T(kTextCopyTable), this);
    CopyTableButton->setObjectName(QStringLiteral("CopyTableButton"));
    CopyGraphButton = new QPushButton(T(kTextCopyGraph), this);
    CopyGraphButton->setObjectName(QStringLiteral("CopyGraphButton"));
    ExportButton = new QPushButton(T(kTextExportGraphLabel) + QStringLiteral("..."), this);
    ExportButton->setObjectName(QStringLiteral("ExportButton"));
    ReportButton = new QPushButton(T(kTextReportButton) + QStringLiteral("..."), this);
    ReportButton->setObjectName(QStringLiteral("ReportButton"));
    CloseButton = new QPushButton(QStringLiteral("&Ok"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    // With auto-default off, pressing Enter does not click whichever button last had focus.
    for (QPushButton* b : {CommonButton, WholeButton, CopyTableButton, CopyGraphButton,
                           ExportButton, ReportButton, CloseButton})
        b->setAutoDefault(false);
    buttons->addWidget(CommonButton);
    buttons->addWidget(WholeButton);
    buttons->addStretch(1);
    buttons->addWidget(CopyTableButton);
    buttons->addWidget(CopyGraphButton);
    buttons->addWidget(ExportButton);
    buttons->addWidget(ReportButton);
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);

    // RepaintGraph only restarts this single-shot timer. Several changes within 100 ms therefore
    // give one drawing, 100 ms after the last of them.
    IdleTimer = new QTimer(this);
    IdleTimer->setSingleShot(true);
    IdleTimer->setInterval(100);
    connect(IdleTimer, &QTimer::timeout, this, &TCompareForm::IdleTimerTimer);

    // Both controls lead to AlignComboChange. SetAlignment blocks their signals while it writes
    // values back, so this does not loop.
    connect(AlignCombo, &QComboBox::currentIndexChanged, this, [this] { AlignComboChange(); });
    connect(ShiftEdit, &QDoubleSpinBox::valueChanged, this, [this] { AlignComboChange(); });
    connect(PairButton, &QPushButton::clicked, this, &TCompareForm::PairButtonClick);
    connect(CommonButton, &QPushButton::clicked, this, &TCompareForm::ShowCommonSpan);
    connect(WholeButton, &QPushButton::clicked, this, &TCompareForm::ShowWholeRecordings);
    connect(CopyTableButton, &QPushButton::clicked, this, &TCompareForm::CopyTableClick);
    connect(CopyGraphButton, &QPushButton::clicked, this, &TCompareForm::CopyGraphClick);
    connect(ExportButton, &QPushButton::clicked, this, &TCompareForm::ExportGraphClick);
    connect(ReportButton, &QPushButton::clicked, this, &TCompareForm::ReportClick);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    // FillTable blocks the table's signals while it writes items, so only a user's tick reaches
    // TableItemChanged.
    connect(Table, &QTableWidget::cellChanged, this,
            [this](int row, int column) { TableItemChanged(row, column); });
    connect(Table, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int)
            {
                // Moving the current row to another pair's row selects that pair in the graph.
                // Rows of the same pair, or rows that are not in pairOfRow_, change nothing.
                if (row < 0 || row >= int(pairOfRow_.size()) ||
                    pairOfRow_[size_t(row)] == SelectedPair)
                    return;
                SelectedPair = pairOfRow_[size_t(row)];
                RepaintGraph();
            });

    // The paint box passes its mouse and resize events here. A resize repaints, because the bitmap
    // and the column count follow the box's size.
    GraphPaintbox->OnMouseDown = [this](QMouseEvent* e) { GraphPaintboxMouseDown(e); };
    GraphPaintbox->OnMouseMove = [this](QMouseEvent* e) { GraphPaintboxMouseMove(e); };
    GraphPaintbox->OnMouseUp = [this](QMouseEvent* e) { GraphPaintboxMouseUp(e); };
    GraphPaintbox->OnMouseWheel = [this](QWheelEvent* e) { GraphPaintboxMouseWheel(e); };
    GraphPaintbox->OnResize = [this] { RepaintGraph(); };
    // actionTriggered rather than valueChanged: page steps are replaced in GraphScrollbarScroll,
    // and the programmatic updates in UpdateScrollbar do not come back here.
    connect(GraphScrollbar, &QScrollBar::actionTriggered, this,
            [this](int action) { GraphScrollbarScroll(action); });
}

void TCompareForm::FillHeaders()
{
    // FollowRecording calls this again when A changes.
    HeaderA->setText(Header(kTextBefore, A));
    HeaderB->setText(Header(kTextAfter, *B));
}

// ---------------------------------------------------------------------------------------------
// Alignment and pairs

void TCompareForm::SetAlignment(const Alignment& align)
{
    // The order matters: the spans and the axis are computed from the offsets of this alignment.
    Align = align;
    Offsets = AlignOffsets(A.Times, B->Times, Align);
    Common = CommonSpan(A.Times, B->Times, Offsets);
    Union = UnionSpan(A.Times, B->Times, Offsets);
    Axis = CompareAxis::Of(A.Times, B->Times, Offsets);
    // The note and the common-span button follow whether a common span exists.
    NoteLabel->setVisible(!Common);
    CommonButton->setEnabled(Common.has_value());
    {
        // Blocked while the controls are made to show Align, so that writing them does not call
        // AlignComboChange and thus SetAlignment again.
        const QSignalBlocker blockCombo(AlignCombo);
        const QSignalBlocker blockShift(ShiftEdit);
        AlignCombo->setCurrentIndex(static_cast<int>(Align.Mode));
        ShiftEdit->setEnabled(Align.Mode == AlignMode::Shift);
        // Outside shift mode the box keeps its last value, so choosing shift again brings back the
        // previous shift.
        if (Align.Mode == AlignMode::Shift)
            ShiftEdit->setValue(Align.ShiftSeconds);
    }
    // The span both cover is what the comparison is about; without one, all of both.
    View = Common ? *Common : Union.value_or(TimeSpan{});
    // Every change of alignment resets the view to the new common span, or the union, and then
    // redraws.
    RepaintGraph();
}

void TCompareForm::AlignComboChange()
{
    // The clamp keeps an index of -1 (no item) or a larger one inside the modes the combo offers.
    // For example, -1 becomes mode 0.
    const auto mode = static_cast<AlignMode>(std::clamp(AlignCombo->currentIndex(), 0, 2));
    // The shift is read from the box only in shift mode; otherwise it is 0.
    SetAlignment({mode, mode == AlignMode::Shift ? ShiftEdit->value() : 0.0});
}

// Replaces the pairs and carries over each pair's shown state. Old pairs are matched with ==, and
// pairs not found before start shown. The selection is cleared because pair indices may no longer
// mean the same pair.
void TCompareForm::SetPairs(const std::vector<ChannelPair>& pairs)
{
    std::vector<bool> shown;
    for (const ChannelPair& p : pairs)
    {
        // A pair that was on show stays so; a new one is shown.
        const auto old = std::find(Pairs.begin(), Pairs.end(), p);
        // PairShown must still be parallel to the old Pairs here, so both are replaced only after
        // the loop.
        shown.push_back(old == Pairs.end() || PairShown[size_t(old - Pairs.begin())]);
    }
    Pairs = pairs;
    PairShown = shown;
    SelectedPair = -1;
    ShowUnpaired();
    RepaintGraph();
}

void TCompareForm::ShowUnpaired()
{
    // Every pair's channel indices must lie within the channel counts, because they index these
    // vectors directly.
    std::vector<bool> usedA(size_t(A.ChannelCount()), false);
    std::vector<bool> usedB(size_t(B->ChannelCount()), false);
    for (const ChannelPair& p : Pairs)
    {
        usedA[size_t(p.A)] = true;
        usedB[size_t(p.B)] = true;
    }
    // Builds the comma list of one recording's channels that no pair uses, by display name.
    auto names = [](const TAufzeichnung& rec, const std::vector<bool>& used)
    {
        QStringList n;
        for (int i = 0; i < rec.ChannelCount(); ++i)
            if (!used[size_t(i)])
                n << Q(rec.Channel(i).DisplayName());
        return n.join(QStringLiteral(", "));
    };
    QStringList parts;
    if (const QString a = names(A, usedA); !a.isEmpty())
        parts << QStringLiteral("A: ") + a;
    if (const QString b = names(*B, usedB); !b.isEmpty())
        parts << QStringLiteral("B: ") + b;
    UnpairedLabel->setText(T(kTextUnpaired) + QStringLiteral(": ") +
                           parts.join(QStringLiteral("; ")));
    // When every channel of both recordings is paired, parts is empty and the label stays hidden.
    UnpairedLabel->setVisible(!parts.isEmpty());
}

void TCompareForm::PairButtonClick()
{
    // ChoosePairs edits a copy, and the pairs change only when it returns true.
    std::vector<ChannelPair> pairs = Pairs;
    if (ChoosePairs(this, A, *B, pairs))
        SetPairs(pairs);
}

// ---------------------------------------------------------------------------------------------
// Repaint cycle

void TCompareForm::RepaintGraph() { IdleTimer->start(); }

void TCompareForm::IdleTimerTimer()
{
    // The drawing itself is handed to RunIdleDrawing together with the timer.
    RunIdleDrawing(this, *IdleTimer, [this] { RepaintGraph_(); });
}

void TCompareForm::RepaintGraph_()
{
    // The scroll bar is set from View first, so that it matches what is drawn.
    UpdateScrollbar();
    // The figures are computed with one column per pixel of the graph's width, at least 1, over
    // the span on view. The per-channel caches are reused from one drawing to the next.
    const int columns = std::max(1, GraphPaintbox->width());
    ViewFigures = FiguresOverSpan(A, *B, Pairs, Offsets, View, columns, cachesA_, cachesB_);

    // A zero-sized box still gets a 1×1 bitmap. The bitmap is recreated only when its size or its
    // device pixel ratio changes, and it is cleared to white on every drawing.
    const QSize size = GraphPaintbox->size().expandedTo(QSize(1, 1));
    const qreal ratio = GraphPaintbox->devicePixelRatioF();
    QImage& bitmap = GraphPaintbox->Bitmap;
    if (bitmap.deviceIndependentSize().toSize() != size || bitmap.devicePixelRatio() != ratio)
        bitmap = NewGraphBitmap(size, ratio);
    bitmap.fill(Qt::white);
    {
        // The painter's scope ends before update(), so the bitmap is finished before the box shows
        // it.
        QPainter p(&bitmap);
        p.setFont(GraphPaintbox->font());
        PaintCompareGraph(p, QRect(QPoint(0, 0), size), GraphInput(true));
    }
    GraphPaintbox->update();

    // The view line names, for each recording, the samples that fall within View once its offset
    // is applied.
    ViewLabel->setText(
        QStringLiteral("<b>%1</b> &nbsp; A: %2 &nbsp; B: %3")
            .arg(T(kTextFiguresOfView).toHtmlEscaped(),
                 RangeText(A, SamplesWithin(A.Times, Offsets.A, View)).toHtmlEscaped(),
                 RangeText(*B, SamplesWithin(B->Times, Offsets.B, View)).toHtmlEscaped()));
    // The table is filled from the same ViewFigures as the graph, so both always show one view.
    FillTable();
}

// Collects everything the graph painter needs. With onScreen false, the same input serves the
// exported picture.
CompareGraphInput TCompareForm::GraphInput(bool onScreen) const
{
    CompareGraphInput in;
    in.A = &A;
    in.B = B.get();
    in.Offsets = Offsets;
    in.View = View;
    // Only ticked pairs go into in.Pairs. Example: with pairs 0–3, only 0 and 2 ticked and
    // SelectedPair 2, in.Selected becomes 1, the pair's place among those drawn. A selected pair
    // that is hidden is not marked at all.
    std::vector<PairFigures> shown;
    for (size_t i = 0; i < Pairs.size(); ++i)
    {
        if (!PairShown[i])
            continue;
        const ChannelPair p = Pairs[i];
        if (int(i) == SelectedPair)
            in.Selected = int(in.Pairs.size());
        // Before any figures exist for a pair, 0.1 stands as its largest value.
        in.Pairs.push_back({p, &cachesA_[size_t(p.A)].Summary(), &cachesB_[size_t(p.B)].Summary(),
                            i < ViewFigures.size() ? LargestValue(ViewFigures[i]) : 0.1});
        if (i < ViewFigures.size())
            shown.push_back(ViewFigures[i]);
    }
    // The scale's top comes only from the figures of ticked pairs, so hidden pairs do not flatten
    // the shown ones.
    in.YTop = CompareScaleTop(shown);
    in.OnScreen = onScreen;
    in.Locale = QLocale::system();
    in.NameA = RecordingLabel(A);
    in.NameB = RecordingLabel(*B);
    in.UnitStrips = A_UnitStrips->isChecked();
    in.EmptyText = T(kTextNoPairTicked);
    return in;
}

void TCompareForm::FillTable()
{
    // Blocked so that writing the items does not reach TableItemChanged as if a user had ticked
    // them.
    const QSignalBlocker block(Table);
    const QLocale locale = QLocale::system();
    std::vector<std::vector<FigureRow>> rows;
    int count = 0;
    for (const PairFigures& p : ViewFigures)
    {
        rows.push_back(FigureRows(A, *B, p, locale));
        count += int(rows.back().size());
    }
    // A pair has as many rows as FigureRows gives it, and the table has the sum of these.
    // pairOfRow_ maps each row back to its index in Pairs.
    if (Table->rowCount() != count)
        Table->setRowCount(count);
    pairOfRow_.assign(size_t(count), -1);
    auto cell = [this](int row, int column, const QString& text, Qt::Alignment align)
    {
        // Existing items are reused and only their text and alignment change, so a redraw does not
        // rebuild the table.
        QTableWidgetItem* item = Table->item(row, column);
        if (!item)
        {
            item = new QTableWidgetItem;
            Table->setItem(row, column, item);
        }
        item->setText(text);
        item->setTextAlignment(align | Qt::AlignVCenter);
        return item;
    };
    int row = 0;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const int first = row;
        for (const FigureRow& r : rows[i])
        {
            pairOfRow_[size_t(row)] = int(i);
            // The channel cell of each row is set up empty and without a check box, so
            // TableItemChanged ignores it. Only the first row of the pair is overwritten below.
            cell(row, ColumnChannel, QString(), Qt::AlignLeft)
                ->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            cell(row, ColumnFigure, r.Name, Qt::AlignLeft);
            cell(row, ColumnA, r.A, Qt::AlignRight);
            cell(row, ColumnB, r.B, Qt::AlignRight);
            cell(row, ColumnChange, r.Change, Qt::AlignRight);
            cell(row, ColumnPerCent, r.PerCent, Qt::AlignRight);
            ++row;
        }
        // The pair's name once, on its first row, with the box that shows it in the graph.
        QTableWidgetItem* name =
            cell(first, ColumnChannel, PairLabel(A, *B, Pairs[i]), Qt::AlignLeft);
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        name->setCheckState(PairShown[i] ? Qt::Checked : Qt::Unchecked);
        // The name is shown in the colour of A's channel, converted from its stored BGR value with
        // FromBgr.
        name->setForeground(FromBgr(A.Channel(Pairs[i].A).Color));
    }
    // The column keeps its width while the view changes.
    int widest = Table->fontMetrics().horizontalAdvance(T(kTextChannelLabel));
    for (const ChannelPair& p : Pairs)
        widest = std::max(widest, Table->fontMetrics().horizontalAdvance(PairLabel(A, *B, p)));
    const int check = Table->style()->pixelMetric(QStyle::PM_IndicatorWidth);
    Table->horizontalHeader()->resizeSection(ColumnChannel, widest + check + 24);
}

void TCompareForm::TableItemChanged(int row, int column)
{
    // Only the channel column of a row in pairOfRow_ counts. Of those, only a first row carries a
    // check box.
    if (column != ColumnChannel || row < 0 || row >= int(pairOfRow_.size()))
        return;
    const int pair = pairOfRow_[size_t(row)];
    const QTableWidgetItem* item = Table->item(row, column);
    if (pair < 0 || !item || !(item->flags() & Qt::ItemIsUserCheckable))
        return;
    const bool shown = item->checkState() == Qt::Checked;
    // An unchanged state returns without a redraw.
    if (PairShown[size_t(pair)] == shown)
        return;
    PairShown[size_t(pair)] = shown;
    RepaintGraph();
}

// ---------------------------------------------------------------------------------------------
// Navigation: the viewer's range arithmetic on the steps of the common axis

ViewRange TCompareForm::GridRange() const
{
    // View, a span of time, as indices on the common axis, where the viewer's range arithmetic
    // works.
    return {Axis.IndexAt(View.From), Axis.IndexAt(View.To)};
}

void TCompareForm::SetGridRange(ViewRange v)
{
    // An equal range returns early, so a move that changes nothing does not redraw. Otherwise View
    // is set to the axis times of the new indices.
    if (v == GridRange())
        return;
    View = {Axis.TimeAt(v.From), Axis.TimeAt(v.To)};
    RepaintGraph();
}

void TCompareForm::SetView(const TimeSpan& view)
{
    // Unlike SetGridRange, this takes a span of time exactly, not rounded to the axis.
    if (view == View)
        return;
    View = view;
    RepaintGraph();
}

void TCompareForm::ShowCommonSpan()
{
    // Does nothing without a common span, which is also why its button is disabled then.
    if (Common)
        SetView(*Common);
}

void TCompareForm::ShowWholeRecordings()
{
    if (Union)
        SetView(*Union);
}

// Zooms around the current range with the viewer's factors, bounded by the axis's last index.
void TCompareForm::ZoomIn() { SetGridRange(RelZoom(GridRange(), Axis.Last, kZoomInFactor)); }

void TCompareForm::ZoomOut() { SetGridRange(RelZoom(GridRange(), Axis.Last, kZoomOutFactor)); }

// Moves one scroll step of the viewer's arithmetic to the left or the right.
void TCompareForm::GoLeft() { SetGridRange(Scroll(GridRange(), Axis.Last, -kScrollStep)); }

void TCompareForm::GoRight() { SetGridRange(Scroll(GridRange(), Axis.Last, kScrollStep)); }

void TCompareForm::GoHome()
{
    // Keeps the view's width and moves it to the start. Example: a view of 40–70 with Axis.Last
    // 100 becomes 0–30, and GoEnd gives 70–100. A width of 150 gives 0–100 both ways.
    const ViewRange v = GridRange();
    SetGridRange({0, std::min(v.To - v.From, Axis.Last)});
}

void TCompareForm::GoEnd()
{
    const ViewRange v = GridRange();
    SetGridRange({std::max(0, Axis.Last - (v.To - v.From)), Axis.Last});
}

void TCompareForm::keyPressEvent(QKeyEvent* event)
{
    // KeyCommandOf maps the keys that this window shares with the viewer. Home and End are handled
    // here, and every other key goes to QDialog, where Escape closes the window.
    switch (KeyCommandOf(event->key()))
    {
    case KeyCommand::Left:
        GoLeft();
        return;
    case KeyCommand::Right:
        GoRight();
        return;
    case KeyCommand::ZoomIn:
        ZoomIn();
        return;
    case KeyCommand::ZoomOut:
        ZoomOut();
        return;
    case KeyCommand::None:
        break;
    }
    if (event->key() == Qt::Key_Home)
        return GoHome();
    if (event->key() == Qt::Key_End)
        return GoEnd();
    QDialog::keyPressEvent(event);
}

void TCompareForm::GraphPaintboxMouseWheel(QWheelEvent* event)
{
    const ViewRange view = GridRange();
    // A view of a single step can be neither zoomed nor scrolled.
    if (!(view.From < view.To))
        return;
    // At the start of a touchpad gesture, any remainders of an earlier turn are dropped.
    if (event->phase() == Qt::ScrollBegin)
    {
        ZoomWheel.Reset();
        ScrollWheel.Reset();
    }
    const QPoint delta = event->angleDelta();
    // Vertical turns zoom around the pointer's x position, and horizontal turns scroll. ZoomWheel
    // and ScrollWheel add up the deltas and give a whole notch only once enough has come together.
    if (const int notch = ZoomWheel.Add(delta.y()); notch != 0)
        SetGridRange(WheelZoom(view, Axis.Last, notch, static_cast<int>(event->position().x()),
                               GraphPaintbox->width()));
    if (const int notch = ScrollWheel.Add(delta.x()); notch > 0)
        GoLeft();
    else if (notch < 0)
        GoRight();
}

void TCompareForm::GraphPaintboxMouseDown(QMouseEvent* event)
{
    const ViewRange view = GridRange();
    if (event->button() != Qt::LeftButton || view.From == view.To)
        return;
    // A drag holds the grid index at the middle of the view and the pointer's x at the press. A
    // view of one step cannot be dragged.
    drag_ = std::pair{(view.From + view.To) / 2, static_cast<int>(event->position().x())};
}

void TCompareForm::GraphPaintboxMouseMove(QMouseEvent* event)
{
    if (!drag_)
        return;
    GraphPaintbox->setCursor(Qt::PointingHandCursor);
    // The view is panned so that the index held at the press follows the pointer's movement.
    SetGridRange(PanTo(GridRange(), Axis.Last, drag_->first, drag_->second,
                       static_cast<int>(event->position().x()), GraphPaintbox->width()));
}

void TCompareForm::GraphPaintboxMouseUp(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !drag_)
        return;
    // The release point is applied as a last move before the drag ends.
    GraphPaintboxMouseMove(event);
    drag_.reset();
    GraphPaintbox->unsetCursor();
}

void TCompareForm::UpdateScrollbar()
{
    // The axis has Axis.Last + 1 steps. When the setting says nothing needs to change, the bar
    // stays as it is.
    const ScrollbarSetting s = vurodor::UpdateScrollbar(GridRange(), Axis.Last + 1);
    if (!s.Set)
        return;
    const QSignalBlocker block(GraphScrollbar);
    // The bar's value is the view's first step, so its maximum is the last start that still leaves
    // a page in view, and never below the minimum. The page step is at least 1.
    GraphScrollbar->setRange(s.Minimum, std::max(s.Minimum, s.Maximum - s.PageSize));
    GraphScrollbar->setPageStep(std::max(1, s.PageSize));
    GraphScrollbar->setValue(s.Position);
    // The large change is kept for GraphScrollbarScroll, and the last one given stays in force.
    if (s.LargeChange)
        scrollbarLargeChange_ = *s.LargeChange;
}

void TCompareForm::GraphScrollbarScroll(int action)
{
    // A page step moves by scrollbarLargeChange_ instead of the bar's own page step. The new
    // slider position is set before the bar changes its value, so it takes the place of the page
    // step.
    if (action == QAbstractSlider::SliderPageStepAdd)
        GraphScrollbar->setSliderPosition(GraphScrollbar->value() + scrollbarLargeChange_);
    else if (action == QAbstractSlider::SliderPageStepSub)
        GraphScrollbar->setSliderPosition(GraphScrollbar->value() - scrollbarLargeChange_);
    SetGridRange(ScrollbarScrolled(GridRange(), Axis.Last, GraphScrollbar->sliderPosition(),
                                   GraphScrollbar->pageStep()));
}

// ---------------------------------------------------------------------------------------------
// Copies and exports

QString TCompareForm::TableText() const
{
    // Tab-separated, with the same headings as the table on screen, so the copy can be pasted into
    // a spreadsheet.
    QStringList lines;
    lines << QStringList{T(kTextChannelLabel), T(kTextFigure), T(kTextBefore),
                         T(kTextAfter),        T(kTextChange), T(kTextChangePerCent)}
                 .join('\t');
    const QLocale locale = QLocale::system();
    // Unlike the table, each row carries the pair's name, and headings carry the unit in brackets.
    for (const PairFigures& p : ViewFigures)
    {
        const QString name = PairLabel(A, *B, p.Pair);
        const std::string& unitA = A.Channel(p.Pair.A).UnitText;
        const std::string& unitB = B->Channel(p.Pair.B).UnitText;
        for (const FigureRow& r : FigureRows(A, *B, p, locale))
        {
            const Figure f = r.Which;
            QString unit = FigureUnit(f, unitA);
            // When A and B differ in unit, both are named, as in "A / B".
            if (const QString other = FigureUnit(f, unitB); other != unit)
                unit += QStringLiteral(" / ") + other;
            // Edges per hour never get a unit in brackets.
            const QString heading = unit.isEmpty() || f == Figure::EdgesPerHour
                                        ? r.Name
                                        : r.Name + QStringLiteral(" [") + unit + ']';
            const FigureChange change = PairChange(A, *B, p, f);
            // The change is formatted with A's unit. The per-cent column stays empty for band
            // shares or when there is no per-cent change, and it uses the number format of edges
            // per hour without a unit.
            lines << QStringList{name,
                                 heading,
                                 FigureNumber(f, FigureValue(p.A, f), unitA, locale),
                                 FigureNumber(f, FigureValue(p.B, f), unitB, locale),
                                 FigureNumber(f, change.Absolute, unitA, locale, true),
                                 IsBandShare(f) || !change.PerCent
                                     ? QString()
                                     : FigureNumber(Figure::EdgesPerHour, change.PerCent,
                                                    std::string(), locale, true)}
                         .join('\t');
        }
    }
    // The last line also ends in a newline.
    return lines.join('\n') + '\n';
}

void TCompareForm::CopyTableClick() { QGuiApplication::clipboard()->setText(TableText()); }

void TCompareForm::CopyGraphClick()
{
    // The copy is the bitmap on screen, at its device pixel ratio. Before the first drawing
    // nothing is copied.
    if (!GraphPaintbox->Bitmap.isNull())
        QGuiApplication::clipboard()->setImage(GraphPaintbox->Bitmap);
}

QString TCompareForm::ProposedName(const QString& extension) const
{
    // Without a file name for A, only the current folder is proposed.
    if (A.FileName.empty())
        return QDir::currentPath();
    const QFileInfo file(Q(A.FileName));
    const QString other = QFileInfo(Q(B->FileName)).completeBaseName();
    // Example: A in /data/run1.csv and B in run2.csv with extension png give /data/run1_run2.png.
    return file.dir().filePath(file.completeBaseName() + '_' + other + '.' + extension);
}

void TCompareForm::ExportGraphClick()
{
    const QString proposal = ProposedName(QStringLiteral("png"));
    const QString name = Dialogs().saveFileName(this, T(kTextExportGraphLabel), proposal,
                                                PictureFileFilter(), QStringLiteral("png"));
    if (name.isEmpty())
        return;
    // The picture gets the graph's size on screen. GraphInput(false) gives the painter the same
    // content for a file.
    const QSize size = GraphPaintbox->size().expandedTo(QSize(1, 1));
    QString error;
    bool written = false;
    {
        // The busy cursor lasts only while the picture is written, and it ends before any error
        // dialog opens.
        const BusyCursor busy;
        written = ExportCompareGraph(name, size, GraphInput(false), GraphPaintbox->font(), &error);
    }
    if (!written)
        ReportCannotWrite(this, name, error);
}

void TCompareForm::ReportClick()
{
    ReportHeader header = LoadReportSettings();
    QString why;
    ReportLogo logo;
    // An unreadable logo stops the report before the user is asked for a file name.
    if (!header.Logo.isEmpty() && !logo.Load(header.Logo, &why))
    {
        Dialogs().message(this, windowTitle(),
                          T(kTextLogoUnreadable).replace(QLatin1String("%0"), why));
        return;
    }
    // The job of the folder of A, as zuvtool compare reads it.
    if (!A.FileName.empty())
    {
        // The job file is read into the header only if it exists; one that cannot be read stops
        // the report.
        const QString job = JobFileOf(Q(A.FileName));
        if (QFileInfo::exists(job) && !ReadReportJob(job, header, &why))
        {
            Dialogs().message(this, windowTitle(),
                              T(kTextJobUnreadable).replace(QLatin1String("%0"), why));
            return;
        }
    }
    const QString proposal = ProposedName(QStringLiteral("pdf"));
    const QString name =
        Dialogs().saveFileName(this, T(kTextComparisonReport), proposal,
                               QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"));
    if (name.isEmpty())
        return;
    QString error;
    bool written = false;
    {
        const BusyCursor busy;
        // The comparison is computed again from the recordings with the current alignment and
        // pairs. So the report does not depend on the view, the pair ticks or the figures on
        // screen.
        CompareOptions options;
        options.Align = Align;
        options.Pairs = Pairs;
        const Comparison c = CompareRecordings(A, *B, options);
        ComparisonReportOptions report;
        report.A = &A;
        report.B = B.get();
        report.Result = &c;
        report.Font = font();
        report.Locale = QLocale::system();
        report.Header = header;
        written = WriteComparisonReport(name, report, &error);
    }
    if (!written)
        ReportCannotWrite(this, name, error);
}

TCompareForm::Shape TCompareForm::ShapeOf(const TAufzeichnung& rec)
{
    // A snapshot of the recording's look: file, title, sample count, first and last time, channel
    // descriptions, and the addresses of the time and sample buffers. A buffer that has been
    // reallocated thus counts as a change.
    Shape s;
    s.File = rec.FileName;
    s.Title = rec.Title;
    s.Samples = rec.SampleCount();
    if (!rec.Times.empty())
    {
        s.First = rec.Times.front();
        s.Last = rec.Times.back();
    }
    // Data's first entry is the time buffer, which FollowRecording compares on its own.
    s.Data.push_back(rec.Times.data());
    for (int i = 0; i < rec.ChannelCount(); ++i)
    {
        const TKanal& k = rec.Channel(i);
        // Name, unit code and unit text together, so a change in any of them counts as a change of
        // channels.
        s.Channels.push_back(k.DisplayName() + '\n' + k.UnitCode + '\n' + k.UnitText);
        s.Data.push_back(k.Samples.data());
    }
    return s;
}

void TCompareForm::FollowRecording()
{
    const Shape now = ShapeOf(A);
    // Nothing changed: the window and its caches stay as they are.
    if (now == shapeA_)
        return;
    const bool channels = now.Channels != shapeA_.Channels;
    // A change of times is read from the sample count, the first and last time, and the time
    // buffer's address.
    const bool times = now.Samples != shapeA_.Samples || now.First != shapeA_.First ||
                       now.Last != shapeA_.Last || now.Data.front() != shapeA_.Data.front();
    shapeA_ = now;
    // Every figure of A is computed again; the caches held the samples as they were.
    cachesA_ = std::vector<StatsCache>(size_t(A.ChannelCount()));
    ViewFigures.clear();
    // Changed channels make the old pairs meaningless, so the channels are paired again by name
    // and unit. Without any pair, the window says so and closes.
    if (channels)
    {
        std::vector<ChannelPair> pairs = PairByNameAndUnit(A, *B).Pairs;
        if (pairs.empty())
        {
            Dialogs().message(
                this, windowTitle(),
                T(kTextComparisonClosed).replace(QLatin1String("%0"), T(kTextNoChannelPair)));
            close();
            return;
        }
        // Clearing the pairs first makes SetPairs show every new pair.
        Pairs.clear();
        PairShown.clear();
        SetPairs(pairs);
    }
    FillHeaders();
    // Changed times call for new offsets and spans, which also reset the view. Otherwise the view
    // is kept and only redrawn.
    if (times)
        SetAlignment(Align);
    else
        RepaintGraph();
}

} // namespace vurodor
