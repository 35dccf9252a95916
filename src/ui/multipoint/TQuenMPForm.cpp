// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/multipoint/TQuenMPForm.h"

#include "multipoint/MPConversions.h"
#include "multipoint/MPFile.h"
#include "render/export/PictureExport.h"
#include "render/mp/MPDraw.h"
#include "render/mp/MPSheet.h"
#include "text/Texte.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/DialogSeam.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/FileDrop.h"
#include "ui/common/THFEinheitF.h"
#include "ui/common/ToolWindows.h"
#include "ui/multipoint/MPGrid.h"
#include "ui/multipoint/TMPPaintBox.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

namespace vurodor
{

namespace
{

// Builds the multi-point window, a paint box and a vertical scroll bar in one row with menus, a
// pop-up and a single-shot timer, and routes the paint box's events back into its own handlers.
// Data sets live in Sets, which may hold null entries; every loop skips them, and tile positions
// count only the non-null ones. After any change to Sets, UpdateView must run, because it
// recomputes the scroll range, repaints and rebuilds the single-copy submenu. A drag adds mouse
// movement to DragDelta and scrolls only when the timer fires; each paint sets the timer's
// interval from how long that paint took.
QString T(int id) { return QString::fromStdString(Txt(id)); }

// The popup's own copy item copies the tile under the mouse.
constexpr int kSelectedTag = -2;

} // namespace

TQuenMPForm::TQuenMPForm(QWidget* parent) : QDialog(parent)
{
    // ShowModal switches this off for windows that their opener frees.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    FormCreate();
}

TQuenMPForm::TQuenMPForm(const std::string& path, QWidget* parent) : TQuenMPForm(parent)
{
    // The delegated constructor has finished, so if LoadFile throws, the destructor still runs and
    // frees the widgets.
    LoadFile(path);
}

TQuenMPForm::TQuenMPForm(MPDataSets sets, QWidget* parent) : TQuenMPForm(parent)
{
    for (auto& set : sets)
        AddDataSet(std::move(set));
    // A single UpdateView after all sets, rather than one per set.
    UpdateView();
}

TQuenMPForm::~TQuenMPForm() = default;

namespace
{

// Loads path into form; the reader's error, if any, as its message.
QString LoadReporting(TQuenMPForm& form, const std::string& path)
{
    try
    {
        form.LoadFile(path);
    }
    catch (const std::exception& e)
    {
        return QString::fromUtf8(e.what());
    }
    // Empty also when the path was no multi-point file, because LoadFile then returns without
    // reading.
    return {};
}

} // namespace

TQuenMPForm* TQuenMPForm::OpenFile(const std::string& path, QWidget* parent)
{
    // Held in a unique_ptr until shown, so the early return and any exception other than
    // std::exception free the form.
    auto form = std::make_unique<TQuenMPForm>(parent);
    const QString error = LoadReporting(*form, path);
    // The window is dropped only when the load failed and nothing was read; a path that is not a
    // multi-point file still opens an empty window.
    if (form->DataSets().empty() && !error.isEmpty())
    {
        ReportError(parent, error);
        return nullptr;
    }
    form->show();
    TQuenMPForm* shown = form.release(); // frees itself when closed
    if (!error.isEmpty())
        ReportError(shown, error);
    return shown;
}

void TQuenMPForm::ShowFileModal(const std::string& path, QWidget* owner)
{
    // A stack object; ShowModal clears delete-on-close so that closing does not delete it.
    TQuenMPForm form(owner);
    const QString error = LoadReporting(form, path);
    if (!error.isEmpty())
        ReportError(owner, error);
    // The same rule as OpenFile: no window only when an error occurred and nothing was read.
    if (!form.DataSets().empty() || error.isEmpty())
        form.ShowModal();
}

int TQuenMPForm::ShowModal()
{
    // The opener frees a modal window; freeing it on close as well would free it twice.
    setAttribute(Qt::WA_DeleteOnClose, false);
    return Dialogs().run(*this);
}

void TQuenMPForm::FormCreate()
{
    Paint = new TMPPaintBox(this);
    Paint->setObjectName(QStringLiteral("PaintBox"));
    Scroll = new QScrollBar(Qt::Vertical, this);
    Scroll->setObjectName(QStringLiteral("ScrollBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Stretch 1 gives all extra width to the paint box, and the scroll bar keeps its natural
    // width.
    layout->addWidget(Paint, 1);
    layout->addWidget(Scroll);

    auto* menuBar = new QMenuBar(this);
    // The menu bar sits above the row, so the paint box's height excludes it.
    layout->setMenuBar(menuBar);
    MDatei = menuBar->addMenu(T(0));
    BeendenA = MDatei->addAction(T(30));
    MDatei->addSeparator();
    ExportA = MDatei->addAction(T(317) + QStringLiteral("..."));
    BearbeitenM = menuBar->addMenu(T(1));
    GraphenKopierenA = BearbeitenM->addAction(T(40));
    einzgrkopieren = BearbeitenM->addMenu(T(280));
    AHFEinheit = BearbeitenM->addAction(T(46));
    Amgnt = BearbeitenM->addAction(QStringLiteral("nt -> mG"));

    Popup = new QMenu(this);
    einzGrKopierenPU = Popup->addAction(T(280));
    Popup->addSeparator();
    rel_absA = Popup->addAction(QStringLiteral("Absolutwert"));
    rel_maxA = Popup->addAction(QStringLiteral("relativ zum Maximalwert"));
    rel_avgA = Popup->addAction(QStringLiteral("relativ zum Mittelwert"));
    rel_minA = Popup->addAction(QStringLiteral("relativ zum Minimalwert"));
    // The same action object appears in both menus, so the text that ntmgClick sets shows in both.
    Popup->addAction(Amgnt);
    // The four items are not grouped, so each click toggles only its own check; GraphPopupPopup
    // sets all four again before each showing.
    for (QAction* a : {rel_absA, rel_maxA, rel_avgA, rel_minA})
        a->setCheckable(true);

    IdleTimer1 = new QTimer(this);
    IdleTimer1->setSingleShot(true);
    // Only the first drag uses 50 ms; every paint replaces the interval.
    IdleTimer1->setInterval(50);

    connect(BeendenA, &QAction::triggered, this, &QWidget::close);
    connect(ExportA, &QAction::triggered, this, [this] { ExportAExecute(); });
    setAcceptDrops(true);
    connect(GraphenKopierenA, &QAction::triggered, this, [this] { GraphenKopierenAExecute(); });
    connect(AHFEinheit, &QAction::triggered, this, [this] { AHFEinheitExecute(); });
    connect(Amgnt, &QAction::triggered, this, [this] { ntmgClick(); });
    connect(einzGrKopierenPU, &QAction::triggered, this,
            [this] { einzgrkopierenClick(kSelectedTag); });
    connect(rel_absA, &QAction::triggered, this, [this] { rel_absAExecute(TMPDataSet::Absolute); });
    connect(rel_avgA, &QAction::triggered, this,
            [this] { rel_absAExecute(TMPDataSet::RelativeToMean); });
    connect(rel_maxA, &QAction::triggered, this,
            [this] { rel_absAExecute(TMPDataSet::RelativeToMax); });
    connect(rel_minA, &QAction::triggered, this,
            [this] { rel_absAExecute(TMPDataSet::RelativeToMin); });
    connect(Popup, &QMenu::aboutToShow, this, [this] { GraphPopupPopup(); });
    connect(IdleTimer1, &QTimer::timeout, this, [this] { IdleTimer1Timer(); });
    // Each change of the scroll value repaints; qOverload picks update() from its overloads.
    connect(Scroll, &QScrollBar::valueChanged, Paint, qOverload<>(&QWidget::update));

    Paint->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Paint, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { Popup->popup(Paint->mapToGlobal(at)); });
    Paint->OnPaint = [this](QPainter& p) { PaintBoxPaint(p); };
    Paint->OnMouseDown = [this](QMouseEvent& e) { PaintBoxMouseDown(e); };
    Paint->OnMouseUp = [this](QMouseEvent& e) { PaintBoxMouseUp(e); };
    Paint->OnMouseMove = [this](QMouseEvent& e) { PaintBoxMouseMove(e); };
    Paint->OnMouseWheel = [this](QWheelEvent& e) { PaintBoxMouseWheel(e); };
    // A resize can change the column count and the page height, and both feed the scroll range.
    Paint->OnResize = [this] { UpdateView(); };

    setWindowTitle(QStringLiteral("DEVava 9PM"));
    // Adds the menu bar's height so that the area below it is 561 pixels tall.
    resize(856, 561 + menuBar->sizeHint().height());
    // Sets the scroll range and the submenu even while Sets is empty.
    UpdateView();
}

void TQuenMPForm::LoadFile(const std::string& path)
{
    // A path that is not a multi-point file leaves the caption, path and data sets untouched.
    if (!IsMultiPointPath(path))
        return;
    setWindowTitle(QStringLiteral("ZUV Soft MPM: ") + QString::fromStdString(path));
    LoadedPath = path;
    try
    {
        // Qualified because the member LoadFile would otherwise hide the namespace function.
        vurodor::LoadFile(path, Sets);
    }
    catch (...)
    {
        UpdateView(); // what was read so far is shown
        throw;
    }
    UpdateView();
}

void TQuenMPForm::AddDataSet(std::unique_ptr<TMPDataSet> set)
{
    // Null pointers are dropped here.
    if (set)
        Sets.push_back(std::move(set));
}

int TQuenMPForm::ShownCount() const
{
    int n = 0;
    for (const auto& set : Sets)
        n += set != nullptr;
    return n;
}

int TQuenMPForm::Columns() const { return MPColumns(Paint->width()); }

int TQuenMPForm::ScrollPosition() const { return Scroll->value(); }

void TQuenMPForm::UpdateView()
{
    ScrollMax = MPScrollMaximum(ShownCount(), Columns());
    const int page = Paint->height();
    // For example, 5 tiles in 2 columns give 3 rows, so ScrollMax is 1050; with a page of 561 the
    // bar runs from 0 to 489.
    Scroll->setRange(0, std::max(0, ScrollMax - page));
    Scroll->setPageStep(page);
    // One arrow click moves a tenth of a tile, 35 pixels.
    Scroll->setSingleStep(kMPTileSize / 10);
    Paint->update();

    // Rebuilt on every update, so the items always match Sets.
    einzgrkopieren->clear();
    for (size_t i = 0; i < Sets.size(); ++i)
    {
        if (!Sets[i])
            continue;
        QAction* item = einzgrkopieren->addAction(QString::fromStdString(Sets[i]->Name));
        // The tag is the position in Sets, null entries included, so a click reaches that set even
        // when earlier entries are skipped.
        const int tag = static_cast<int>(i);
        connect(item, &QAction::triggered, this, [this, tag] { einzgrkopierenClick(tag); });
    }
    AHFEinheit->setVisible(HasUnit(Sets, 'U'));
}

void TQuenMPForm::PaintBoxPaint(QPainter& p)
{
    const QColor background = palette().color(QPalette::Window);
    // Required by the opaque-paint attribute: nothing else clears the old picture.
    p.fillRect(Paint->rect(), background);
    const int columns = Columns();
    const int position = ScrollPosition();
    const int height = Paint->height();
    const QFontMetrics fm = p.fontMetrics();
    // The text height serves as the margin around each picture.
    const int th = fm.height();
    QElapsedTimer clock;
    clock.start();
    int k = 0;
    for (const auto& set : Sets)
    {
        if (!set)
            continue;
        const int x = kMPTileSize * (k % columns);
        // For example, k = 5 with 2 columns gives x = 350 and top = 700 minus the scroll position.
        const int top = kMPTileSize * (k / columns) - position;
        ++k;
        if (top + kMPTileSize <= 0 || top >= height)
            continue; // wholly outside the paint box
        p.setPen(palette().color(QPalette::WindowText));
        p.setBackground(background);
        // The name gets the window colour behind it, and the mode returns to transparent before
        // the picture is drawn.
        p.setBackgroundMode(Qt::OpaqueMode);
        p.drawText(x, top + fm.ascent(), QString::fromStdString(set->Name));
        p.setBackgroundMode(Qt::TransparentMode);
        // The tile inset by the text height, and by twice that at the bottom.
        Draw(*set, p, x + th, top + th, x + kMPTileSize - th, top + kMPTileSize - 2 * th);
    }
    // Twice the drawing time, for example 40 ms gives 80 ms, clamped to 15..250; this applies from
    // the next timer start.
    IdleTimer1->setInterval(MPIdleInterval(clock.nsecsElapsed() / 1e6));

    // Drawn after the tiles so that it lies on top of them.
    if (Selected >= 0)
    {
        QPen focus(palette().color(QPalette::WindowText), 1, Qt::DotLine);
        p.setPen(focus);
        p.setBrush(Qt::NoBrush);
        // 349 rather than 350, because a 1-pixel pen outlines one pixel beyond the given size and
        // would enter the next tile.
        p.drawRect(kMPTileSize * (Selected % columns),
                   kMPTileSize * (Selected / columns) - position, kMPTileSize - 1, kMPTileSize - 1);
    }
}

void TQuenMPForm::PaintBoxMouseDown(QMouseEvent& e)
{
    // Only the left button drags: the right one opens the pop-up, which takes the release.
    if (e.button() != Qt::LeftButton)
        return;
    Dragging = true;
    // LastY is the baseline for the first move's delta.
    LastY = e.position().toPoint().y();
}

void TQuenMPForm::PaintBoxMouseUp(QMouseEvent& e)
{
    if (e.button() != Qt::LeftButton)
        return;
    Dragging = false;
    LastY = e.position().toPoint().y();
}

void TQuenMPForm::PaintBoxMouseMove(QMouseEvent& e)
{
    const QPoint at = e.position().toPoint();
    if (Dragging)
    {
        // Positive when the mouse moves down; MPScrollBy then lowers the position, so the tiles
        // follow the mouse.
        DragDelta += at.y() - LastY;
        // Moves gather until the timer fires, so a long drag scrolls in steady steps.
        if (!IdleTimer1->isActive())
            IdleTimer1->start();
    }
    LastY = at.y();
    // The tile under the mouse is tracked during a drag too; -1 outside any tile, and a repaint
    // happens only on a change.
    const int index = MPTileIndexAt(at.x(), at.y(), ScrollPosition(), Columns(), ShownCount());
    if (index != Selected)
    {
        Selected = index;
        Paint->update();
    }
}

// One wheel notch reports 120, so from position 300 a notch away from the user scrolls to 180.
void TQuenMPForm::PaintBoxMouseWheel(QWheelEvent& e) { ScrollBy(e.angleDelta().y()); }

void TQuenMPForm::IdleTimer1Timer()
{
    IdleTimer1->stop();
    ScrollBy(DragDelta);
    // Cleared after use, so movement is never applied twice.
    DragDelta = 0;
}

void TQuenMPForm::ScrollBy(int d)
{
    // The same bounds as the scroll bar's range; setValue repaints through valueChanged only when
    // the value actually changes.
    Scroll->setValue(MPScrollBy(ScrollPosition(), d, ScrollMax, Paint->height()));
}

void TQuenMPForm::GraphPopupPopup()
{
    // With no tile under the mouse, the checks stay as they were last set.
    if (Selected < 0 || Selected >= static_cast<int>(Sets.size()) || !Sets[Selected])
        return;
    const int mode = Sets[Selected]->Mode();
    rel_absA->setChecked(mode == TMPDataSet::Absolute);
    rel_avgA->setChecked(mode == TMPDataSet::RelativeToMean);
    rel_maxA->setChecked(mode == TMPDataSet::RelativeToMax);
    rel_minA->setChecked(mode == TMPDataSet::RelativeToMin);
}

void TQuenMPForm::rel_absAExecute(int mode)
{
    // Only the tile under the mouse changes mode; with none, the view is merely refreshed.
    if (Selected >= 0 && Selected < static_cast<int>(Sets.size()) && Sets[Selected])
        Sets[Selected]->SetMode(mode);
    UpdateView();
}

void TQuenMPForm::ntmgClick()
{
    AmgntTag = SwitchNanoTeslaMilliGauss(Sets, AmgntTag);
    // The text names the conversion a click would apply next.
    Amgnt->setText(AmgntTag == 2 ? QStringLiteral("mG -> nT") : QStringLiteral("nT -> mG"));
    UpdateView();
}

void TQuenMPForm::AHFEinheitExecute()
{
    {
        // Scoped so that the dialog is destroyed before the view updates.
        THFEinheitF dialog(this);
        if (Dialogs().run(dialog) == QDialog::Accepted)
            ConvertAnalyserVoltages(Sets, dialog.GetFactor());
    }
    UpdateView();
}

void TQuenMPForm::GraphenKopierenAExecute()
{
    if (ShownCount() == 0)
        return; // nothing to copy: the clipboard keeps what it holds
    BusyCursor busy;
    QGuiApplication::clipboard()->setImage(RenderAllPictures(Sets));
}

void TQuenMPForm::einzgrkopierenClick(int tag)
{
    // The pop-up's tag resolves to the tile under the mouse; with none, Selected is -1 and nothing
    // is copied.
    const int index = tag == kSelectedTag ? Selected : tag;
    if (index < 0 || index >= static_cast<int>(Sets.size()) || !Sets[index])
        return;
    BusyCursor busy;
    QGuiApplication::clipboard()->setImage(RenderOnePicture(*Sets[index]));
}

void TQuenMPForm::ExportAExecute()
{
    if (ShownCount() == 0)
        return;
    const QString name =
        Dialogs().saveFileName(this, T(317), QString(), PictureFileFilter(), QStringLiteral("png"));
    if (name.isEmpty())
        return;
    QString error;
    bool written = false;
    {
        // The block ends the busy cursor before any error message appears.
        BusyCursor busy;
        written = ExportMPSheet(name, Sets, 500, &error,
                                LoadedPath.empty() ? std::vector<std::string>()
                                                   : std::vector<std::string>{LoadedPath});
    }
    if (!written)
        ReportCannotWrite(this, name, error);
    Paint->update(); // the pictures were drawn at another size for the file
}

void TQuenMPForm::dragEnterEvent(QDragEnterEvent* event) { AcceptFileDrag(event); }

void TQuenMPForm::dropEvent(QDropEvent* event)
{
    OpenDroppedFiles(event, this,
                     [](const QString& path)
                     {
                         // Dropped files are passed to the recording opener, not loaded here; with
                         // no opener set, they are ignored.
                         if (ToolWindows().OpenRecording)
                             ToolWindows().OpenRecording(path);
                     });
}

void TQuenMPForm::keyPressEvent(QKeyEvent* event)
{
    // A window, not a question: Escape does not close it.
    if (event->key() == Qt::Key_Escape)
    {
        // ignore() passes the key on to the parent instead of letting QDialog reject this window.
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace vurodor
