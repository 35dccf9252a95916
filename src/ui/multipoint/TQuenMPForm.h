// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "multipoint/TMPDataSet.h"

#include <QDialog>
#include <string>

class QAction;
class QMenu;
class QMouseEvent;
class QPainter;
class QScrollBar;
class QTimer;
class QWheelEvent;

namespace vurodor
{

class TMPPaintBox;

// The multi-point window: one tile per data set, its name above its picture, in a grid that
// scrolls vertically. Values can be shown relative to a data set's mean, maximum or minimum,
// flux densities switched between nT and mG, analyser voltages converted into power densities,
// and pictures copied to the clipboard.
//
// Opened without waiting (show(); the window frees itself when closed) or modally through the
// dialog seam (ShowModal(); the opener frees it).
class TQuenMPForm : public QDialog
{
    Q_OBJECT

public:
    explicit TQuenMPForm(QWidget* parent = nullptr);
    // Loads the multi-point file at path; the reader's errors propagate.
    explicit TQuenMPForm(const std::string& path, QWidget* parent = nullptr);
    // Shows the given data sets.
    explicit TQuenMPForm(MPDataSets sets, QWidget* parent = nullptr);
    ~TQuenMPForm() override;

    // A window of its own for the file at path, shown without waiting; it frees itself when
    // closed. A reader error is shown over the window, which keeps the data sets read until then;
    // when none was read, only the error is shown and no window stays (nullptr).
    static TQuenMPForm* OpenFile(const std::string& path, QWidget* parent = nullptr);
    // A window for the file at path shown modally over owner and freed when it has closed. A
    // reader error is shown first; the window follows with what was read, unless that is nothing.
    static void ShowFileModal(const std::string& path, QWidget* owner);

    // Shows the window modally through the dialog seam; the caller frees it afterwards.
    int ShowModal();

    // Replaces the data sets by those of the multi-point file at path and sets the caption; not
    // a multi-point file: nothing happens. Reader errors propagate after the view shows what was
    // read until then.
    void LoadFile(const std::string& path);
    // Appends a data set (a value table fills the window this way); call UpdateView afterwards.
    void AddDataSet(std::unique_ptr<TMPDataSet> set);
    // After data sets were added, loaded or changed: scroll range, repaint, the copy sub-menu and
    // whether the analyser conversion is offered.
    void UpdateView();

    const MPDataSets& DataSets() const { return Sets; }
    int SelectedIndex() const { return Selected; }
    int ScrollMaximum() const { return ScrollMax; }
    int ScrollPosition() const;
    TMPPaintBox* PaintBox() const { return Paint; }
    QScrollBar* ScrollBar() const { return Scroll; }
    QMenu* GraphPopup() const { return Popup; }
    QMenu* SingleCopyMenu() const { return einzgrkopieren; }

    QAction* BeendenA = nullptr;
    QAction* ExportA = nullptr; // "Bilder exportieren..." at the end of the file menu
    QAction* GraphenKopierenA = nullptr;
    QAction* AHFEinheit = nullptr;
    QAction* Amgnt = nullptr;
    QAction* einzGrKopierenPU = nullptr;
    QAction* rel_absA = nullptr;
    QAction* rel_maxA = nullptr;
    QAction* rel_avgA = nullptr;
    QAction* rel_minA = nullptr;

    // Writes all pictures, laid out as "copy all" lays them out, into a PNG, SVG or PDF file
    // chosen in the save dialog.
    void ExportAExecute();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void FormCreate();
    void PaintBoxPaint(QPainter& p);
    void PaintBoxMouseDown(QMouseEvent& e);
    void PaintBoxMouseUp(QMouseEvent& e);
    void PaintBoxMouseMove(QMouseEvent& e);
    void PaintBoxMouseWheel(QWheelEvent& e);
    void IdleTimer1Timer();
    void GraphPopupPopup();
    void rel_absAExecute(int mode);
    void ntmgClick();
    void AHFEinheitExecute();
    void GraphenKopierenAExecute();
    void einzgrkopierenClick(int tag);
    void ScrollBy(int d);
    int Columns() const;
    int ShownCount() const;

    MPDataSets Sets;
    std::string LoadedPath; // the file the data sets were read from; an export never replaces it
    int Selected = -1;
    bool Dragging = false;
    int LastY = 0;
    int DragDelta = 0;
    int ScrollMax = 0;
    int AmgntTag = 1; // 1: flux densities in nT, 2: in mG

    TMPPaintBox* Paint = nullptr;
    QScrollBar* Scroll = nullptr;
    QTimer* IdleTimer1 = nullptr;
    QMenu* MDatei = nullptr;
    QMenu* BearbeitenM = nullptr;
    QMenu* einzgrkopieren = nullptr;
    QMenu* Popup = nullptr;
};

} // namespace vurodor
