// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/TAufzeichnung.h"
#include "render/graph/GraphInput.h"
#include "render/report/ReportHeader.h"
#include "render/navigation/Gestures.h"
#include "render/navigation/WheelNotches.h"
#include "ui/viewer/FileStamp.h"

#include <QMainWindow>
#include <QPoint>
#include <QRect>
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QActionGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QScrollBar;
class QSplitter;
class QStatusBar;
class QTimer;
class QTreeWidgetItem;

namespace vurodor
{

class TChannelTree;
class TCompareForm;
class TNeuPaintbox;
class TPaintBox;

// The viewer window: one recording, its channel tree with statistics panels on the left, the
// time graph with its scroll bar on the right, the status readout along the bottom, and the menus
// and actions of all viewer functions.
//
// The window is split over several sources: TQUENForm.cpp (creation, layout, repaint cycle, status
// box, keys), TQUENFormActions.cpp (actions and menus), TQUENFormTree.cpp (channel tree),
// TQUENFormFiles.cpp (open, load, save, close), TQUENFormCommands.cpp (scale, title, about) and
// TQUENFormNavigation.cpp / TQUENFormFeatures.cpp (handlers whose work lives elsewhere),
// comments, channel operations and edge criteria in TQUENFormComments.cpp,
// TQUENFormChannels.cpp and TQUENFormEdges.cpp, and TQUENFormExports.cpp (the report, picture
// and CSV files, and files dropped onto the window).
class TQUENForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit TQUENForm(QWidget* parent = nullptr);
    ~TQUENForm() override;

    // --- State besides the recording -----------------------------------------------------
    TAufzeichnung Recording;
    std::array<uint32_t, kMaxChannels> ChannelColors{};
    std::array<bool, kMaxChannels> ChannelVisible{};
    int32_t SelectedChannel = -1;
    int32_t ManualTop = -1;
    double YTop = 0;
    double YBottom = 0;
    int32_t CursorIndex = 0;

    // The current drag in the graph: MouseMode, GesturePoints, MouseSumX/Y, DragCentre, Gesture.
    MouseGesture Mouse;

    QAction* PowerToFieldItem = nullptr; // "µW/m² => mV/m" in the channel menu
    QPointer<QWidget> ValueTableForm;    // the open value table window, if any

    // --- Controls ----------------------------------------------------------------------------
    QWidget* Panel1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    TChannelTree* ChannelTree = nullptr;
    QSplitter* Splitter = nullptr;
    QWidget* RightPanel = nullptr;
    QScrollBar* GraphScrollbar = nullptr;
    TNeuPaintbox* GraphPaintbox = nullptr;
    TPaintBox* StatusBox = nullptr;
    QStatusBar* StatusBar1 = nullptr; // hidden; three panels
    std::array<QLabel*, 3> StatusPanels{};
    QTimer* IdleTimer1 = nullptr;
    QTimer* MouseMoveTimer = nullptr;
    // The message line above the status box: what a load or a save could not keep, told once
    // without a box to click away. Hidden while it has nothing to say.
    QFrame* MessagePanel = nullptr;
    QLabel* MessageLine = nullptr;
    // Shows text in the message line; an empty text hides it.
    void ShowMessageLine(const QString& text);

    // The open and save dialogs: their initial directory and the file name last chosen.
    QString OpenDialogInitialDir;
    QString OpenDialogFileName;
    QString SaveDialogInitialDir;

    // Menus (the main menu's entries, the graph's and the channel tree's context menus).
    QMenu* M_Datei = nullptr;
    QMenu* M_Edit = nullptr;
    QMenu* M_Ansicht = nullptr;
    QMenu* M_YSkalierung = nullptr;
    QMenu* M_Kanal = nullptr;
    QMenu* M_Extras = nullptr;
    QMenu* M_Hilfe = nullptr;
    QMenu* PopupMenuP = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* K_loesch = nullptr;    // delete the comment under the cursor (graph menu)
    QAction* SettimeItem = nullptr; // "Zeit setzen..." in the edit menu

    // --- Action list -------------------------------------------------------------------------
    QAction* A_Open = nullptr;
    QAction* A_Save = nullptr;
    QAction* A_SaveAs = nullptr;
    QAction* A_Print = nullptr;
    QAction* A_Quit = nullptr;
    QAction* A_Zoom_p = nullptr;
    QAction* A_Zoom_m = nullptr;
    QAction* A_Left = nullptr;
    QAction* A_Right = nullptr;
    QAction* A_Viewall = nullptr;
    QAction* A_Comment = nullptr;
    QAction* A_DeleteVisibleComments = nullptr;
    QAction* A_Ueberschrift = nullptr;
    QAction* A_CopyImage = nullptr;
    QAction* A_CopyAll = nullptr;
    QAction* A_CopyHisto = nullptr;
    QAction* A_CopyHistoDate = nullptr;
    QAction* A_SK_Auto = nullptr;
    QAction* A_SK_Manu = nullptr;
    QActionGroup* YScaleGroup = nullptr;   // radio group 123
    QAction* CheckedScaleAction = nullptr; // the scale entry checked by the last scale command
    QAction* A_schraffierung = nullptr;
    QAction* A_Edge = nullptr;
    QAction* A_Flankenkrit = nullptr;
    QAction* A_vonbis = nullptr;
    QAction* A_KDelete = nullptr;
    QAction* A_KRename = nullptr;
    QAction* A_KFarbeaendern = nullptr;
    QAction* A_Kanaelesummieren = nullptr;
    QAction* A_TeslaGaus = nullptr;
    QAction* A_KEinheit = nullptr;
    QAction* A_HFumrechnen = nullptr;
    QAction* A_KMLerzeugen2 = nullptr;
    QAction* A_Wertetabelle = nullptr;
    QAction* A_About = nullptr;
    // Present but hidden, without a function in this window.
    QAction* A_Findoddities = nullptr;
    QAction* A_FindEdges = nullptr;
    QAction* A_KMLerzeugen = nullptr;
    QAction* A_GSMeinlesen = nullptr;
    QAction* A_Play = nullptr;
    QAction* A_PotentialA = nullptr;

    // --- Channel tree ------------------------------------------------------------------------
    void BuildChannelTree();
    void ChannelTreeCustomDrawItem(QPainter& p, const QRect& row, QTreeWidgetItem* node, int level);
    void ChannelTreeExpanded(QTreeWidgetItem* node);
    void ChannelTreeCollapsed(QTreeWidgetItem* node);
    void ChannelTreeSelectionChanged();
    void ChannelTreeChange();
    void ChannelTreeClick();
    void PopupMenu2Popup();
    // The channel of a tree node, or nullptr when its data is not a channel of the recording.
    TKanal* ChannelOfNode(const QTreeWidgetItem* node) const;
    int IndexOfChannel(const TKanal* k) const;
    // The channel node of channel i, or nullptr.
    QTreeWidgetItem* NodeOfChannel(int i) const;

    // --- Window --------------------------------------------------------------------------------
    void SetWindowCaption();
    int32_t IndexOfTime(int32_t lo, int32_t hi, double t) const;
    void FormKeyDown(QKeyEvent* event);

    // --- Repaint cycle ----------------------------------------------------------------------
    // The one way to ask for a new drawing: (re)starts the idle timer.
    void RepaintGraph();
    void IdleTimer1Timer();
    // Draws the graph into GraphPaintbox.Bitmap now.
    void RepaintGraph_();
    // Draws the whole graph into rect (right and bottom exclusive as QRect(0, 0, w, h) gives),
    // with the edge display as the menu has it.
    void PaintGraph(QPainter& p, const QRect& rect, bool OnScreen);
    void makestats(bool AllChannels, int Columns);
    void DrawChannelStats(int channelIndex, QPainter& p, const QRect& rect);
    void StatusBoxPaint(QPainter& p);

    // --- File commands ------------------------------------------------------------------------
    void File_OpenClick();
    void LoadLogFile(const QString& F);
    void A_SaveExecute();
    void A_SaveAsExecute();
    void A_QuitExecute();
    bool FormCloseQuery();
    void FormDestroy();
    // The save question; QMessageBox::Yes, No or Cancel.
    int AskSave();
    // The one decision whether the open recording may be replaced by another file or dropped with
    // the window: the save question when there are unsaved changes. Every path that opens or
    // loads a recording, and closing, asks it. "Do NOT Save" settles that set of changes: it is
    // not asked about again. False when the user cancelled or the save failed.
    bool SaveQuestionBeforeReplacing();
    // Saves to FileName, asking first when another program changed the file since it was loaded
    // or saved; false when the save failed (reported already, Modified still set) or the user
    // cancelled.
    bool SaveRecording();
    // The save dialog, then the save under the chosen name and the voice notes copied beside it;
    // false when cancelled or failed.
    bool SaveRecordingAs();
    // Writes the recording to path. Only a save that succeeded makes path the window's file (name,
    // caption, stamp) and clears Modified; a failed one is reported and changes nothing.
    bool WriteRecording(const QString& path);
    enum class ChangedOnDiskAnswer
    {
        Overwrite,
        SaveAs,
        Cancel
    };
    // "The file was changed by another program ...": overwrite, save as, or cancel.
    ChangedOnDiskAnswer AskChangedOnDisk();
    // Copies the WAVE files of the voice notes beside a recording just saved at path, asking
    // before one there is replaced; tells which could not be copied.
    void CopyVoiceNotesBeside(const QString& path);
    // The window's file as the last load or save left it, so that a save notices another
    // program's change.
    QString StampedPath;
    FileStamp Stamp;
    // True while a file is being read: drawing waits and a second open is refused.
    bool Loading = false;
    // Files for the first Open to take instead of showing its dialog (without the program's name);
    // that Open empties it. Empty unless set: the launcher opens the file named at start itself.
    QStringList CommandLineArguments;

    // --- Commands of this window ---------------------------------------------------------------
    void A_SK_AutoExecute();
    void A_SK_ManuExecute();
    void A_UeberschriftExecute();
    void A_schraffierungExecute();
    void A_AboutExecute();
    void A_EdgeExecute();

    // --- Navigation (zoom, scroll, cursor) -----------------------------------------------------
    void A_Zoom_pExecute();
    void A_Zoom_mExecute();
    void A_LeftExecute();
    void A_RightExecute();
    void A_ViewallExecute();
    // Sets the viewed range and asks for a repaint when it changed.
    void SetViewRange(int32_t from, int32_t to);
    void UpdateScrollbar();
    // action is the QAbstractSlider::SliderAction that moved the scroll bar.
    void GraphScrollbarScroll(int action);
    // The step of a click beside the scroll bar's thumb, as the last UpdateScrollbar set it; it
    // keeps its value while the view is too short to set one (at first, a step of one sample).
    int32_t ScrollbarLargeChange = 1;
    void GraphPaintboxMouseDown(QMouseEvent* event);
    void GraphPaintboxMouseMove(QMouseEvent* event);
    void GraphPaintboxMouseUp(QMouseEvent* event);
    // One mouse move of the graph at (x, y); the release calls it once more without a sender.
    void GraphMouseMoveAt(int x, int y, bool hasSender);
    void GraphPaintboxMouseWheel(QWheelEvent* event);
    // The vertical wheel zooms, the sideways one scrolls; each counts whole notches.
    WheelNotches ZoomWheel;
    WheelNotches ScrollWheel;
    void GraphPaintboxResize();
    void MouseMoveTimerTimer();
    // Plays an audio comment clicked in the graph; says so when nothing can play it.
    void PlayAudioComment(const TWaveFile& wave);

    // --- Features whose work lives in other modules --------------------------------------------
    void A_CommentExecute();
    void A_DeleteVisibleCommentsExecute();
    void K_loeschClick();
    void PopupMenuPPopup();
    void A_CopyImageExecute();
    void A_CopyAllExecute();
    void A_CopyHistoExecute();
    void A_CopyHistoDateExecute();
    void A_FlankenkritExecute();
    // The criteria dialog's change handler: applies its choice to the channels as a preview.
    void FlKritFormChange(QObject* sender);
    void A_vonbisExecute();
    void A_SettimeExecute();
    void A_KDeleteExecute();
    void A_KRenameExecute();
    void A_KFarbeaendernExecute();
    void A_KanaelesummierenExecute();
    void A_TeslaGausExecute();
    void A_KEinheitExecute();
    void A_HFumrechnenExecute();
    void PowerToFieldClick();
    // False, after telling the user, when the recording cannot take one more channel.
    bool RoomForDerivedChannel();
    // Gives a channel just derived from the selected one its colour, shows it and redraws.
    void ShowDerivedChannel(int k);
    void A_KMLerzeugen2Execute();
    void A_WertetabelleExecute();

    // --- Report, picture files and dropped files -----------------------------------------------
    QAction* A_Report = nullptr;         // "Bericht als PDF..." in the file menu
    QAction* A_ExportGraph = nullptr;    // "Graph exportieren..." in the file menu
    QAction* A_ReportSettings = nullptr; // "Berichtseinstellungen..." in the file menu
    QAction* A_ExportCsv = nullptr;      // "Daten als CSV exportieren..." in the file menu
    void A_ReportExecute();
    void A_ExportGraphExecute();
    // The report's letterhead in a dialog, kept in the user's settings once OK is pressed; a logo
    // that cannot be read is told and the dialog shown again.
    void A_ReportSettingsExecute();
    // The samples of the viewed range as CSV, separated as the system's spreadsheets expect.
    void A_ExportCsvExecute();
    // The graph as the window would paint it now: on the screen, or for pictures that are not
    // the screen.
    GraphInput GraphInputOf(bool onScreen);
    // Opens a file as the open command does once a file is chosen: the save question first,
    // then the load. Every way a file reaches the window other than its own Open comes here.
    void OpenChosenFile(const QString& F);

    // --- Strips per unit ----------------------------------------------------------------------
    // "One strip per unit" in the view menu: the channels in strips, one per unit, each with its
    // own scale; off at first, kept in the user's settings.
    QAction* A_UnitStrips = nullptr;
    void A_UnitStripsExecute();
    // With strips, the plot of the strip whose scale YTop and YBottom are (the threshold drag
    // reads it); empty for the single graph.
    QRect ScalePlot;

    // --- The job of the recording's folder -----------------------------------------------------
    // The letterhead of the user's settings with the job kept beside the recording; false, after
    // telling why, when a logo or the job file cannot be read.
    bool ReportHeaderOfRecording(ReportHeader& header);

    // --- Comparison with a second recording ---------------------------------------------------
    QAction* A_Compare = nullptr; // "Compare with..." in the file menu
    void A_CompareExecute();
    // The comparison window, open beside the viewer until it is closed.
    QPointer<TCompareForm> CompareForm;
    // Tells the comparison window that the recording changed; it follows, or closes with a word.
    void RecordingChangedForCompare(bool replaced);
    // Reads the recording to compare with, with the open command's progress window and messages;
    // nothing when it cannot be read.
    std::unique_ptr<TAufzeichnung> LoadRecordingToCompare(const QString& F);

    // --- Exceedance periods ----------------------------------------------------------------------
    QAction* A_Periods = nullptr; // "Exceedance periods..." in the extras menu
    QPointer<QWidget> PeriodsForm; // the open periods window, if any
    void A_PeriodsExecute();
    // The periods to shade in the graph: those of the periods window while it is shown.
    std::vector<std::pair<int32_t, int32_t>> PeriodShading();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void CreateControls();
    void CreateActions();
    void CreateMenus();
    void SetCaptions();
    void CreateExportActions();
    void CreateCompareAction();
    void CreatePeriodsAction();
    void CreateViewChoiceActions();
    QAction* NewAction(const char* name, void (TQUENForm::*handler)());
    bool destroyed_ = false;
};

} // namespace vurodor
