// SPDX-License-Identifier: GPL-3.0-or-later
// A seeded monkey over the windows: thousands of random but legal events (keys, wheel, drags on
// the graph and the edge strip, clicks on the channel tree and the status box, every menu entry,
// with every dialog answered at random) on the sample recordings and multi-point files. After each
// event the recording must still be consistent; at the end a save must read back to the same
// recording. A failure prints the seed; VURODOR_MONKEY_SEED replays it (VURODOR_MONKEY_EVENTS sets
// the number of events), and a crash prints the events that led to it.
#include "core/LogReader.h"
#include "monkey_support.h"
#include "support/CrashNote.h"
#include "text/Texte.h"
#include "ui/common/ToolWindows.h"
#include "ui/common/ViewSettings.h"
#include "ui/multipoint/TMPPaintBox.h"
#include "ui/multipoint/TQuenMPForm.h"
#include "ui/viewer/AudioPlayer.h"
#include "ui/viewer/TChannelTree.h"
#include "ui/viewer/TNeuPaintbox.h"
#include "ui/viewer/TPaintBox.h"
#include "ui/viewer/TQUENForm.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidgetItemIterator>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace vurodor
{
namespace
{

using test::Monkey;
using test::RandomDialogs;

std::string S(const QString& s) { return s.toStdString(); }
std::string Pt(QPoint p) { return "(" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")"; }

void SendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)),
                  type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void SendWheel(QWidget* w, QPoint at, QPoint delta)
{
    QWheelEvent e(QPointF(at), w->mapToGlobal(QPointF(at)), QPoint(), delta, Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

// Actions that would reach outside the program: printing, and playing a sound with the desktop's
// player (the play button of the audio bars is routed to a stub instead).
bool ReachesOutside(const QAction* a)
{
    const QString name = a->objectName() + QLatin1Char(' ') + a->text();
    return name.contains(QLatin1String("Print"), Qt::CaseInsensitive) ||
           name.contains(QLatin1String("Druck"), Qt::CaseInsensitive) ||
           name.contains(QLatin1String("Play"), Qt::CaseInsensitive);
}

// The user's way into a menu: opens it (its preparing handlers run), picks an entry, descends into
// sub-menus, closes them all and runs the entry. Only enabled, visible entries are picked.
void PickFromOpenMenu(Monkey& m)
{
    QAction* chosen = nullptr;
    for (int depth = 0; depth < 3; ++depth)
    {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            break;
        std::vector<QAction*> entries;
        for (QAction* a : menu->actions())
            if (a->isEnabled() && a->isVisible() && !a->isSeparator() && !ReachesOutside(a))
                entries.push_back(a);
        if (entries.empty())
            break;
        QAction* a = m.Pick(entries);
        if (!a->menu())
        {
            chosen = a;
            break;
        }
        a->menu()->popup(menu->pos() + QPoint(50, 10));
    }
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    if (!chosen)
    {
        m.Log("  no entry");
        return;
    }
    m.Log("  entry " + S(chosen->objectName()) + " \"" + S(chosen->text()) + "\"");
    chosen->trigger();
}

void OpenMainMenu(Monkey& m, QMenuBar* bar)
{
    std::vector<QMenu*> menus;
    for (QAction* a : bar->actions())
        if (a->menu() && a->isVisible() && a->isEnabled())
            menus.push_back(a->menu());
    if (menus.empty())
        return;
    QMenu* menu = m.Pick(menus);
    m.Log("menu " + S(menu->title()));
    menu->popup(bar->mapToGlobal(QPoint(10, 20)));
    PickFromOpenMenu(m);
}

void RightClick(Monkey& m, QWidget* w, QPoint at)
{
    m.Log("right-click " + S(w->objectName()) + " " + Pt(at));
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &e);
    PickFromOpenMenu(m);
}

// A key pressed and released; the application's shortcuts see it as they would a typed key.
void TypeKey(Monkey& m, QWidget* target)
{
    static const std::vector<int> keys = {
        Qt::Key_Left,     Qt::Key_Right,  Qt::Key_Up,     Qt::Key_Down, Qt::Key_PageUp,
        Qt::Key_PageDown, Qt::Key_Plus,   Qt::Key_Minus,  Qt::Key_A,    Qt::Key_K,
        Qt::Key_L,        Qt::Key_Escape, Qt::Key_Delete, Qt::Key_Home, Qt::Key_Space};
    static const std::vector<Qt::KeyboardModifiers> mods = {
        Qt::NoModifier, Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier};
    const int key = m.Pick(keys);
    const Qt::KeyboardModifiers mod = m.Pick(mods);
    m.Log("key " + QKeySequence(key | mod).toString().toStdString() + " to " +
          S(target->objectName()));
    QKeyEvent press(QEvent::KeyPress, key, mod);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mod);
    QApplication::sendEvent(target, &release);
}

// --- The viewer ---------------------------------------------------------------------------------

class ViewerMonkey
{
public:
    ViewerMonkey(Monkey& m, TQUENForm& f) : m_(m), f_(f) {}

    void Step()
    {
        switch (m_.Weighted({14, 6, 14, 8, 8, 3, 12, 8, 4, 4, 2, 10}))
        {
        case 0:
            TypeKey(m_, m_.Pick(std::vector<QWidget*>{&f_, f_.ChannelTree, f_.GraphPaintbox}));
            break;
        case 1:
            Wheel();
            break;
        case 2:
            Drag();
            break;
        case 3:
            ClickGraph();
            break;
        case 4:
            ClickTree();
            break;
        case 5:
            m_.Log("click status box");
            SendMouse(f_.StatusBox, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
            SendMouse(f_.StatusBox, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton);
            break;
        case 6:
            OpenMainMenu(m_, f_.menuBar());
            break;
        case 7:
            if (m_.Chance(0.6))
                RightClick(m_, f_.GraphPaintbox, RandomPoint(f_.GraphPaintbox));
            else
                RightClick(m_, f_.ChannelTree->viewport(), RandomPoint(f_.ChannelTree->viewport()));
            break;
        case 8:
            ScrollBar();
            break;
        case 9:
        {
            const QSize size(m_.Int(450, 1100), m_.Int(320, 800));
            m_.Log("resize " + std::to_string(size.width()) + "x" + std::to_string(size.height()));
            f_.resize(size);
            QApplication::processEvents();
            break;
        }
        case 10:
            m_.Log("paint everything");
            QApplication::processEvents();
            break;
        default:
            m_.Log("idle");
            break;
        }
        // The deferred repaint and the cursor readout fire when the application has been idle.
        if (m_.Chance(0.6))
        {
            if (f_.IdleTimer1->isActive())
                f_.IdleTimer1Timer();
            if (f_.MouseMoveTimer->isActive())
                f_.MouseMoveTimerTimer();
        }
    }

    // What is wrong with the recording and the window's view of it; empty when nothing is.
    std::string Broken() const
    {
        const TAufzeichnung& rec = f_.Recording;
        const int32_t n = rec.SampleCount();
        for (const auto& k : rec.Channels)
            if (k->Count() != n || k->SampleFlags.size() != k->Samples.size())
                return "channel " + k->Name + " is not as long as the time axis";
        if (n > 0 && !(0 <= rec.ViewFrom && rec.ViewFrom <= rec.ViewTo && rec.ViewTo < n))
            return "view " + std::to_string(rec.ViewFrom) + ".." + std::to_string(rec.ViewTo) +
                   " outside the " + std::to_string(n) + " samples";
        // A recording without channels still selects channel 0, which every command then finds
        // missing.
        if (f_.SelectedChannel < -1 || f_.SelectedChannel >= std::max(1, rec.ChannelCount()))
            return "selected channel " + std::to_string(f_.SelectedChannel) + " does not exist";
        // Where a label or bar was last drawn: nowhere (all -1) or a proper rectangle. Labels of
        // samples outside the view lie beyond the plot's edges, where no click reaches them.
        auto sane = [](int l, int t, int r, int b)
        { return (l == -1 && t == -1 && r == -1 && b == -1) || (l <= r && t <= b); };
        for (const TKommentar& c : rec.Comments)
        {
            if (c.SampleIndex < -1 || c.SampleIndex >= n)
                return "comment at sample " + std::to_string(c.SampleIndex);
            if (!sane(c.HitLeft, c.HitTop, c.HitRight, c.HitBottom))
                return "comment hit rectangle upside down";
        }
        for (const auto& a : rec.AudioComments)
        {
            if (a->SampleIndex < 0 || a->SampleIndex >= n)
                return "audio comment at sample " + std::to_string(a->SampleIndex);
            if (!sane(a->HitLeft, a->HitTop, a->HitRight, a->HitBottom))
                return "audio hit rectangle upside down";
        }
        // One node per channel, expanded exactly when the channel is shown.
        std::map<int, int> nodes;
        for (QTreeWidgetItemIterator it(f_.ChannelTree); *it; ++it)
        {
            if ((*it)->text(0).startsWith(QLatin1String("STAT")))
                continue;
            const TKanal* k = f_.ChannelOfNode(*it);
            if (!k)
                return "a tree node without its channel";
            const int i = f_.IndexOfChannel(k);
            ++nodes[i];
            if ((*it)->isExpanded() != f_.ChannelVisible[static_cast<size_t>(i)])
                return "node of channel " + std::to_string(i) + " expanded, but not shown";
        }
        if (!f_.Loading && static_cast<int>(nodes.size()) != rec.ChannelCount())
            return "the tree lists " + std::to_string(nodes.size()) + " of " +
                   std::to_string(rec.ChannelCount()) + " channels";
        for (const auto& [i, count] : nodes)
            if (count != 1)
                return "channel " + std::to_string(i) + " is listed twice";
        return {};
    }

private:
    QPoint RandomPoint(QWidget* w)
    {
        return {m_.Int(0, std::max(0, w->width() - 1)), m_.Int(0, std::max(0, w->height() - 1))};
    }

    void Wheel()
    {
        const QPoint at = RandomPoint(f_.GraphPaintbox);
        const int notches = m_.Pick(std::vector<int>{-3, -1, -1, 1, 1, 2, 5});
        const bool sideways = m_.Chance(0.2);
        // Touch pads send fractions of a notch.
        const int step = m_.Chance(0.2) ? 40 : 120;
        const QPoint delta = sideways ? QPoint(notches * step, 0) : QPoint(0, notches * step);
        m_.Log("wheel " + Pt(delta) + " at " + Pt(at));
        SendWheel(f_.GraphPaintbox, at, delta);
    }

    // A drag on the graph: a random walk, a circle (zooms) or a "C" (comment), from anywhere or
    // from the edge strip at the top.
    void Drag()
    {
        QWidget* g = f_.GraphPaintbox;
        QPoint at = RandomPoint(g);
        if (m_.Chance(0.3))
            at.setY(m_.Int(0, 7 * std::max(1, f_.Recording.ChannelCount())));
        std::vector<QPoint> path;
        const int shape = m_.Int(0, 2);
        if (shape == 0)
        {
            QPoint p = at;
            for (int i = m_.Int(1, 25); i > 0; --i)
                path.push_back(p += QPoint(m_.Int(-60, 60), m_.Int(-40, 40)));
        }
        else
        {
            // Around a centre; a "C" runs from its top end down round the left side.
            const double r = m_.Real(20, 90);
            const double turn = shape == 1 ? m_.Real(1.2, 3.0) : 0.6;
            const double dir = m_.Chance(0.5) ? 1 : -1;
            const int steps = m_.Int(10, 30);
            for (int i = 1; i <= steps; ++i)
            {
                const double a = (shape == 1 ? 0 : -M_PI / 2) - dir * turn * 2 * M_PI * i / steps;
                path.push_back(at + QPoint(int(r * std::cos(a)), int(r * std::sin(a) + r)));
            }
        }
        m_.Log("drag from " + Pt(at) + " over " + std::to_string(path.size()) + " moves to " +
               Pt(path.back()));
        SendMouse(g, QEvent::MouseButtonPress, at, Qt::LeftButton);
        for (const QPoint& p : path)
            SendMouse(g, QEvent::MouseMove, p, Qt::LeftButton);
        SendMouse(g, QEvent::MouseButtonRelease, path.back() + QPoint(m_.Int(-3, 3), 0),
                  Qt::LeftButton);
    }

    // A click, often on a comment label or an audio bar where the last drawing put one.
    void ClickGraph()
    {
        QPoint at = RandomPoint(f_.GraphPaintbox);
        std::vector<QRect> targets;
        for (const TKommentar& c : f_.Recording.Comments)
            if (c.HitLeft >= 0)
                targets.emplace_back(QPoint(c.HitLeft, c.HitTop), QPoint(c.HitRight, c.HitBottom));
        for (const auto& a : f_.Recording.AudioComments)
            if (a->HitLeft >= 0)
                targets.emplace_back(QPoint(a->HitLeft, a->HitTop),
                                     QPoint(a->HitRight, a->HitBottom));
        if (!targets.empty() && m_.Chance(0.5))
        {
            const QRect r = m_.Pick(targets);
            at = QPoint(m_.Int(r.left(), r.right()), m_.Int(r.top(), r.bottom()));
        }
        m_.Log("click graph " + Pt(at));
        SendMouse(f_.GraphPaintbox, QEvent::MouseButtonPress, at, Qt::LeftButton);
        SendMouse(f_.GraphPaintbox, QEvent::MouseButtonRelease, at, Qt::LeftButton);
    }

    // A click on a channel's entry or its statistics panel, often on its expand mark.
    void ClickTree()
    {
        std::vector<QTreeWidgetItem*> items;
        for (QTreeWidgetItemIterator it(f_.ChannelTree); *it; ++it)
            if (!f_.ChannelTree->visualItemRect(*it).isEmpty())
                items.push_back(*it);
        if (items.empty())
            return;
        QTreeWidgetItem* item = m_.Pick(items);
        const QRect row = f_.ChannelTree->visualItemRect(item);
        QWidget* viewport = f_.ChannelTree->viewport();
        int x = m_.Int(0, std::max(0, viewport->width() - 1));
        if (m_.Chance(0.5))
            x = TChannelTree::ExpandMarkX(QRect(0, row.top(), viewport->width(), row.height()),
                                          TChannelTree::Level(item));
        const QPoint at(x, m_.Int(row.top(), row.bottom()));
        m_.Log("click tree \"" + S(item->text(0)) + "\" at " + Pt(at));
        SendMouse(viewport, QEvent::MouseButtonPress, at, Qt::LeftButton);
        SendMouse(viewport, QEvent::MouseButtonRelease, at, Qt::LeftButton);
    }

    void ScrollBar()
    {
        static const std::vector<QAbstractSlider::SliderAction> actions = {
            QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderSingleStepSub,
            QAbstractSlider::SliderPageStepAdd,   QAbstractSlider::SliderPageStepSub,
            QAbstractSlider::SliderToMinimum,     QAbstractSlider::SliderToMaximum,
            QAbstractSlider::SliderMove};
        QScrollBar* bar = f_.GraphScrollbar;
        const QAbstractSlider::SliderAction action = m_.Pick(actions);
        if (action == QAbstractSlider::SliderMove)
            bar->setSliderPosition(m_.Int(bar->minimum(), bar->maximum()));
        m_.Log("scroll bar action " + std::to_string(int(action)));
        bar->triggerAction(action);
    }

    Monkey& m_;
    TQUENForm& f_;
};

// The folder of copies the monkey works in, so that nothing it saves reaches the examples.
class Samples
{
public:
    Samples()
    {
        EXPECT_TRUE(dir_.isValid());
        for (const char* name :
             {"nacht_schlafzimmer.txt", "spitzenwert_kueche.txt", "rundweg_freileitung.txt",
              "notiz1.wav", "notiz2.wav", "rundweg_freileitung.gpx", "Bett.9PM", "Kinderbett.6PM",
              "Schreibtisch.4PM"})
            EXPECT_TRUE(QFile::copy(QStringLiteral(VURODOR_EXAMPLES "/") + QLatin1String(name),
                                    Path(name)));
        QFile bad(Path("kein_log.txt"));
        EXPECT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("no header here\r\n1,2\r\n");
    }
    QString Path(const char* name) const { return dir_.filePath(QLatin1String(name)); }
    QStringList Recordings() const
    {
        return {Path("nacht_schlafzimmer.txt"), Path("spitzenwert_kueche.txt"),
                Path("rundweg_freileitung.txt")};
    }
    QStringList Openable() const
    {
        return Recordings() +
               QStringList{
                   Path("Bett.9PM"),     Path("Kinderbett.6PM"), Path("rundweg_freileitung.gpx"),
                   Path("kein_log.txt"), Path("notiz1.wav"),     Path("fehlt.txt")};
    }
    QStringList SaveNames() const
    {
        return {Path("gespeichert.txt"), Path("gespeichert.ktl"), Path("fehlt/x.txt"),
                Path("karte.kml"), Path("spitzenwert_kueche.txt")};
    }

private:
    QTemporaryDir dir_;
};

// What a save gives back: the recording with the losses the file format has (times to the tenth
// of a second, values to the decimals of their magnitude, no infinite values, no error marks,
// several comments of one sample as one, marker lines cut at 255 characters). Empty when the two
// agree.
std::string Difference(const TAufzeichnung& a, const TAufzeichnung& b)
{
    if (a.ChannelCount() != b.ChannelCount() || a.SampleCount() != b.SampleCount())
        return "channel or sample count";
    if (a.PeakValues != b.PeakValues || a.Title.substr(0, 255) != b.Title)
        return "peak flag or title";
    if (a.ViewFrom < a.ViewTo && (a.ViewFrom != b.ViewFrom || a.ViewTo != b.ViewTo))
        return "viewed range";
    for (int32_t i = 0; i < a.SampleCount(); ++i)
        if (std::fabs(a.Times[size_t(i)] - b.Times[size_t(i)]) * 86400 > 0.1)
            return "time stamp " + std::to_string(i);
    for (int k = 0; k < a.ChannelCount(); ++k)
    {
        const TKanal& x = a.Channel(k);
        const TKanal& y = b.Channel(k);
        if (x.Name != y.Name || x.UnitCode != y.UnitCode)
            return "name or unit of channel " + std::to_string(k);
        // A "#C" line is read to its 255th character only: long names push the settings out.
        const bool edgeLineWhole = (std::to_string(k) + " " + x.Description()).size() <= 255;
        if (edgeLineWhole && (x.Params.EdgeCriterion != y.Params.EdgeCriterion ||
                              std::fabs(x.Params.EdgeThreshold - y.Params.EdgeThreshold) >
                                  1e-12 * std::max(1.0, std::fabs(x.Params.EdgeThreshold))))
            return "edge settings of channel " + std::to_string(k) + ": " +
                   std::to_string(x.Params.EdgeCriterion) + " " + x.Description() +
                   " read back as " + std::to_string(y.Params.EdgeCriterion) + " " +
                   std::to_string(y.Params.EdgeThreshold);
        for (int32_t i = 0; i < a.SampleCount(); ++i)
        {
            const double v = x.Samples[size_t(i)];
            const double w = y.Samples[size_t(i)];
            // A formula with coefficients near the ends of their range overflows the samples'
            // floats; a log file has no text for such a value.
            if (!std::isfinite(v))
                continue;
            const double step = v < 10 ? 5e-4 : v < 100 ? 5e-3 : v < 1000 ? 5e-2 : 0.5;
            if (!(std::fabs(v - w) <= step + 1e-6 * std::fabs(v)))
                return "sample " + std::to_string(i) + " of channel " + std::to_string(k) + ": " +
                       std::to_string(v) + " read back as " + std::to_string(w);
        }
    }
    // Comments by sample: the texts of one sample run together, blanks and ";" become single
    // blanks, and a text that starts like a mark is read as one. Samples with an audio comment
    // and a text are left out: the two run together into a file name that does not exist.
    std::map<int32_t, std::string> texts;
    std::map<int32_t, std::string> audio;
    for (const TKommentar& c : a.Comments)
        if (c.SampleIndex >= 0 && c.SampleIndex < a.SampleCount())
            texts[c.SampleIndex] += c.Text;
    for (const auto& w : a.AudioComments)
        audio[w->SampleIndex] += w->WaveFileName.substr(w->WaveFileName.find_last_of("/\\") + 1);
    std::map<int32_t, std::string> expected;
    for (const auto& [i, t] : texts)
    {
        std::string s;
        for (char ch : t)
            if (static_cast<unsigned char>(ch) > 32 && ch != ';')
                s += ch;
            else if (!s.empty() && s.back() != ' ')
                s += ' ';
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        if (!s.empty() && s[0] != 'E' && s[0] != 'A' && s[0] != '#' && !audio.count(i))
            expected[i] = s;
    }
    std::map<int32_t, std::string> read;
    for (const TKommentar& c : b.Comments)
        read[c.SampleIndex] += c.Text;
    for (const auto& [i, s] : expected)
        if (read[i] != s)
            return "comment at sample " + std::to_string(i) + " \"" + s + "\" read back as \"" +
                   read[i] + "\"";
    std::map<int32_t, std::string> audioBack;
    for (const auto& w : b.AudioComments)
        audioBack[w->SampleIndex] +=
            w->WaveFileName.substr(w->WaveFileName.find_last_of("/\\") + 1);
    for (const auto& [i, name] : audio)
        if (!texts.count(i) && audioBack[i] != name)
            return "audio comment at sample " + std::to_string(i);
    return {};
}

class WindowMonkey : public ::testing::Test
{
protected:
    void SetUp() override
    {
        language_ = Sprache();
        SetSprache(English);
        SetUrlOpener(
            [this](const QUrl& url)
            {
                played_ << url.toLocalFile();
                return true;
            });
    }
    void TearDown() override
    {
        SetUrlOpener({});
        ResetToolWindows();
        SetSprache(language_);
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TQuenMPForm*>(w))
                w->deleteLater();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The view menus' choices are kept in the run's settings; the tests after these start
        // with the windows as a new user sees them.
        for (const char* key : {"Viewer/UnitStrips", "Comparison/UnitStrips"})
            SaveViewChoice(QLatin1String(key), false);
    }

    QStringList played_;
    int language_ = English;
};

TEST_F(WindowMonkey, ViewerKeepsItsRecordingConsistentAndSavesIt)
{
    const Samples samples;
    Monkey m("viewer monkey", test::MonkeySeed(20240613));
    RandomDialogs dialogs(m, samples.Openable(), samples.SaveNames());
    TQUENForm form;
    form.CommandLineArguments.clear();
    form.resize(900, 600);
    form.show();
    QApplication::processEvents();

    // Each recording in turn gets its share of the events; the open command may switch sooner.
    const int events = test::MonkeyEvents(2400);
    const QStringList recordings = samples.Recordings();
    ViewerMonkey viewer(m, form);
    for (int e = 0; e < events; ++e)
    {
        if (e % std::max(1, events / int(recordings.size())) == 0)
        {
            const QString path = recordings[(e * int(recordings.size()) / events) % 3];
            m.Log("load " + S(path));
            form.Recording.Modified = false; // no save question for the switch itself
            form.LoadLogFile(path);
        }
        viewer.Step();
        const std::string broken = viewer.Broken();
        ASSERT_TRUE(broken.empty()) << broken << "\n" << m.Report();
    }

    // A save of whatever the events made of the recording reads back to the same recording. (A
    // file opened by mistake, such as a WAVE file with a ";" in its first bytes, leaves a
    // recording without samples, which has nothing to save.)
    if (form.Recording.SampleCount() < 2)
    {
        m.Log("load " + S(recordings[0]));
        form.Recording.Modified = false;
        form.LoadLogFile(recordings[0]);
    }
    if (form.Recording.ViewFrom >= form.Recording.ViewTo)
        form.A_ViewallExecute();
    ASSERT_LT(form.Recording.ViewFrom, form.Recording.ViewTo) << m.Report();
    m.Log("save as");
    dialogs.forcedSaveNames << samples.Path("am_ende.txt");
    form.A_SaveAsExecute();
    ASSERT_FALSE(form.Recording.Modified) << "the save failed\n" << m.Report();
    TAufzeichnung back;
    ASSERT_EQ(ReadLogFile(back, S(samples.Path("am_ende.txt")), {}), LoadOutcome::Loaded);
    const std::string difference = Difference(form.Recording, back);
    EXPECT_TRUE(difference.empty()) << difference << "\n" << m.Report();
    for (const QString& file : played_)
        EXPECT_TRUE(file.startsWith(QFileInfo(samples.Path("x")).absolutePath())) << S(file);
}

// --- The multi-point window ----------------------------------------------------------------

std::string MPBroken(const TQuenMPForm& f, const std::vector<int>& points)
{
    const MPDataSets& sets = f.DataSets();
    if (sets.size() != points.size())
        return "the window gained or lost data sets";
    for (size_t k = 0; k < sets.size(); ++k)
    {
        if (!sets[k] || sets[k]->PointCount != points[k])
            return "data set " + std::to_string(k) + " lost its points";
        for (int i = 0; i < TMPDataSet::kMaxPoints; ++i)
            if (!std::isfinite(sets[k]->RawValue(i)))
                return "data set " + std::to_string(k) + " holds a value that is not finite";
    }
    if (f.SelectedIndex() < -1 || f.SelectedIndex() >= int(sets.size()))
        return "selected data set " + std::to_string(f.SelectedIndex()) + " does not exist";
    if (f.ScrollPosition() < 0 || f.ScrollPosition() > f.ScrollMaximum())
        return "scrolled outside the pictures";
    return {};
}

TEST_F(WindowMonkey, MultiPointWindowsStayConsistent)
{
    const Samples samples;
    Monkey m("multi-point monkey", test::MonkeySeed(20240614));
    RandomDialogs dialogs(m, samples.Openable(), samples.SaveNames());
    const QStringList files = {samples.Path("Bett.9PM"), samples.Path("Kinderbett.6PM"),
                               samples.Path("Schreibtisch.4PM")};
    const int events = test::MonkeyEvents(600);

    QPointer<TQuenMPForm> form;
    std::vector<int> points;
    for (int e = 0; e < events; ++e)
    {
        if (!form || e % std::max(1, events / int(files.size())) == 0)
        {
            if (form)
                form->close();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const QString path = files[(e * int(files.size()) / events) % files.size()];
            m.Log("open " + S(path));
            form = TQuenMPForm::OpenFile(S(path));
            ASSERT_FALSE(form.isNull());
            form->resize(m.Int(300, 800), m.Int(250, 600));
            QApplication::processEvents();
            points.clear();
            for (const auto& set : form->DataSets())
                points.push_back(set->PointCount);
        }
        QWidget* box = form->PaintBox();
        const QPoint at(m.Int(0, std::max(0, box->width() - 1)),
                        m.Int(0, std::max(0, box->height() - 1)));
        switch (m.Weighted({10, 10, 10, 12, 12, 6, 3, 4}))
        {
        case 0:
        {
            const QPoint delta(0, m.Pick(std::vector<int>{-360, -120, -40, 120, 480}));
            m.Log("wheel " + Pt(delta) + " at " + Pt(at));
            SendWheel(box, at, delta);
            break;
        }
        case 1:
        {
            m.Log("drag from " + Pt(at));
            SendMouse(box, QEvent::MouseButtonPress, at, Qt::LeftButton);
            QPoint p = at;
            for (int i = m.Int(1, 8); i > 0; --i)
                SendMouse(box, QEvent::MouseMove, p += QPoint(m.Int(-30, 30), m.Int(-150, 150)),
                          Qt::LeftButton);
            SendMouse(box, QEvent::MouseButtonRelease, p, Qt::LeftButton);
            break;
        }
        case 2:
            m.Log("click " + Pt(at));
            SendMouse(box, QEvent::MouseMove, at, Qt::NoButton);
            SendMouse(box, QEvent::MouseButtonPress, at, Qt::LeftButton);
            SendMouse(box, QEvent::MouseButtonRelease, at, Qt::LeftButton);
            break;
        case 3:
            RightClick(m, box, at);
            break;
        case 4:
            if (QMenuBar* bar = form->findChild<QMenuBar*>())
                OpenMainMenu(m, bar);
            break;
        case 5:
            TypeKey(m, form);
            break;
        case 6:
        {
            const QSize size(m.Int(200, 900), m.Int(150, 650));
            m.Log("resize " + std::to_string(size.width()) + "x" + std::to_string(size.height()));
            form->resize(size);
            QApplication::processEvents();
            break;
        }
        default:
            m.Log("paint and let the timers run");
            QApplication::processEvents();
            break;
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!form)
        {
            m.Log("the window closed itself");
            continue;
        }
        const std::string broken = MPBroken(*form, points);
        ASSERT_TRUE(broken.empty()) << broken << "\n" << m.Report();
    }
    if (form)
        form->close();
}

} // namespace
} // namespace vurodor
