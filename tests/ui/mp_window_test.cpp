// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/VError.h"
#include "support/ScriptedDialogs.h"
#include "ui/common/THFEinheitF.h"
#include "ui/multipoint/TMPPaintBox.h"
#include "ui/multipoint/TQuenMPForm.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace vurodor;
using vurodor::test::ScriptedDialogs;

namespace
{

// Joins the examples folder, given by the compile-time macro VURODOR_EXAMPLES, with a file name;
// the window titles checked below contain this same path.
std::string Example(const char* name) { return std::string(VURODOR_EXAMPLES) + "/" + name; }

// Builds one data set of nine points valued value, value + 1, ..., value + 8 (value 10 gives 10
// through 18) with levels 20, 100 and 500 at indices 1 to 3.
std::unique_ptr<TMPDataSet> Set(const std::string& name, char unit, double value)
{
    auto s = std::make_unique<TMPDataSet>();
    s->Name = name;
    s->UnitCode = unit;
    s->PointCount = 9;
    for (int i = 0; i < 9; ++i)
        s->SetValue(i, value + i);
    // The conversion tests read these levels back: after nT to mG, level 3 of 500 is expected as
    // 5, divided by 100 like the values.
    s->SetLevel(1, 20);
    s->SetLevel(2, 100);
    s->SetLevel(3, 500);
    return s;
}

// Makes n sets named "Set k [nT]" with first values 10, 20, 30, ...; the unit switch rewrites the
// "[nT]" in these names, and the single-copy menu lists them.
MPDataSets Sets(int n, char unit = 'B')
{
    MPDataSets sets;
    for (int k = 0; k < n; ++k)
        sets.push_back(Set("Set " + std::to_string(k) + " [nT]", unit, 10.0 * (k + 1)));
    return sets;
}

// A window whose paint box is exactly width x height pixels, laid out and shown offscreen.
void ShowWithPaintBox(TQuenMPForm& form, int width, int height)
{
    // extra is the room the window needs beyond the paint box for its frame, menus and scroll bar,
    // so adding it aims the box at width x height.
    const QSize extra = form.size() - form.PaintBox()->size();
    form.resize(width + extra.width(), height + extra.height());
    form.show();
    // The layout only settles once the window is shown and its events have run, so the first guess
    // can miss; the second resize adds the remaining gap between the wanted and the actual box
    // size.
    QApplication::processEvents();
    form.resize(form.size() + QSize(width, height) - form.PaintBox()->size());
    QApplication::processEvents();
}

void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton)
{
    // Pressed buttons carried by the event: none on a release, none for a plain move, otherwise
    // the given button; a move sent without a button therefore carries no buttons and must not
    // drag.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton
                                     : button == Qt::NoButton           ? Qt::MouseButtons()
                                                                        : button;
    // sendEvent delivers at once, so the form has updated its selection when Mouse returns and the
    // next line can check it.
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Returns the first action whose text matches exactly, or nullptr when none does; callers assert
// against nullptr before triggering it.
QAction* ItemNamed(QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// Lets the event loop run until done() holds (or a generous limit passes).
template <typename F> bool ProcessUntil(F done)
{
    // Runs the event loop in slices of up to 20 ms for at most 5 seconds; the last call to done()
    // reports the outcome, so a timeout shows as false instead of hanging the test.
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

bool IsFreed(const QPointer<TQuenMPForm>& form)
{
    // A window freed by deleteLater is only deleted when deferred-delete events are delivered;
    // flushing them here lets the QPointer turn null if deletion was scheduled.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return form.isNull();
}

} // namespace

TEST(TQuenMPForm, StartsEmptyWithItsCaptions)
{
    TQuenMPForm form;
    EXPECT_EQ(form.windowTitle(), "DEVava 9PM");
    form.show();
    QApplication::processEvents();
    // 856 x 561 inside: the paint box with the scroll bar at its right.
    EXPECT_EQ(form.PaintBox()->width() + form.ScrollBar()->width(), 856);
    EXPECT_EQ(form.PaintBox()->height(), 561);
    EXPECT_EQ(form.Amgnt->text(), "nt -> mG");
    EXPECT_EQ(form.rel_maxA->text(), "relativ zum Maximalwert");
    // -1 means no tile is selected; with no data sets nothing can be.
    EXPECT_EQ(form.SelectedIndex(), -1);
    EXPECT_TRUE(form.DataSets().empty());
    EXPECT_FALSE(form.AHFEinheit->isVisible());
    // This attribute is why closing a window opened by OpenFile frees it, as the later tests
    // check.
    EXPECT_TRUE(form.testAttribute(Qt::WA_DeleteOnClose));
}

TEST(TQuenMPForm, LoadsTheSampleFiles)
{
    struct Case
    {
        const char* file;
        const char* shot;
        bool analyser;
    };
    // The analyser flag says whether AHFEinheit should be visible for that file; the dialog test
    // below shows it appearing once a set of unit code 'U' is present.
    for (const Case& c : {Case{"Bett.9PM", "mp-window-9PM.png", true},
                          Case{"Schreibtisch.4PM", "mp-window-4PM.png", false},
                          Case{"Kinderbett.6PM", "mp-window-6PM.png", false}})
    {
        TQuenMPForm form(Example(c.file));
        EXPECT_EQ(form.windowTitle().toStdString(), "ZUV Soft MPM: " + Example(c.file));
        EXPECT_EQ(form.DataSets().size(), 3u);
        EXPECT_EQ(form.AHFEinheit->isVisible(), c.analyser) << c.file;
        // The single-copy menu holds one action per data set, the first named after the first set.
        ASSERT_EQ(form.SingleCopyMenu()->actions().size(), 3);
        EXPECT_EQ(form.SingleCopyMenu()->actions()[0]->text().toStdString(),
                  form.DataSets()[0]->Name);
        ShowWithPaintBox(form, 856, 561);
        Mouse(form.PaintBox(), QEvent::MouseMove, {100, 100});
        const QImage shot = form.grab().toImage();
        // The first tile's picture is drawn: its area is not the window's background.
        const QPoint inTile = form.PaintBox()->mapTo(&form, QPoint(150, 150));
        EXPECT_NE(shot.pixel(inTile), form.palette().color(QPalette::Window).rgb()) << c.file;
        const QByteArray dir = qgetenv("VURODOR_SHOTS_DIR");
        if (!dir.isEmpty())
            shot.save(QDir(QString::fromLocal8Bit(dir)).filePath(c.shot));
    }
}

TEST(TQuenMPForm, GridOfSevenInAThousandPixels)
{
    // Seven sets in 1000 pixels give two columns and four rows of 350 pixels, so the content is
    // 1400 tall.
    TQuenMPForm form(Sets(7));
    ShowWithPaintBox(form, 1000, 500);
    ASSERT_EQ(form.PaintBox()->width(), 1000);
    EXPECT_EQ(form.ScrollMaximum(), 1400);
    // The scroll bar's maximum is the content height minus the 500-pixel view, 1400 - 500 = 900.
    EXPECT_EQ(form.ScrollBar()->maximum(), 900); // the last row ends at the bottom
    ShowWithPaintBox(form, 300, 500);
    // At 300 pixels, narrower than a tile, one column remains, so seven rows of 350.
    EXPECT_EQ(form.ScrollMaximum(), 7 * 350); // one column
}

TEST(TQuenMPForm, SelectionFollowsTheMouse)
{
    TQuenMPForm form(Sets(3));
    ShowWithPaintBox(form, 1000, 800);
    QWidget* box = form.PaintBox();
    // With 350-pixel tiles in two columns, (100, 100) is tile 0 and (100, 400), row 1 column 0, is
    // tile 2; (400, 400) would be tile 3, but only three sets exist.
    Mouse(box, QEvent::MouseMove, {100, 100});
    EXPECT_EQ(form.SelectedIndex(), 0);
    Mouse(box, QEvent::MouseMove, {100, 400});
    EXPECT_EQ(form.SelectedIndex(), 2);
    Mouse(box, QEvent::MouseMove, {400, 400}); // below the last tile
    EXPECT_EQ(form.SelectedIndex(), -1);
    Mouse(box, QEvent::MouseMove, {360, 10});
    EXPECT_EQ(form.SelectedIndex(), 1);
    // x = 750 lies past the two 350-pixel columns, which end at 700.
    Mouse(box, QEvent::MouseMove, {750, 10}); // right of the last column
    EXPECT_EQ(form.SelectedIndex(), -1);
}

TEST(TQuenMPForm, ModesThroughThePopup)
{
    TQuenMPForm form(Sets(3));
    ShowWithPaintBox(form, 1000, 800);
    Mouse(form.PaintBox(), QEvent::MouseMove, {360, 10});
    ASSERT_EQ(form.SelectedIndex(), 1);
    // The mode action acts on the selected set only: set 1 becomes relative to its maximum, so
    // none of its nine values is above 0, while set 0 stays absolute.
    form.rel_maxA->trigger();
    const TMPDataSet& s = *form.DataSets()[1];
    EXPECT_EQ(s.Mode(), TMPDataSet::RelativeToMax);
    for (int i = 0; i < 9; ++i)
        EXPECT_LE(s.Value(i), 0);
    EXPECT_EQ(form.DataSets()[0]->Mode(), TMPDataSet::Absolute);

    // Emitting aboutToShow by hand runs the code that sets the check marks from the selected set's
    // mode without opening the menu.
    emit form.GraphPopup()->aboutToShow();
    EXPECT_TRUE(form.rel_maxA->isChecked());
    EXPECT_FALSE(form.rel_absA->isChecked());
    EXPECT_FALSE(form.rel_avgA->isChecked());

    form.rel_avgA->trigger();
    EXPECT_EQ(s.Mode(), TMPDataSet::RelativeToMean);
    // Tile 0 is still absolute, so after selecting it the marks follow that set: they come from
    // the set selected when the pop-up opens.
    Mouse(form.PaintBox(), QEvent::MouseMove, {10, 10});
    emit form.GraphPopup()->aboutToShow();
    EXPECT_TRUE(form.rel_absA->isChecked());
    EXPECT_FALSE(form.rel_avgA->isChecked());

    // Nothing under the mouse: the marks stay, no mode changes.
    Mouse(form.PaintBox(), QEvent::MouseMove, {10, 790});
    ASSERT_EQ(form.SelectedIndex(), -1);
    form.rel_minA->trigger();
    for (const auto& set : form.DataSets())
        EXPECT_NE(set->Mode(), TMPDataSet::RelativeToMin);
}

// Set 0 is a 'B' set in nT; the 'E' set beside it must be left as it is by the unit switch.
TEST(TQuenMPForm, NanoTeslaToMilliGaussAndBack)
{
    MPDataSets sets = Sets(1);
    sets.push_back(Set("E [V/m]", 'E', 1));
    TQuenMPForm form(std::move(sets));
    // The first trigger turns 'B' into 'b', "[nT]" into "[mG]" in the name and divides values and
    // levels by 100 (10 to 0.1, 500 to 5); the action's text then offers the way back.
    form.Amgnt->trigger();
    EXPECT_EQ(form.Amgnt->text(), "mG -> nT");
    EXPECT_EQ(form.DataSets()[0]->Name, "Set 0 [mG]");
    EXPECT_EQ(form.DataSets()[0]->UnitCode, 'b');
    EXPECT_DOUBLE_EQ(form.DataSets()[0]->RawValue(0), 0.1);
    EXPECT_DOUBLE_EQ(form.DataSets()[0]->Level3(), 5);
    EXPECT_EQ(form.DataSets()[1]->Name, "E [V/m]");
    // The single-copy menu's entries are renamed along with the sets.
    EXPECT_EQ(form.SingleCopyMenu()->actions()[0]->text(), "Set 0 [mG]");
    form.Amgnt->trigger();
    EXPECT_EQ(form.Amgnt->text(), "nT -> mG");
    EXPECT_EQ(form.DataSets()[0]->Name, "Set 0 [nT]");
    // Going back multiplies by 100, so 0.1 returns to 10 only within floating-point rounding,
    // hence EXPECT_NEAR.
    EXPECT_NEAR(form.DataSets()[0]->RawValue(0), 10, 1e-12);
    EXPECT_NEAR(form.DataSets()[0]->Level1(), 20, 1e-12);
}

TEST(TQuenMPForm, AnalyserConversionThroughTheDialog)
{
    TQuenMPForm form(Example("Schreibtisch.4PM"));
    EXPECT_FALSE(form.AHFEinheit->isVisible());
    // After a set of unit 'U' is added and the view refreshed with UpdateView, AHFEinheit is
    // visible.
    form.AddDataSet(Set("HF-Analyser [mV]", 'U', 0.5));
    form.UpdateView();
    EXPECT_TRUE(form.AHFEinheit->isVisible());

    // ScriptedDialogs answers each dialog the form runs with the next queued function; a rejected
    // dialog must leave set 3 at unit 'U' and value 0.5.
    ScriptedDialogs dialogs;
    dialogs.dialogs.push_back([](QDialog&) { return int(QDialog::Rejected); });
    form.AHFEinheit->trigger();
    EXPECT_EQ(form.DataSets()[3]->UnitCode, 'U');
    EXPECT_DOUBLE_EQ(form.DataSets()[3]->RawValue(0), 0.5);

    // The choices 1, 6, 1 give factor 8000 in the dialog test, and 0.5 x 8000 = 4000 is the first
    // converted value; the levels do not follow the factor but become 0.1 and 1000.
    dialogs.dialogs.push_back(
        [](QDialog& d)
        {
            auto& hf = dynamic_cast<THFEinheitF&>(d);
            hf.findChild<QComboBox*>("HFSCombo")->setCurrentIndex(1);
            hf.findChild<QComboBox*>("HFCombo")->setCurrentIndex(6);
            hf.findChild<QComboBox*>("ASCombo")->setCurrentIndex(1);
            return int(QDialog::Accepted);
        });
    form.AHFEinheit->trigger();
    const TMPDataSet& hf = *form.DataSets()[3];
    EXPECT_EQ(hf.UnitCode, 'P');
    EXPECT_EQ(hf.Name, "HF uW/m^2");
    EXPECT_DOUBLE_EQ(hf.RawValue(0), 4000);
    EXPECT_DOUBLE_EQ(hf.Level1(), 0.1);
    EXPECT_DOUBLE_EQ(hf.Level3(), 1000);
    // With no 'U' set left the action hides again, and the sets that were not analyser sets keep
    // their units.
    EXPECT_FALSE(form.AHFEinheit->isVisible());
    EXPECT_EQ(form.DataSets()[0]->UnitCode, 'B'); // others untouched
    // One title is recorded per dialog run: the rejected one and the accepted one.
    EXPECT_EQ(dialogs.dialogTitles.size(), 2);
}

TEST(TQuenMPForm, CopiesPicturesToTheClipboard)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    {
        // With no data sets the copy action leaves the clipboard as it was, text and no image.
        TQuenMPForm empty;
        clipboard->setText("keep");
        empty.GraphenKopierenA->trigger();
        EXPECT_EQ(clipboard->text(), "keep");
        EXPECT_TRUE(clipboard->image().isNull());
    }

    // Five sets copied together give two 500-pixel columns (1000 wide) and three rows; each row is
    // 500 plus some th, so the height is 3 x (500 + th) with th above 0.
    TQuenMPForm form(Sets(5));
    form.GraphenKopierenA->trigger();
    const QImage all = clipboard->image();
    ASSERT_FALSE(all.isNull());
    EXPECT_EQ(all.width(), 1000); // two columns
    const int th = all.height() / 3 - 500;
    EXPECT_GT(th, 0);
    EXPECT_EQ(all.height(), 3 * (500 + th)); // three rows
    // No override cursor may remain once copying is done.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // One set copied alone gives a 500 x 500 image.
    QAction* item = ItemNamed(form.SingleCopyMenu(), "Set 3 [nT]");
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_EQ(clipboard->image().size(), QSize(500, 500));

    // The pop-up's item copies the tile under the mouse, and nothing without one.
    clipboard->setText("keep");
    // No mouse move has selected a tile on this form, so the pop-up item has nothing to copy and
    // the text stays.
    form.einzGrKopierenPU->trigger();
    EXPECT_EQ(clipboard->text(), "keep");
}

TEST(TQuenMPForm, ScrollsByWheelAndDrag)
{
    TQuenMPForm form(Sets(7));
    ShowWithPaintBox(form, 1000, 500);
    QWidget* box = form.PaintBox();
    // A wheel delta of -120 scrolls down by 120, as MPScrollBy(0, -120, ...) gives.
    QWheelEvent wheel(QPointF(100, 100), box->mapToGlobal(QPointF(100, 100)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &wheel);
    EXPECT_EQ(form.ScrollPosition(), 120);

    // Dragging the tiles up by 200 pixels scrolls down by as much once the timer fires.
    Mouse(box, QEvent::MouseButtonPress, {100, 300}, Qt::LeftButton);
    Mouse(box, QEvent::MouseMove, {100, 200});
    Mouse(box, QEvent::MouseMove, {100, 100});
    Mouse(box, QEvent::MouseButtonRelease, {100, 100}, Qt::LeftButton);
    EXPECT_TRUE(ProcessUntil([&] { return form.ScrollPosition() == 320; }))
        << form.ScrollPosition();
    Mouse(box, QEvent::MouseMove, {100, 400}); // no button: no drag
    QApplication::processEvents();
    EXPECT_EQ(form.ScrollPosition(), 320);

    // A delta of -5000 would pass the end; the position is held at the scroll maximum, 1400 - 500
    // = 900.
    QWheelEvent far(QPointF(100, 100), box->mapToGlobal(QPointF(100, 100)), QPoint(),
                    QPoint(0, -5000), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &far);
    EXPECT_EQ(form.ScrollPosition(), 900);
}

TEST(TQuenMPForm, NonModalWindowFreesItselfOnClose)
{
    // OpenFile returns a window already shown; the QPointer turns null once it is deleted.
    QPointer<TQuenMPForm> form = TQuenMPForm::OpenFile(Example("Bett.9PM"));
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());
    // BeendenA closes the window, and with WA_DeleteOnClose the deferred delete frees it.
    form->BeendenA->trigger();
    EXPECT_TRUE(IsFreed(form));
}

TEST(TQuenMPForm, ModalWindowIsFreedOnceByItsOpener)
{
    ScriptedDialogs dialogs;
    QPointer<TQuenMPForm> seen;
    // ShowFileModal runs the window as a dialog through ScriptedDialogs; closing it inside must
    // not free it, since the opener still uses it after the dialog returns.
    dialogs.dialogs.push_back(
        [&](QDialog& d)
        {
            seen = dynamic_cast<TQuenMPForm*>(&d);
            EXPECT_EQ(seen->DataSets().size(), 3u);
            seen->BeendenA->trigger(); // closing must not free it under the opener
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(seen.isNull());
            return int(QDialog::Rejected);
        });
    TQuenMPForm::ShowFileModal(Example("Kinderbett.6PM"), nullptr);
    EXPECT_TRUE(dialogs.dialogs.empty());
    // Once ShowFileModal has returned, the window is gone: the opener freed it.
    EXPECT_TRUE(seen.isNull());
    ASSERT_EQ(dialogs.dialogTitles.size(), 1);
    EXPECT_TRUE(dialogs.dialogTitles[0].startsWith("ZUV Soft MPM: "));
}

// A reader error is shown with the file and its line, over a window that shows what was read
// until then; a file of which nothing could be read gives the message and no window.
TEST(TQuenMPForm, ReaderErrorsAreShownOverWhatWasRead)
{
    const std::string fixtures = std::string(VURODOR_FIXTURES) + "/../../multipoint/fixtures/";
    const std::string eleven = fixtures + "eleven_points.9PM";
    // The expected message is compared verbatim, with the file and the line at which reading
    // stopped.
    const QString where = QString::fromStdString(eleven + ", line 12: to many points");
    {
        ScriptedDialogs dialogs;
        QPointer<TQuenMPForm> form = TQuenMPForm::OpenFile(eleven);
        ASSERT_FALSE(form.isNull());
        EXPECT_TRUE(form->isVisible());
        ASSERT_EQ(form->DataSets().size(), 1u);
        // The one set read keeps its point at index 9 (value 100), read before the error, and the
        // copy menu lists only that set.
        EXPECT_DOUBLE_EQ(form->DataSets()[0]->RawValue(9), 100);
        EXPECT_EQ(form->SingleCopyMenu()->actions().size(), 1);
        EXPECT_EQ(dialogs.messages, QStringList{where});
        // Closing and flushing deferred deletes frees the window before the later check that no
        // TQuenMPForm remains among the top-level widgets.
        form->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    {
        ScriptedDialogs dialogs;
        size_t shown = 0;
        dialogs.dialogs.push_back(
            [&](QDialog& d)
            {
                // The dialog only opens after the message has been shown.
                EXPECT_EQ(dialogs.messages, QStringList{where}); // the message came first
                shown = dynamic_cast<TQuenMPForm&>(d).DataSets().size();
                return int(QDialog::Rejected);
            });
        TQuenMPForm::ShowFileModal(eleven, nullptr);
        EXPECT_EQ(shown, 1u);
    }
    {
        ScriptedDialogs dialogs; // no window: an unscripted dialog would throw
        const std::string missing = fixtures + "missing.9PM";
        // For a missing file neither call opens a window; each shows one message, two in all, the
        // first naming the file.
        EXPECT_EQ(TQuenMPForm::OpenFile(missing), nullptr);
        TQuenMPForm::ShowFileModal(missing, nullptr);
        ASSERT_EQ(dialogs.messages.size(), 2);
        EXPECT_TRUE(dialogs.messages[0].contains("missing.9PM"));
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(dynamic_cast<TQuenMPForm*>(w), nullptr);

    // A window that loads itself keeps what was read until the error, which goes on to its caller.
    TQuenMPForm form;
    EXPECT_THROW(form.LoadFile(eleven), VError);
    ASSERT_EQ(form.DataSets().size(), 1u);
}
