// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ScriptedDialogs.h"
#include "text/Texte.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/LocaleDateTime.h"
#include "ui/common/TMultiinputForm.h"
#include "ui/common/ToolWindows.h"
#include "ui/common/ViewSettings.h"
#include "ui/viewer/AudioPlayer.h"
#include "ui/viewer/TChannelTree.h"
#include "ui/viewer/TNeuPaintbox.h"
#include "ui/viewer/TQUENForm.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

QString Fixture(const char* name) { return QStringLiteral(VURODOR_FIXTURES "/") + name; }

// An 8-bit mono WAVE file of the given length at 8000 samples per second.
void WriteWave(const QString& path, int samples)
{
    QByteArray data;
    const auto u32 = [&](uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            data.append(char((v >> (8 * i)) & 0xFF));
    };
    const auto u16 = [&](uint16_t v)
    {
        data.append(char(v & 0xFF));
        data.append(char(v >> 8));
    };
    data.append("RIFF");
    u32(uint32_t(36 + samples));
    data.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(8000);
    u16(1);
    u16(8);
    data.append("data");
    u32(uint32_t(samples));
    for (int i = 0; i < samples; ++i)
        data.append(char(128 + int(100 * std::sin(i * 0.05))));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// The viewer over a copy of the sample recording in a folder of its own, its graph 400 x 300.
class ViewerMouseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        language_ = Sprache();
        SetSprache(English);
        ASSERT_TRUE(dir_.isValid());
        form_ = std::make_unique<TQUENForm>();
        form_->CommandLineArguments.clear();
        form_->GraphPaintbox->resize(400, 300);
    }
    void TearDown() override
    {
        SetUrlOpener({});
        form_.reset();
        ResetToolWindows();
        SetSprache(language_);
    }

    QString Path(const QString& name) const { return dir_.path() + QLatin1Char('/') + name; }

    // Copies the sample recording, appending extra to the comment cell of line `line` (1-based,
    // counting the header), and opens it.
    void Open(int line = 0, const QString& extra = {})
    {
        QFile in(Fixture("viewer_sample.txt"));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = in.readAll().split('\n');
        if (line > 0)
        {
            QByteArray& l = lines[line - 1];
            l.insert(l.endsWith('\r') ? l.size() - 1 : l.size(), extra.toUtf8());
        }
        QFile out(Path("rec.txt"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(lines.join('\n'));
        out.close();
        script.openNames.push_back({Path("rec.txt")});
        form_->File_OpenClick();
        ASSERT_EQ(form_->Recording.SampleCount(), 120);
    }

    void Repaint() { form_->IdleTimer1Timer(); }

    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton
                                      : type == QEvent::MouseMove        ? Qt::MouseButtons(button)
                                                                         : button;
        QMouseEvent e(type, QPointF(at), QPointF(form_->GraphPaintbox->mapToGlobal(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
        QApplication::sendEvent(form_->GraphPaintbox, &e);
    }

    // A left-button drag: press at from, moves by the steps, release where the last step ended
    // (plus release offset).
    void Drag(QPoint from, const std::vector<QPoint>& steps, QPoint releaseOffset = {})
    {
        Send(QEvent::MouseButtonPress, from);
        QPoint at = from;
        for (const QPoint& s : steps)
        {
            at += s;
            Send(QEvent::MouseMove, at);
        }
        Send(QEvent::MouseButtonRelease, at + releaseOffset);
    }

    void SetView(int32_t from, int32_t to)
    {
        form_->Recording.ViewFrom = from;
        form_->Recording.ViewTo = to;
    }
    int32_t Span() const { return form_->Recording.ViewTo - form_->Recording.ViewFrom; }

    // Answers the next comment dialog with Cancel, keeping the lines it showed.
    void CancelCommentDialog(QStringList* shown = nullptr)
    {
        script.dialogs.push_back(
            [shown](QDialog& d)
            {
                if (shown)
                    *shown = dynamic_cast<TMultiinputForm&>(d).Lines();
                return int(QDialog::Rejected);
            });
    }

    test::ScriptedDialogs script;
    std::unique_ptr<TQUENForm> form_;
    QTemporaryDir dir_;

private:
    int language_ = English;
};

// Each direction letter as a move of about 10 pixels.
QPoint Step(char letter)
{
    switch (letter)
    {
    case 'A':
        return {10, 0};
    case 'B':
        return {7, -7};
    case 'C':
        return {0, -10};
    case 'D':
        return {-7, -7};
    case 'E':
        return {-10, 0};
    case 'F':
        return {-7, 7};
    case 'G':
        return {0, 10};
    default:
        return {7, 7}; // H
    }
}

// Every letter of the text taken twice (so that each direction is confirmed).
std::vector<QPoint> Twice(const char* letters)
{
    std::vector<QPoint> out;
    for (const char* c = letters; *c; ++c)
        out.insert(out.end(), 2, Step(*c));
    return out;
}

TEST_F(ViewerMouseTest, DragPansAndTheCursorFollowsTheMouse)
{
    Open();
    TQUENForm& f = *form_;
    SetView(20, 80);
    Repaint();
    ASSERT_FALSE(f.IdleTimer1->isActive());
    // Half the graph width to the left moves the range by half its length to the right.
    Drag({300, 150}, std::vector<QPoint>(20, QPoint(-10, 0)));
    EXPECT_EQ(f.Recording.ViewFrom, 50);
    EXPECT_EQ(f.Recording.ViewTo, 110);
    EXPECT_TRUE(f.IdleTimer1->isActive());
    EXPECT_EQ(f.Mouse.MouseMode, MouseNone);
    // The release at x = 100 over 50 .. 110: round(100 / 400 x 60 + 50).
    EXPECT_EQ(f.CursorIndex, 65);

    // The readout timer shows the cursor's time with its tenths and the graph's hint.
    ASSERT_TRUE(f.MouseMoveTimer->isActive());
    f.MouseMoveTimerTimer();
    EXPECT_FALSE(f.MouseMoveTimer->isActive());
    EXPECT_EQ(f.StatusPanels[0]->text(), DateTimeText(f.Recording.Times[65]) + ",0");
    EXPECT_EQ(f.GraphPaintbox->toolTip(), QStringLiteral("Right-click for comment"));

    // Small moves without a button only move the cursor.
    Send(QEvent::MouseMove, {200, 100}, Qt::NoButton);
    EXPECT_EQ(f.CursorIndex, 80);
    EXPECT_EQ(f.Recording.ViewFrom, 50);
}

TEST_F(ViewerMouseTest, RightButtonNeitherDragsNorRepeatsTheLastGesture)
{
    Open();
    TQUENForm& f = *form_;
    int comments = 0;
    QObject::connect(f.A_Comment, &QAction::triggered, [&] { ++comments; });
    CancelCommentDialog();
    Drag({300, 100}, Twice("EFGH"), {10, 0}); // a "C": the comment dialog once
    ASSERT_EQ(comments, 1);
    SetView(20, 80);
    Send(QEvent::MouseButtonPress, {300, 100}, Qt::RightButton);
    Send(QEvent::MouseMove, {100, 100}, Qt::RightButton);
    Send(QEvent::MouseButtonRelease, {100, 100}, Qt::RightButton);
    EXPECT_EQ(f.Recording.ViewFrom, 20);
    EXPECT_EQ(comments, 1);
}

TEST_F(ViewerMouseTest, WheelZoomsAboutTheSampleUnderTheMouse)
{
    Open();
    TQUENForm& f = *form_;
    const auto wheel = [&](int delta)
    {
        QWheelEvent e(QPointF(300, 100), QPointF(300, 100), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(f.GraphPaintbox, &e);
    };
    // Over the right quarter of 0 .. 119: about sample round(0.75 x 119) = 89, step
    // ln(11.9) / 20 + 1 = 1.1238, so 79 before and 27 after it remain.
    wheel(120);
    EXPECT_EQ(f.Recording.ViewFrom, 10);
    EXPECT_EQ(f.Recording.ViewTo, 116);
    wheel(-120);
    EXPECT_GT(Span(), 106);
}

TEST_F(ViewerMouseTest, SidewaysWheelScrollsAndATouchpadZoomsByWholeNotches)
{
    Open();
    TQUENForm& f = *form_;
    const auto wheel = [&](QPoint delta)
    {
        QWheelEvent e(QPointF(300, 100), QPointF(300, 100), QPoint(), delta, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(f.GraphPaintbox, &e);
    };
    // Sideways: the view keeps its length and moves as "go left" and "go right" do.
    SetView(40, 80);
    wheel({-120, 0});
    EXPECT_EQ(f.Recording.ViewFrom, 52);
    EXPECT_EQ(f.Recording.ViewTo, 92);
    wheel({120, 0});
    wheel({120, 0});
    EXPECT_EQ(f.Recording.ViewFrom, 28);
    EXPECT_EQ(f.Recording.ViewTo, 68);

    // A touchpad's small steps: nothing until they make a notch, then one zoom step.
    SetView(0, 119);
    for (int i = 0; i < 9; ++i)
        wheel({0, 13});
    EXPECT_EQ(Span(), 119);
    wheel({0, 13});
    EXPECT_EQ(f.Recording.ViewFrom, 10);
    EXPECT_EQ(f.Recording.ViewTo, 116);
}

TEST_F(ViewerMouseTest, CircleZoomsInClockwiseAndOutCounterClockwise)
{
    Open();
    TQUENForm& f = *form_;
    // Counter-clockwise on the screen (A right, B up-right, ...): the drag turns into a circle
    // zoom after one round and the second round zooms out.
    SetView(30, 90);
    Send(QEvent::MouseButtonPress, {200, 200});
    QPoint at(200, 200);
    const std::vector<QPoint> round = Twice("ABCDEFGH");
    for (size_t i = 0; i < round.size(); ++i)
    {
        at += round[i];
        Send(QEvent::MouseMove, at);
        EXPECT_EQ(f.Mouse.MouseMode, i + 1 < round.size() ? MousePan : MouseCircleZoom) << i;
        if (i + 1 < round.size())
        {
            EXPECT_EQ(Span(), 60) << i; // panning keeps the length
        }
    }
    for (const QPoint& s : round)
    {
        at += s;
        Send(QEvent::MouseMove, at);
    }
    Send(QEvent::MouseButtonRelease, at);
    EXPECT_GT(Span(), 60);

    // Clockwise zooms in.
    SetView(30, 90);
    Drag({200, 100},
         []
         {
             std::vector<QPoint> v = Twice("HGFEDCBA");
             const std::vector<QPoint> again = Twice("HGFEDCBA");
             v.insert(v.end(), again.begin(), again.end());
             return v;
         }());
    EXPECT_LT(Span(), 60);
    EXPECT_GE(Span(), 20);
}

TEST_F(ViewerMouseTest, CommentGestureOpensTheCommentDialogOnlyWhenDrawnAsAC)
{
    Open();
    TQUENForm& f = *form_;
    int comments = 0;
    QObject::connect(f.A_Comment, &QAction::triggered, [&] { ++comments; });
    // E, E, F, F, G, G, H, H and a release a little to the right: "EFGHA". The dialog is for
    // the sample under the release, which has no comment yet.
    QStringList shown{QStringLiteral("not asked")};
    CancelCommentDialog(&shown);
    Drag({300, 100}, Twice("EFGH"), {6, 0});
    EXPECT_EQ(f.Mouse.Gesture, "EFGHA");
    EXPECT_EQ(comments, 1);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(script.dialogTitles.value(0), Q(Txt(15)));
    EXPECT_EQ(f.Recording.Comments.size(), 1u) << "Cancel adds no comment";
    // Released exactly at the last point: "EFGH0", no dialog.
    Drag({300, 100}, Twice("EFGH"));
    EXPECT_EQ(f.Mouse.Gesture, "EFGH0");
    EXPECT_EQ(comments, 1);
}

TEST_F(ViewerMouseTest, ClickOnACommentLabelOpensTheCommentOfItsSample)
{
    Open(12, QStringLiteral("CHallo")); // a label at sample 10
    TQUENForm& f = *form_;
    Repaint();
    ASSERT_EQ(f.Recording.Comments.size(), 2u);
    const TKommentar& c = f.Recording.Comments[0];
    ASSERT_EQ(c.Text, "CHallo");
    ASSERT_GE(c.HitLeft, 0);
    int comments = 0;
    QObject::connect(f.A_Comment, &QAction::triggered, [&] { ++comments; });
    QStringList shown;
    CancelCommentDialog(&shown);
    const QPoint on((c.HitLeft + c.HitRight) / 2, (c.HitTop + c.HitBottom) / 2);
    Drag(on, {});
    EXPECT_EQ(comments, 1);
    EXPECT_EQ(f.CursorIndex, 10);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Hallo")});
}

TEST_F(ViewerMouseTest, DragFromTheEdgeStripSetsAnAbsoluteThreshold)
{
    Open();
    TQUENForm& f = *form_;
    f.A_Edge->trigger();
    Repaint();
    ASSERT_GT(f.YTop, f.YBottom);
    const int strip = 7 * 3;
    const int q = 300 - strip;
    // The criterion under the mouse at y: two thirds up the plot.
    const int y = strip + q / 3;
    const double expected = double(q - q / 3) / q * (f.YTop - f.YBottom) + f.YBottom;

    // Without a selected channel nothing changes.
    f.SelectedChannel = -1;
    std::vector<TStatsParams> before;
    for (int i = 0; i < 3; ++i)
        before.push_back(f.Recording.Channel(i).Params);
    ASSERT_NE(before[1].EdgeThreshold, expected);
    Drag({200, 3}, std::vector<QPoint>(11, QPoint(0, 10)));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(f.Recording.Channel(i).Params, before[static_cast<size_t>(i)]) << i;
    EXPECT_FALSE(f.Recording.Modified);

    f.SelectedChannel = 1;
    std::vector<QPoint> down(9, QPoint(0, 10));
    down.push_back(QPoint(0, y - 93));
    Drag({200, 3}, down);
    const TKanal& k = f.Recording.Channel(1);
    EXPECT_EQ(k.Params.EdgeCriterion, AbsThreshold);
    EXPECT_NEAR(k.Params.EdgeThreshold, expected, 1e-9 * std::abs(expected) + 1e-12);
    EXPECT_TRUE(f.Recording.Modified);
    EXPECT_EQ(f.Recording.Channel(0).Params, before[0]);
    // A drag that does not start in the strip pans instead.
    f.Recording.Modified = false;
    Drag({200, 150}, std::vector<QPoint>(3, QPoint(0, 10)));
    EXPECT_FALSE(f.Recording.Modified);
}

// With one strip per unit, the channels are shown in strips: the view menu's choice, off at
// first, kept for the next window; the drag from the edge strip sets the value under the mouse in
// the strip whose scale the selected channel has.
TEST_F(ViewerMouseTest, OneStripPerUnitFromTheViewMenuAndTheThresholdInItsStrip)
{
    SaveViewChoice(QStringLiteral("Viewer/UnitStrips"), false);
    form_ = std::make_unique<TQUENForm>();
    form_->CommandLineArguments.clear();
    form_->GraphPaintbox->resize(400, 300);
    TQUENForm& f = *form_;
    EXPECT_EQ(f.M_Ansicht->actions().last(), f.A_UnitStrips);
    EXPECT_EQ(f.A_UnitStrips->text(), QStringLiteral("One strip per unit"));
    EXPECT_FALSE(f.A_UnitStrips->isChecked());
    EXPECT_FALSE(f.GraphInputOf(true).UnitStrips);
    Open();
    f.A_Edge->trigger();
    f.SelectedChannel = 1;
    f.ChannelVisible[1] = true;
    Repaint();
    EXPECT_TRUE(f.ScalePlot.isNull()); // the single graph
    f.A_UnitStrips->trigger();
    EXPECT_TRUE(f.GraphInputOf(true).UnitStrips);
    Repaint();
    const QRect strip = f.ScalePlot;
    ASSERT_FALSE(strip.isNull());
    ASSERT_GT(f.YTop, f.YBottom);
    const int y = strip.top() + strip.height() / 4;
    const double expected =
        double(strip.height() - strip.height() / 4) / strip.height() * (f.YTop - f.YBottom) +
        f.YBottom;
    std::vector<QPoint> down(9, QPoint(0, 10));
    down.push_back(QPoint(0, y - 93));
    Drag({200, 3}, down);
    const TKanal& k = f.Recording.Channel(1);
    EXPECT_EQ(k.Params.EdgeCriterion, AbsThreshold);
    EXPECT_NEAR(k.Params.EdgeThreshold, expected, 1e-9 * std::abs(expected) + 1e-12);

    // The choice is kept: the next window starts with it.
    TQUENForm next;
    EXPECT_TRUE(next.A_UnitStrips->isChecked());
    SaveViewChoice(QStringLiteral("Viewer/UnitStrips"), false);
}

TEST_F(ViewerMouseTest, ClickOnAnAudioBarPlaysItsFileFromTheRecordingsFolder)
{
    WriteWave(Path("note.wav"), 8000 * 20);
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    WriteWave(elsewhere.path() + "/far.wav", 8000 * 20);
    ASSERT_TRUE(QFile::link(elsewhere.path() + "/far.wav", Path("link.wav")));
    Open(21, QStringLiteral("Anote.wav")); // sample 19
    TQUENForm& f = *form_;
    ASSERT_EQ(f.Recording.AudioComments.size(), 1u);
    std::vector<QUrl> opened;
    SetUrlOpener(
        [&](const QUrl& url)
        {
            opened.push_back(url);
            return true;
        });
    Repaint();
    TWaveFile& w = *f.Recording.AudioComments[0];
    ASSERT_GE(w.HitLeft, 0);
    ASSERT_GT(w.HitRight, w.HitLeft + 20);

    // The play button at the left end and the bar itself both play the note.
    for (const int x : {w.HitLeft + 2, (w.HitLeft + w.HitRight) / 2})
    {
        opened.clear();
        Drag({x, (w.HitTop + w.HitBottom) / 2}, {});
        ASSERT_EQ(opened.size(), 1u) << x;
        EXPECT_EQ(opened[0], QUrl::fromLocalFile(QDir(dir_.path()).canonicalPath() + "/note.wav"));
    }
    // Beside the bar nothing is played.
    opened.clear();
    Drag({w.HitRight + 5, w.HitBottom + 5}, {});
    EXPECT_TRUE(opened.empty());

    // A file outside the recording's folder, directly or through a link, is refused, and the
    // click says why nothing plays.
    for (const QString& path :
         {elsewhere.path() + "/far.wav", Path("link.wav"), Path("missing.wav")})
    {
        script.messages.clear();
        w.WaveFileName = path.toStdString();
        Drag({(w.HitLeft + w.HitRight) / 2, (w.HitTop + w.HitBottom) / 2}, {});
        EXPECT_TRUE(opened.empty()) << path.toStdString();
        EXPECT_EQ(script.messages, QStringList{QStringLiteral("The voice note %1 is no longer "
                                                              "there.")
                                                   .arg(QFileInfo(path).fileName())});
    }

    // A desktop without a program for WAVE files: the user is told so.
    w.WaveFileName = Path("note.wav").toStdString();
    script.messages.clear();
    SetUrlOpener([](const QUrl&) { return false; });
    Drag({(w.HitLeft + w.HitRight) / 2, (w.HitTop + w.HitBottom) / 2}, {});
    EXPECT_EQ(script.messages, QStringList{QStringLiteral(
                                   "No program to play WAVE files is set up on this system.")});
}

TEST_F(ViewerMouseTest, AudioCommentPlaysAfterSaveAsElsewhereAndAfterAnAbandonedLoad)
{
    WriteWave(Path("note.wav"), 8000 * 20);
    TQUENForm& f = *form_;
    std::vector<QUrl> opened;
    SetUrlOpener(
        [&](const QUrl& url)
        {
            opened.push_back(url);
            return true;
        });
    const QUrl note = QUrl::fromLocalFile(QDir(dir_.path()).canonicalPath() + "/note.wav");
    const auto clickTheBar = [&]
    {
        opened.clear();
        Repaint();
        ASSERT_EQ(f.Recording.AudioComments.size(), 1u);
        const TWaveFile& w = *f.Recording.AudioComments[0];
        ASSERT_GE(w.HitLeft, 0);
        Drag({(w.HitLeft + w.HitRight) / 2, (w.HitTop + w.HitBottom) / 2}, {});
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], note);
    };

    // Saved into another folder, the note found at load time still plays from where it was.
    Open(21, QStringLiteral("Anote.wav"));
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    script.saveNames.push_back(elsewhere.path() + "/copy.txt");
    f.A_SaveAsExecute();
    ASSERT_EQ(f.Recording.FileName, (elsewhere.path() + "/copy.txt").toStdString());
    clickTheBar();
    // The saved log names the note as before, by its name alone.
    QFile saved(elsewhere.path() + "/copy.txt");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains(";Anote.wav"));

    // A load abandoned at a bad line keeps what it read, the note among it, under no file name.
    QFile in(Path("rec.txt"));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = in.readAll().split('\n');
    in.close();
    lines[60] = "99.99.2021 25:00:00,0;1,0;2,0;3,0;";
    QFile out(Path("broken.txt"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(lines.join('\n'));
    out.close();
    script.openNames.push_back({Path("broken.txt")});
    f.File_OpenClick();
    ASSERT_TRUE(f.Recording.FileName.empty());
    ASSERT_GT(f.Recording.SampleCount(), 20);
    f.A_ViewallExecute();
    clickTheBar();
}

} // namespace
} // namespace vurodor

namespace vurodor
{
namespace
{

// The night recording zoomed in with the edge strip on: dragging from the strip down to the
// curve sets the threshold there and the strip marks where the channel rises across it. With
// VURODOR_DOCS set to a folder the window is saved there as viewer-edges.png.
TEST(ViewerEdgesLook, ThresholdDragOnTheNightRecordingMarksItsEdges)
{
    const int language = Sprache();
    SetSprache(German);
    test::ScriptedDialogs script;
    {
        TQUENForm viewer;
        viewer.CommandLineArguments.clear();
        viewer.resize(1432, 797);
        viewer.show();
        script.openNames.push_back({QStringLiteral(VURODOR_EXAMPLES "/nacht_schlafzimmer.txt")});
        viewer.File_OpenClick();
        ASSERT_GT(viewer.Recording.SampleCount(), 3000);
        QApplication::processEvents();
        viewer.ChannelTree->topLevelItem(0)->setExpanded(true);
        viewer.A_Edge->trigger();
        for (int i = 0; i < 4; ++i)
            viewer.A_Zoom_p->trigger();
        viewer.SelectedChannel = 0;
        QApplication::processEvents();
        viewer.IdleTimer1Timer();

        // Down from the strip to 117 nT, between the two levels of the field at night.
        TNeuPaintbox* graph = viewer.GraphPaintbox;
        const int strip = 7 * viewer.Recording.ChannelCount();
        const int q = graph->height() - strip;
        const double wanted = 117;
        const int y =
            strip + static_cast<int>(std::nearbyint(
                        q * (1 - (wanted - viewer.YBottom) / (viewer.YTop - viewer.YBottom))));
        const auto send = [&](QEvent::Type type, QPoint at)
        {
            QMouseEvent e(type, QPointF(at), QPointF(graph->mapToGlobal(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
            QApplication::sendEvent(graph, &e);
        };
        send(QEvent::MouseButtonPress, {300, 3});
        for (int at = 13; at < y; at += 10)
            send(QEvent::MouseMove, {300, at});
        send(QEvent::MouseButtonRelease, {300, y});
        const TKanal& b = viewer.Recording.Channel(0);
        EXPECT_EQ(b.Params.EdgeCriterion, AbsThreshold);
        EXPECT_NEAR(b.Params.EdgeThreshold, wanted, (viewer.YTop - viewer.YBottom) / q);
        viewer.IdleTimer1Timer();
        QApplication::processEvents();

        // The selected channel's row of the strip carries 5-pixel marks in its colour.
        int marked = 0;
        const QImage& bitmap = graph->Bitmap;
        for (int x = 0; x < bitmap.width(); ++x)
            marked += bitmap.pixelColor(x, 3) == QColor(255, 0, 0) ? 1 : 0;
        EXPECT_GE(marked, 5);

        const QByteArray dir = qgetenv("VURODOR_DOCS");
        if (!dir.isEmpty())
            viewer.grab().toImage().save(QString::fromLocal8Bit(dir) + "/viewer-edges.png");
    }
    SetSprache(language);
}

} // namespace
} // namespace vurodor
