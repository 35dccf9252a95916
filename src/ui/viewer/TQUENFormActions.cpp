// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer's action list and its menus: which actions exist, their captions, shortcuts and
// initial states, and where each appears.
#include "text/Texte.h"
#include "ui/common/ErrorReport.h"
#include "ui/viewer/TQUENForm.h"

#include <QAction>
#include <QActionGroup>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>

namespace vurodor
{

// Makes an action owned by the window and named so it can be found by object name. The caption is
// left empty for SetCaptions to fill. A null handler leaves the action unconnected, so triggering
// it does nothing; A_Print and the six hidden actions are made that way.
QAction* TQUENForm::NewAction(const char* name, void (TQUENForm::*handler)())
{
    auto* action = new QAction(this);
    action->setObjectName(QLatin1String(name));
    if (handler)
        connect(action, &QAction::triggered, this, handler);
    // Every action belongs to the window itself, so its shortcut works whether or not a menu
    // holds it.
    addAction(action);
    return action;
}

// Must run before CreateMenus and SetCaptions, which use these pointers without checking them for
// null.
void TQUENForm::CreateActions()
{
    A_Open = NewAction("A_Open", &TQUENForm::File_OpenClick);
    A_Open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    A_Save = NewAction("A_Save", &TQUENForm::A_SaveExecute);
    A_Save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // Save and Save As start disabled, since there is nothing to save yet; this code never enables
    // them.
    A_Save->setEnabled(false);
    A_SaveAs = NewAction("A_SaveAs", &TQUENForm::A_SaveAsExecute);
    A_SaveAs->setEnabled(false);
    // Has no handler and is hidden, but CreateMenus still lists it in the file menu.
    A_Print = NewAction("A_Print", nullptr);
    A_Print->setVisible(false);
    A_Quit = NewAction("A_Quit", &TQUENForm::A_QuitExecute);

    A_Zoom_p = NewAction("A_Zoom_p", &TQUENForm::A_Zoom_pExecute);
    // Each zoom action has two shortcuts, the page key and the plus or minus key, and either one
    // triggers it.
    A_Zoom_p->setShortcuts({QKeySequence(Qt::Key_PageUp), QKeySequence(Qt::Key_Plus)});
    A_Zoom_m = NewAction("A_Zoom_m", &TQUENForm::A_Zoom_mExecute);
    A_Zoom_m->setShortcuts({QKeySequence(Qt::Key_PageDown), QKeySequence(Qt::Key_Minus)});
    A_Left = NewAction("A_Left", &TQUENForm::A_LeftExecute);
    A_Right = NewAction("A_Right", &TQUENForm::A_RightExecute);
    A_Viewall = NewAction("A_Viewall", &TQUENForm::A_ViewallExecute);
    // A plain A shows everything, while Shift+A (A_SK_Auto below) is a different key sequence and
    // chooses the automatic scale.
    A_Viewall->setShortcut(QKeySequence(Qt::Key_A));

    A_Comment = NewAction("A_Comment", &TQUENForm::A_CommentExecute);
    A_Comment->setShortcut(QKeySequence(Qt::Key_K));
    A_DeleteVisibleComments =
        NewAction("A_DeleteVisibleComments", &TQUENForm::A_DeleteVisibleCommentsExecute);
    A_Ueberschrift = NewAction("A_Ueberschrift", &TQUENForm::A_UeberschriftExecute);

    A_CopyImage = NewAction("A_CopyImage", &TQUENForm::A_CopyImageExecute);
    A_CopyAll = NewAction("A_CopyAll", &TQUENForm::A_CopyAllExecute);
    A_CopyHisto = NewAction("A_CopyHisto", &TQUENForm::A_CopyHistoExecute);
    A_CopyHistoDate = NewAction("A_CopyHistoDate", &TQUENForm::A_CopyHistoDateExecute);

    // An exclusive group lets only one of its checkable members be checked, so checking one scale
    // entry unchecks the other.
    YScaleGroup = new QActionGroup(this);
    YScaleGroup->setObjectName(QStringLiteral("YScaleGroup123"));
    YScaleGroup->setExclusive(true);
    A_SK_Auto = NewAction("A_SK_Auto", &TQUENForm::A_SK_AutoExecute);
    A_SK_Auto->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_A));
    A_SK_Auto->setCheckable(true);
    A_SK_Auto->setActionGroup(YScaleGroup);
    A_SK_Auto->setChecked(true);
    // Starts out naming the entry checked just above, so it matches the menu before any scale
    // command has run.
    CheckedScaleAction = A_SK_Auto;
    A_SK_Manu = NewAction("A_SK_Manu", &TQUENForm::A_SK_ManuExecute);
    A_SK_Manu->setCheckable(true);
    A_SK_Manu->setActionGroup(YScaleGroup);

    A_schraffierung = NewAction("A_schraffierung", &TQUENForm::A_schraffierungExecute);
    A_schraffierung->setCheckable(true);
    A_Edge = NewAction("A_Edge", &TQUENForm::A_EdgeExecute);
    A_Edge->setCheckable(true);
    A_Flankenkrit = NewAction("A_Flankenkrit", &TQUENForm::A_FlankenkritExecute);
    A_Flankenkrit->setEnabled(false);
    A_vonbis = NewAction("A_vonbis", &TQUENForm::A_vonbisExecute);

    A_KDelete = NewAction("A_KDelete", &TQUENForm::A_KDeleteExecute);
    A_KRename = NewAction("A_KRename", &TQUENForm::A_KRenameExecute);
    A_KFarbeaendern = NewAction("A_KFarbeaendern", &TQUENForm::A_KFarbeaendernExecute);
    A_Kanaelesummieren = NewAction("A_Kanaelesummieren", &TQUENForm::A_KanaelesummierenExecute);
    A_TeslaGaus = NewAction("A_TeslaGaus", &TQUENForm::A_TeslaGausExecute);
    // Sets a dynamic Qt property named "Tag" to 1, which code can read back with property("Tag").
    A_TeslaGaus->setProperty("Tag", 1);
    A_KEinheit = NewAction("A_KEinheit", &TQUENForm::A_KEinheitExecute);
    // Hidden, although it still appears in the channel menu and in the channel tree's menu.
    A_KEinheit->setVisible(false);
    A_HFumrechnen = NewAction("A_HFumrechnen", &TQUENForm::A_HFumrechnenExecute);
    A_HFumrechnen->setVisible(false);

    A_KMLerzeugen2 = NewAction("A_KMLerzeugen2", &TQUENForm::A_KMLerzeugen2Execute);
    A_Wertetabelle = NewAction("A_Wertetabelle", &TQUENForm::A_WertetabelleExecute);
    A_About = NewAction("A_About", &TQUENForm::A_AboutExecute);

    // Loops over the addresses of the six members so that one loop can assign each of them a
    // hidden action with no handler. They are created without names, so each is named separately
    // below.
    for (QAction** hidden :
         {&A_Findoddities, &A_FindEdges, &A_KMLerzeugen, &A_GSMeinlesen, &A_Play, &A_PotentialA})
    {
        *hidden = NewAction("", nullptr);
        (*hidden)->setVisible(false);
    }
    A_Findoddities->setObjectName(QStringLiteral("A_Findoddities"));
    A_FindEdges->setObjectName(QStringLiteral("A_FindEdges"));
    A_KMLerzeugen->setObjectName(QStringLiteral("A_KMLerzeugen"));
    A_GSMeinlesen->setObjectName(QStringLiteral("A_GSMeinlesen"));
    A_Play->setObjectName(QStringLiteral("A_Play"));
    A_PotentialA->setObjectName(QStringLiteral("A_PotentialA"));
}

// Leaves every title empty; SetCaptions sets them later. The order of the menu() calls gives the
// order of the menu bar.
void TQUENForm::CreateMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // Each call adds a new menu at the right end of the bar and gives it an object name.
    auto menu = [bar](const char* name)
    {
        QMenu* m = bar->addMenu(QString());
        m->setObjectName(QLatin1String(name));
        return m;
    };

    M_Datei = menu("M_Datei");
    M_Datei->addActions({A_Open, A_Save, A_SaveAs, A_Print});
    M_Datei->addSeparator();
    M_Datei->addAction(A_Quit);

    M_Edit = menu("M_Edit");
    M_Edit->addActions({A_CopyAll, A_CopyImage, A_CopyHisto, A_CopyHistoDate,
                        A_DeleteVisibleComments, A_Ueberschrift});
    // Made by the menu rather than by NewAction, so it is not one of the window's actions. Its
    // caption is set here and SetCaptions does not change it.
    SettimeItem = M_Edit->addAction(QStringLiteral("Zeit setzen..."));
    SettimeItem->setObjectName(QStringLiteral("SettimeItem"));
    connect(SettimeItem, &QAction::triggered, this, &TQUENForm::A_SettimeExecute);

    M_Ansicht = menu("M_Ansicht");
    // A_Edge is also listed in the extras menu. Both entries are the same action, so checking one
    // shows the check in both places.
    M_Ansicht->addActions({A_Edge, A_vonbis});
    M_YSkalierung = M_Ansicht->addMenu(QString());
    M_YSkalierung->setObjectName(QStringLiteral("M_YSkalierung"));
    M_YSkalierung->addActions({A_SK_Auto, A_SK_Manu});
    M_Ansicht->addSeparator();
    M_Ansicht->addActions({A_Viewall, A_Zoom_m, A_Zoom_p, A_schraffierung});

    M_Kanal = menu("M_Kanal");
    M_Kanal->addActions({A_HFumrechnen, A_Flankenkrit, A_KEinheit, A_TeslaGaus, A_KRename,
                         A_KDelete, A_Kanaelesummieren});
    // Runs PopupMenu2Popup each time the channel menu is about to open, so the state of its
    // entries can be refreshed for the current selection first.
    connect(M_Kanal, &QMenu::aboutToShow, this, &TQUENForm::PopupMenu2Popup);

    M_Extras = menu("M_Extras");
    M_Extras->addActions({A_Edge, A_Flankenkrit, A_Findoddities, A_DeleteVisibleComments,
                          A_KMLerzeugen, A_KMLerzeugen2, A_GSMeinlesen, A_Wertetabelle});

    M_Hilfe = menu("M_Hilfe");
    M_Hilfe->addAction(A_About);

    // The graph's context menu is parented to the window but is not on the menu bar.
    PopupMenuP = new QMenu(this);
    PopupMenuP->setObjectName(QStringLiteral("PopupMenuP"));
    PopupMenuP->addAction(A_Comment);
    K_loesch = PopupMenuP->addAction(QString());
    K_loesch->setObjectName(QStringLiteral("K_loesch"));
    K_loesch->setShortcut(QKeySequence(Qt::Key_L));
    connect(K_loesch, &QAction::triggered, this, &TQUENForm::K_loeschClick);
    // Added to the window so that its L shortcut works while the context menu is closed. The
    // menu's own addAction does not do that.
    addAction(K_loesch);
    PopupMenuP->addAction(A_Ueberschrift);

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    PopupMenu2->addActions({A_HFumrechnen, A_Flankenkrit, A_KEinheit, A_TeslaGaus, A_KRename,
                            A_KDelete, A_CopyHisto, A_CopyHistoDate, A_KFarbeaendern});
    // Starts disabled and has a fixed caption, which SetCaptions does not change.
    PowerToFieldItem = PopupMenu2->addAction(QStringLiteral("µW/m² => mV/m"));
    PowerToFieldItem->setObjectName(QStringLiteral("PowerToFieldItem"));
    PowerToFieldItem->setEnabled(false);
    connect(PowerToFieldItem, &QAction::triggered, this, &TQUENForm::PowerToFieldClick);
}

// Sets every caption from the program's text table: Txt(id) is turned into a QString by Q. The
// dots helper adds "...", so dots(2) gives Txt(2) followed by "...". The menus, actions and
// GroupBox1 must all exist before this runs, because each is used without a null check.
void TQUENForm::SetCaptions()
{
    const auto t = [](int id) { return Q(Txt(id)); };
    const auto dots = [](int id) { return Q(Txt(id)) + QStringLiteral("..."); };

    M_Datei->setTitle(t(0));
    M_Edit->setTitle(t(1));
    M_Ansicht->setTitle(t(25));
    M_YSkalierung->setTitle(t(49));
    M_Kanal->setTitle(t(26));
    M_Extras->setTitle(t(27));
    M_Hilfe->setTitle(t(28));
    GroupBox1->setTitle(t(48));

    A_Open->setText(dots(2));
    A_Save->setText(t(32));
    A_SaveAs->setText(dots(33));
    A_Print->setText(QStringLiteral("Drucken"));
    A_Quit->setText(t(30));
    // The two zoom captions share text 29 and differ only by a " +" or " -" suffix.
    A_Zoom_p->setText(t(29) + QStringLiteral(" +"));
    A_Zoom_m->setText(t(29) + QStringLiteral(" -"));
    A_Left->setText(t(303));
    A_Right->setText(t(304));
    A_Viewall->setText(dots(37));
    A_Comment->setText(dots(31));
    A_DeleteVisibleComments->setText(t(74));
    A_Ueberschrift->setText(t(156));
    A_CopyImage->setText(t(34));
    A_CopyAll->setText(t(40));
    A_CopyHisto->setText(t(38));
    A_CopyHistoDate->setText(t(157));
    A_SK_Auto->setText(t(39));
    A_SK_Manu->setText(dots(41));
    A_schraffierung->setText(t(273));
    A_Edge->setText(t(42));
    A_Flankenkrit->setText(dots(47));
    A_vonbis->setText(t(305));
    A_KDelete->setText(dots(44));
    A_KRename->setText(dots(45));
    A_KFarbeaendern->setText(dots(306));
    A_Kanaelesummieren->setText(t(307));
    // Some captions are fixed strings rather than text table entries, so they do not follow the
    // table's language.
    A_TeslaGaus->setText(QStringLiteral("nT -> mG"));
    A_KEinheit->setText(dots(46));
    A_HFumrechnen->setText(t(275));
    A_KMLerzeugen2->setText(dots(300));
    A_Wertetabelle->setText(dots(281));
    A_About->setText(dots(36));
    // The hidden actions are still given captions, even though they never show.
    A_Findoddities->setText(t(35));
    A_FindEdges->setText(QStringLiteral("FindEdges"));
    A_KMLerzeugen->setText(t(300));
    A_GSMeinlesen->setText(QStringLiteral("GSM"));
    A_Play->setText(QStringLiteral("Play"));
    A_PotentialA->setText(QStringLiteral("Potential"));
}

} // namespace vurodor
