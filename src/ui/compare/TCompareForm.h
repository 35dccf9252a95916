// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/compare/CompareAxis.h"
#include "analysis/compare/Comparison.h"
#include "analysis/compare/StatsCache.h"
#include "core/TAufzeichnung.h"
#include "render/compare/CompareGraph.h"
#include "render/navigation/ViewRange.h"
#include "render/navigation/WheelNotches.h"

#include <QDialog>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QMenuBar;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QTableWidget;
class QTimer;

namespace vurodor
{

class TNeuPaintbox;

// The comparison of the viewer's recording (A, before) with a second one (B, after): both drawn
// over the aligned time axis in one graph (or in one strip per unit), navigated with the viewer's
// mouse and keys, and below it the table of the figures of every pair over the view. A window
// beside the viewer: the viewer stays usable, and when its recording changes the comparison
// follows (FollowRecording). A's own statistics, which the viewer's panels show, are never
// touched: the figures are computed in caches kept here.
class TCompareForm : public QDialog
{
    Q_OBJECT
public:
    // a stays the viewer's; b is owned from here on. pairs are the channels compared, shownA the
    // channels of A whose pairs the graph shows at first (the viewer's visible ones).
    TCompareForm(TAufzeichnung& a, std::unique_ptr<TAufzeichnung> b,
                 const std::vector<ChannelPair>& pairs, const std::vector<bool>& shownA,
                 QWidget* parent = nullptr);
    ~TCompareForm() override;

    TAufzeichnung& A;
    std::unique_ptr<TAufzeichnung> B;

    // --- State -------------------------------------------------------------------------------
    Alignment Align;
    std::vector<ChannelPair> Pairs;
    std::vector<bool> PairShown; // per entry of Pairs: drawn in the graph
    int SelectedPair = -1;       // drawn with the wider pen
    AlignedOffsets Offsets;
    std::optional<TimeSpan> Common;
    std::optional<TimeSpan> Union;
    CompareAxis Axis;
    TimeSpan View;                        // the span of the common axis shown
    std::vector<PairFigures> ViewFigures; // per entry of Pairs, over the view (last repaint)

    // --- Controls ----------------------------------------------------------------------------
    QMenuBar* MenuBar = nullptr;
    QAction* A_UnitStrips = nullptr; // "One strip per unit", kept in the user's settings
    QAction* A_Zoom_p = nullptr;     // PageUp and "+", as in the viewer
    QAction* A_Zoom_m = nullptr;     // PageDown and "-"
    QAction* A_Viewall = nullptr;    // A: both whole recordings
    QLabel* HeaderA = nullptr;
    QLabel* HeaderB = nullptr;
    QComboBox* AlignCombo = nullptr; // by clock time, by start, shifted by seconds
    QDoubleSpinBox* ShiftEdit = nullptr;
    QPushButton* PairButton = nullptr;
    QLabel* NoteLabel = nullptr;     // no common span in this alignment
    QLabel* UnpairedLabel = nullptr; // the channels of either side in no pair
    TNeuPaintbox* GraphPaintbox = nullptr;
    QScrollBar* GraphScrollbar = nullptr;
    QLabel* ViewLabel = nullptr;
    QTableWidget* Table = nullptr;
    QPushButton* CommonButton = nullptr;
    QPushButton* WholeButton = nullptr;
    QPushButton* CopyTableButton = nullptr;
    QPushButton* CopyGraphButton = nullptr;
    QPushButton* ExportButton = nullptr;
    QPushButton* ReportButton = nullptr;
    QPushButton* CloseButton = nullptr;
    QTimer* IdleTimer = nullptr;

    // --- Repaint cycle, as the viewer's ------------------------------------------------------
    void RepaintGraph();
    void IdleTimerTimer();
    // Computes the figures of the view, draws the graph and fills the table now.
    void RepaintGraph_();
    // The graph as it would be drawn now (the figures of the last repaint).
    CompareGraphInput GraphInput(bool onScreen) const;

    // --- Alignment and pairs -----------------------------------------------------------------
    void SetAlignment(const Alignment& align);
    void AlignComboChange();
    void PairButtonClick();
    void SetPairs(const std::vector<ChannelPair>& pairs);

    // --- Navigation ------------------------------------------------------------------------
    // The view as steps of the axis, and setting it from them (a repaint when it changed).
    ViewRange GridRange() const;
    void SetGridRange(ViewRange v);
    void SetView(const TimeSpan& view);
    void ShowCommonSpan();
    void ShowWholeRecordings();
    void ZoomIn();
    void ZoomOut();
    void GoLeft();
    void GoRight();
    // Home and End: the view's length kept, at the start or the end of the axis.
    void GoHome();
    void GoEnd();
    void GraphPaintboxMouseWheel(QWheelEvent* event);
    void GraphPaintboxMouseDown(QMouseEvent* event);
    void GraphPaintboxMouseMove(QMouseEvent* event);
    void GraphPaintboxMouseUp(QMouseEvent* event);
    void GraphScrollbarScroll(int action);
    void UpdateScrollbar();
    WheelNotches ZoomWheel;
    WheelNotches ScrollWheel;

    // --- Copies and exports -------------------------------------------------------------------
    // The table as text for a spreadsheet: one line per row, cells separated by tabs, a heading
    // line first; each figure's unit in its name ("Average [nT]"), the figures as plain numbers
    // in the locale's notation, an absent one as an empty cell.
    QString TableText() const;
    void CopyTableClick();
    void CopyGraphClick();
    void ExportGraphClick();
    // The comparison report with the letterhead of the report settings and the job of A's
    // folder, over the common span and the whole recordings.
    void ReportClick();

    // --- The viewer's recording changed -------------------------------------------------------
    // Follows a change of A: its figures, pairs (paired again by name and unit where its channels
    // changed), alignment and headings; closes with a word when no pair is left. Nothing happens
    // when A is as it was.
    void FollowRecording();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    void FillHeaders();
    void ShowUnpaired();
    void FillTable();
    void TableItemChanged(int row, int column);
    // The name a save dialog proposes: A's and B's names joined beside A, with this extension.
    QString ProposedName(const QString& extension) const;
    // What FollowRecording compares to tell whether A changed.
    struct Shape
    {
        std::string File;
        std::string Title;
        int Samples = 0;
        double First = 0;
        double Last = 0;
        std::vector<std::string> Channels; // name, unit code and text of each
        std::vector<const void*> Data;
        bool operator==(const Shape&) const = default;
    };
    static Shape ShapeOf(const TAufzeichnung& rec);
    Shape shapeA_;
    std::vector<StatsCache> cachesA_;
    std::vector<StatsCache> cachesB_;
    std::vector<int> pairOfRow_; // the entry of Pairs each table row belongs to
    int32_t scrollbarLargeChange_ = 1;
    // A pan: the step centre and the x where the button went down; nothing outside a drag.
    std::optional<std::pair<int32_t, int>> drag_;
};

} // namespace vurodor
