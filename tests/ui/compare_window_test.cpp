// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison window driven end to end: "Compare with..." in the viewer's file menu, the file
// chosen through the dialog seam, the window run by the seam and worked from the script.
#include "analysis/compare/Comparison.h"
#include "core/LogReader.h"
#include "core/Statistics.h"
#include "render/compare/CompareTexts.h"
#include "render/compare/FigureTexts.h"
#include "render/report/ReportHeader.h"
#include "support/LookChecks.h"
#include "ui/compare/TCompareForm.h"
#include "ui/common/ViewSettings.h"
#include "ui/compare/TComparePairsForm.h"
#include "ui/viewer/ReportSettings.h"
#include "ui/viewer/TNeuPaintbox.h"
#include "viewer_fixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMessageBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QWheelEvent>
#include <functional>

namespace vurodor
{
namespace
{

const QString kNight = QStringLiteral(VURODOR_EXAMPLES "/nacht_schlafzimmer.txt");
const QString kAfter = QStringLiteral(VURODOR_EXAMPLES "/nacht_schlafzimmer_nachher.txt");

TAufzeichnung Load(const QString& path)
{
    TAufzeichnung rec;
    EXPECT_EQ(ReadLogFile(rec, path.toStdString(), {}), LoadOutcome::Loaded);
    return rec;
}

void Send(QWidget* w, QEvent::Type type, int x, Qt::MouseButton button = Qt::LeftButton)
{
    const QPointF at(x, 100);
    QMouseEvent e(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void Wheel(QWidget* w, int x, int delta)
{
    const QPointF at(x, 100);
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

void Key(QWidget* w, int key)
{
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

class CompareWindowTest : public test::ViewerFixture
{
protected:
    void SetUp() override
    {
        ViewerFixture::SetUp();
        form_->resize(1100, 700);
        OpenPath(kNight);
        Repaint();
    }

    // "Compare with..." with the after night; work runs while the window is up beside the
    // viewer.
    void CompareWith(const QString& path, const std::function<void(TCompareForm&)>& work)
    {
        script.openNames.push_back({path});
        form_->A_Compare->trigger();
        EXPECT_TRUE(script.dialogs.empty());
        ASSERT_TRUE(form_->CompareForm);
        TCompareForm& f = *form_->CompareForm;
        f.resize(1100, 800);
        QApplication::processEvents();
        f.IdleTimerTimer();
        work(f);
    }

    // The figures the viewer's statistics give for channel i of the file over f's range on a graph
    // columns pixels wide, as its panel shows them when a freshly opened viewer has shown first
    // the range the window started with, then f's (the channels without an edge criterion of
    // their own keep the default of the first view, in the panel as in the window).
    static void ExpectPanelFigures(const QString& path, SampleRange first, int i,
                                   const RangeFigures& f, int columns)
    {
        TAufzeichnung rec = Load(path);
        rec.ViewFrom = first.From;
        rec.ViewTo = first.To;
        makestats(rec, std::vector<bool>(), true, columns);
        rec.ViewFrom = f.Range.From;
        rec.ViewTo = f.Range.To;
        makestats(rec, std::vector<bool>(), true, columns);
        const TKanal& k = rec.Channel(i);
        SCOPED_TRACE(k.Name);
        EXPECT_EQ(f.Min, k.MinValue);
        EXPECT_EQ(f.Max, k.MaxValue);
        EXPECT_EQ(f.Mean, k.MeanValue);
        EXPECT_EQ(f.StdDev, k.StdDev);
        EXPECT_EQ(f.Percentile95, k.Percentile95);
        EXPECT_EQ(f.EdgesPerHour, k.EdgesPerHour);
    }
};

TEST_F(CompareWindowTest, TheMenuItemComesAfterTheFileMenusOwnEntries)
{
    const QList<QAction*> entries = form_->M_Datei->actions();
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(entries.back(), form_->A_Compare);
    EXPECT_EQ(form_->A_Compare->text(), QStringLiteral("Compare with..."));
}

TEST_F(CompareWindowTest, TwoNightsLieOverEachOtherByClockTime)
{
    CompareWith(kAfter,
                [](TCompareForm& f)
                {
                    EXPECT_EQ(f.windowTitle(), QStringLiteral("Comparison"));
                    ASSERT_EQ(f.Pairs.size(), 4u);
                    EXPECT_EQ(f.Offsets.B, -7);
                    ASSERT_TRUE(f.Common);
                    EXPECT_FALSE(f.NoteLabel->isVisibleTo(&f));
                    // The view starts on the common span: A's whole night, B from 22:00.
                    EXPECT_EQ(f.View, *f.Common);
                    ASSERT_EQ(f.ViewFigures.size(), 4u);
                    EXPECT_EQ(f.ViewFigures[0].A.Range, (SampleRange{0, 3240}));
                    EXPECT_EQ(f.ViewFigures[0].B.Range, (SampleRange{180, 3420}));
                    EXPECT_FALSE(f.UnpairedLabel->isVisibleTo(&f));
                    // Only the viewer's visible channel (the first) is drawn at first.
                    EXPECT_EQ(f.PairShown, (std::vector<bool>{true, false, false, false}));
                    EXPECT_TRUE(f.HeaderA->text().contains(QStringLiteral("12./13.03.2021")));
                    EXPECT_TRUE(f.HeaderB->text().contains(QStringLiteral("nach Sanierung")));
                    // The storage heater's field is gone: B-Feld's mean fell by about 80 %.
                    const FigureChange mean = PairChange(f.A, *f.B, f.ViewFigures[0], Figure::Mean);
                    ASSERT_TRUE(mean.PerCent);
                    EXPECT_LT(*mean.PerCent, -75);
                });
}

TEST_F(CompareWindowTest, TheTableShowsThePanelsFiguresAndFollowsTheView)
{
    CompareWith(
        kAfter,
        [&](TCompareForm& f)
        {
            const int columns = f.GraphPaintbox->width();
            auto check = [&]
            {
                for (const PairFigures& p : f.ViewFigures)
                {
                    ExpectPanelFigures(kNight, {0, 3240}, p.Pair.A, p.A, columns);
                    ExpectPanelFigures(kAfter, {180, 3420}, p.Pair.B, p.B, columns);
                }
                // The table's rows are those figures as text.
                const QLocale locale = QLocale::system();
                int row = 0;
                for (const PairFigures& p : f.ViewFigures)
                    for (const FigureRow& r : FigureRows(f.A, *f.B, p, locale))
                    {
                        EXPECT_EQ(f.Table->item(row, 1)->text(), r.Name);
                        EXPECT_EQ(f.Table->item(row, 2)->text(), r.A);
                        EXPECT_EQ(f.Table->item(row, 3)->text(), r.B);
                        EXPECT_EQ(f.Table->item(row, 4)->text(), r.Change);
                        EXPECT_EQ(f.Table->item(row, 5)->text(), r.PerCent);
                        ++row;
                    }
                EXPECT_EQ(f.Table->rowCount(), row);
            };
            check();

            // Zoom in by key, then by wheel about the left quarter: the view and its figures
            // follow, always the samples within the view.
            const TimeSpan before = f.View;
            Key(&f, Qt::Key_Up);
            f.IdleTimerTimer();
            EXPECT_LT(f.View.Length(), before.Length());
            Wheel(f.GraphPaintbox, f.GraphPaintbox->width() / 4, 120);
            f.IdleTimerTimer();
            const TimeSpan zoomed = f.View;
            EXPECT_LT(zoomed.Length(), 0.75 * before.Length());
            EXPECT_EQ(f.ViewFigures[0].A.Range, SamplesWithin(f.A.Times, f.Offsets.A, f.View));
            EXPECT_EQ(f.ViewFigures[0].B.Range, SamplesWithin(f.B->Times, f.Offsets.B, f.View));
            check();

            // Drag to the right shows what lies before; the arrow key and the scroll bar move on.
            Send(f.GraphPaintbox, QEvent::MouseButtonPress, 300);
            Send(f.GraphPaintbox, QEvent::MouseMove, 500);
            Send(f.GraphPaintbox, QEvent::MouseButtonRelease, 500);
            f.IdleTimerTimer();
            EXPECT_LT(f.View.From, zoomed.From);
            EXPECT_NEAR(f.View.Length(), zoomed.Length(), 1e-6);
            const TimeSpan dragged = f.View;
            Key(&f, Qt::Key_Right);
            f.IdleTimerTimer();
            EXPECT_GT(f.View.From, dragged.From);
            const TimeSpan keyed = f.View;
            f.GraphScrollbar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            f.IdleTimerTimer();
            EXPECT_GT(f.View.From, keyed.From);
            check();

            // The buttons go back to the common span and on to both whole recordings.
            f.WholeButton->click();
            f.IdleTimerTimer();
            EXPECT_EQ(f.View, *f.Union);
            EXPECT_EQ(f.ViewFigures[0].B.Range, (SampleRange{0, 3480}));
            check();
            f.CommonButton->click();
            f.IdleTimerTimer();
            EXPECT_EQ(f.View, *f.Common);
            check();
        });
}

TEST_F(CompareWindowTest, TheViewersOwnStatisticsStayAsTheyWere)
{
    std::vector<TKanal> before;
    for (int i = 0; i < form_->Recording.ChannelCount(); ++i)
        before.push_back(form_->Recording.Channel(i));
    CompareWith(kAfter,
                [](TCompareForm& f)
                {
                    for (int k = 0; k < 5; ++k)
                    {
                        f.ZoomIn();
                        f.IdleTimerTimer();
                    }
                    f.GoRight();
                    f.IdleTimerTimer();
                });
    for (int i = 0; i < form_->Recording.ChannelCount(); ++i)
    {
        const TKanal& k = form_->Recording.Channel(i);
        const TKanal& was = before[size_t(i)];
        EXPECT_EQ(k.Params, was.Params);
        EXPECT_EQ(k.LastParams, was.LastParams);
        EXPECT_EQ(k.MinValue, was.MinValue);
        EXPECT_EQ(k.MeanValue, was.MeanValue);
        EXPECT_EQ(k.Histogram, was.Histogram);
        EXPECT_EQ(k.EdgeColumns, was.EdgeColumns);
        EXPECT_EQ(k.StatsValid, was.StatsValid);
    }
    EXPECT_FALSE(form_->Recording.Modified);
}

TEST_F(CompareWindowTest, AlignmentByStartByShiftAndWithoutCommonSpan)
{
    CompareWith(kAfter,
                [](TCompareForm& f)
                {
                    f.AlignCombo->setCurrentIndex(1);
                    f.IdleTimerTimer();
                    EXPECT_EQ(f.Align.Mode, AlignMode::Start);
                    EXPECT_EQ(f.A.Times.front() + f.Offsets.A, 0);
                    EXPECT_EQ(f.B->Times.front() + f.Offsets.B, 0);
                    EXPECT_EQ(f.ViewFigures[0].A.Range, (SampleRange{0, 3240}));
                    EXPECT_EQ(f.ViewFigures[0].B.Range.From, 0);

                    // A shift that leaves no overlap: a note, not an error, and the view holds
                    // both whole recordings, so the figures are theirs.
                    f.AlignCombo->setCurrentIndex(2);
                    EXPECT_TRUE(f.ShiftEdit->isEnabled());
                    f.ShiftEdit->setValue(86400.0);
                    f.IdleTimerTimer();
                    EXPECT_EQ(f.Align.Mode, AlignMode::Shift);
                    EXPECT_EQ(f.Align.ShiftSeconds, 86400.0);
                    EXPECT_FALSE(f.Common);
                    EXPECT_TRUE(f.NoteLabel->isVisibleTo(&f));
                    EXPECT_EQ(f.NoteLabel->text(),
                              QStringLiteral("No common span in this alignment: the whole "
                                             "recordings are compared."));
                    EXPECT_FALSE(f.CommonButton->isEnabled());
                    EXPECT_EQ(f.ViewFigures[0].A.Range, (SampleRange{0, 3240}));
                    EXPECT_EQ(f.ViewFigures[0].B.Range, (SampleRange{0, 3480}));

                    // A week back in seconds is what the clock gives.
                    f.ShiftEdit->setValue(-604800.0);
                    f.IdleTimerTimer();
                    ASSERT_TRUE(f.Common);
                    EXPECT_EQ(f.ViewFigures[0].B.Range, (SampleRange{180, 3420}));
                });
}

TEST_F(CompareWindowTest, PairsChosenByHand)
{
    CompareWith(kAfter,
                [this](TCompareForm& f)
                {
                    // Only E-Feld of A, against Körperspannung of B: units differ, so the window
                    // asks first; No brings the choice back, Yes takes it, and only the edges
                    // compare.
                    const auto onlyEAgainstU = [](QDialog& d)
                    {
                        auto& p = dynamic_cast<TComparePairsForm&>(d);
                        for (QComboBox* c : p.Choices)
                            c->setCurrentIndex(0);
                        p.Choices[1]->setCurrentIndex(3);
                        return int(QDialog::Accepted);
                    };
                    script.dialogs.push_back(
                        [&](QDialog& d)
                        {
                            EXPECT_EQ(dynamic_cast<TComparePairsForm&>(d).Pairs().size(), 4u);
                            return onlyEAgainstU(d);
                        });
                    script.answers.push_back(QMessageBox::No);
                    script.dialogs.push_back(onlyEAgainstU);
                    script.answers.push_back(QMessageBox::Yes);
                    f.PairButton->click();
                    f.IdleTimerTimer();
                    EXPECT_TRUE(script.dialogs.empty());
                    ASSERT_EQ(script.questions.size(), 2);
                    EXPECT_EQ(script.questions[0],
                              QStringLiteral("Pair channels of different units? Their values "
                                             "cannot be compared, only the edges per hour."));
                    ASSERT_EQ(f.Pairs, (std::vector<ChannelPair>{{1, 2}}));
                    EXPECT_EQ(f.PairShown, (std::vector<bool>{true}));
                    // The channels left out are listed, by side.
                    EXPECT_TRUE(f.UnpairedLabel->isVisibleTo(&f));
                    EXPECT_EQ(f.UnpairedLabel->text(),
                              QStringLiteral("unpaired: A: B-Feld, Körperspannung, "
                                             "HF-Analysator; B: B-Feld, E-Feld, HF-Analysator"));
                    const PairFigures& p = f.ViewFigures.at(0);
                    EXPECT_FALSE(PairChange(f.A, *f.B, p, Figure::Mean).Absolute);
                    EXPECT_TRUE(PairChange(f.A, *f.B, p, Figure::EdgesPerHour).Absolute);
                    EXPECT_TRUE(f.Table->item(0, 0)->text().contains(QStringLiteral("E-Feld")));

                    // "By name and unit" puts the automatic pairs back.
                    script.dialogs.push_back(
                        [](QDialog& d)
                        {
                            auto& p = dynamic_cast<TComparePairsForm&>(d);
                            p.ByNameButton->click();
                            return int(QDialog::Accepted);
                        });
                    f.PairButton->click();
                    f.IdleTimerTimer();
                    EXPECT_EQ(f.Pairs.size(), 4u);
                });
}

TEST_F(CompareWindowTest, CopiesAndExports)
{
    CompareWith(kAfter,
                [this](TCompareForm& f)
                {
                    QGuiApplication::clipboard()->clear();
                    f.CopyTableButton->click();
                    const QStringList lines =
                        QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
                    // A heading and 10 figures for each of the four pairs; each figure's unit in
                    // its name and the figures as numbers a spreadsheet takes.
                    ASSERT_EQ(lines.size(), 41);
                    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Channel\tFigure\tA (before)")));
                    EXPECT_TRUE(
                        lines[1].startsWith(QStringLiteral("B-Feld [nT]\tMinimum [nT]\t")));
                    const QLocale locale = QLocale::system();
                    for (int l = 1; l < lines.size(); ++l)
                    {
                        const QStringList cells = lines[l].split('\t');
                        ASSERT_EQ(cells.size(), 6) << lines[l].toStdString();
                        for (int c = 2; c < 6; ++c)
                        {
                            bool number = false;
                            locale.toDouble(cells[c], &number);
                            EXPECT_TRUE(number || cells[c].isEmpty()) << cells[c].toStdString();
                        }
                        // A share changes in percentage points only.
                        if (cells[1].startsWith(QStringLiteral("Share of time")))
                        {
                            EXPECT_TRUE(cells[5].isEmpty());
                        }
                    }
                    const PairFigures& b = f.ViewFigures[0];
                    EXPECT_EQ(lines[3].split('\t')[2],
                              FigureNumber(Figure::Mean, b.A.Mean, "nT", locale));
                    EXPECT_TRUE(lines[7].startsWith(
                        QStringLiteral("B-Feld [nT]\tShare of time < 20 nT [%]\t")));

                    f.CopyGraphButton->click();
                    EXPECT_EQ(QGuiApplication::clipboard()->image().size(),
                              f.GraphPaintbox->Bitmap.size());

                    for (const char* name : {"vergleich.png", "vergleich.svg", "vergleich.pdf"})
                    {
                        script.saveNames.push_back(Path(name));
                        f.ExportButton->click();
                        EXPECT_GT(QFileInfo(Path(name)).size(), 1000) << name;
                    }
                    EXPECT_TRUE(QImage(Path("vergleich.png")).size() == f.GraphPaintbox->size());
                    EXPECT_TRUE(script.messages.isEmpty());

                    // Unticked, every pair: a line that says what to do instead of a cross.
                    for (int row = 0; row < f.Table->rowCount(); ++row)
                        if (f.Table->item(row, 0)->flags() & Qt::ItemIsUserCheckable)
                            f.Table->item(row, 0)->setCheckState(Qt::Unchecked);
                    f.IdleTimerTimer();
                    const CompareGraphInput none = f.GraphInput(true);
                    EXPECT_TRUE(none.Pairs.empty());
                    EXPECT_EQ(none.EmptyText,
                              QStringLiteral("No pair ticked: tick the channels in the table "
                                             "that the graph is to show."));
                });
}

TEST_F(CompareWindowTest, NoPairAndUnreadableFiles)
{
    // Channels X, Y, 3D and E pair with none of the night's: the message, then the choice by hand;
    // cancelled, no comparison.
    script.openNames.push_back({QStringLiteral(VURODOR_FIXTURES "/viewer_axes.txt")});
    script.dialogs.push_back(
        [](QDialog& d)
        {
            EXPECT_NE(dynamic_cast<TComparePairsForm*>(&d), nullptr);
            return int(QDialog::Rejected);
        });
    form_->A_Compare->trigger();
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0],
              QStringLiteral("No channel of A has a partner in B (same unit and name)."));
    EXPECT_TRUE(script.dialogs.empty());

    // Paired by hand, the comparison opens with that pair.
    script.openNames.push_back({QStringLiteral(VURODOR_FIXTURES "/viewer_axes.txt")});
    script.dialogs.push_back(
        [](QDialog& d)
        {
            dynamic_cast<TComparePairsForm&>(d).Choices[0]->setCurrentIndex(3); // 3D
            return int(QDialog::Accepted);
        });
    form_->A_Compare->trigger();
    ASSERT_TRUE(form_->CompareForm);
    EXPECT_EQ(form_->CompareForm->Pairs, (std::vector<ChannelPair>{{0, 2}}));
    form_->CompareForm->close();

    // A file that is no recording: the open command's message, nothing else.
    script.messages.clear();
    script.openNames.push_back({QStringLiteral(VURODOR_FIXTURES "/viewer_invalid.txt")});
    form_->A_Compare->trigger();
    EXPECT_EQ(script.messages, QStringList{QStringLiteral("Invalid file")});
    // Cancelled file dialog: nothing at all.
    script.openNames.push_back({});
    form_->A_Compare->trigger();
    EXPECT_TRUE(script.dialogs.empty());
    EXPECT_EQ(form_->Recording.SampleCount(), 3241);
}

TEST_F(CompareWindowTest, TheViewerStaysUsableAndTheComparisonFollowsItOrClosesWithAWord)
{
    CompareWith(kAfter,
                [this](TCompareForm& f)
                {
                    // Beside the viewer, not over it: the viewer's commands work meanwhile.
                    EXPECT_FALSE(f.isModal());
                    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
                    const int32_t before = form_->Recording.ViewTo - form_->Recording.ViewFrom;
                    form_->A_Zoom_p->trigger();
                    Repaint();
                    EXPECT_LT(form_->Recording.ViewTo - form_->Recording.ViewFrom, before);
                    // Zooming the viewer is no change of the recording: the window keeps its view.
                    const TimeSpan view = f.View;
                    f.IdleTimerTimer();
                    EXPECT_EQ(f.View, view);

                    // A channel deleted in the viewer: the comparison pairs what is left.
                    form_->SelectedChannel = 1; // E-Feld
                    script.answers.push_back(QMessageBox::Yes);
                    form_->A_KDelete->trigger();
                    f.IdleTimerTimer();
                    ASSERT_EQ(f.Pairs.size(), 3u);
                    for (const ChannelPair& p : f.Pairs)
                        EXPECT_EQ(f.A.Channel(p.A).Name, f.B->Channel(p.B).Name);
                    EXPECT_EQ(f.ViewFigures.size(), 3u);
                    EXPECT_TRUE(f.UnpairedLabel->text().contains(QStringLiteral("E-Feld")));
                });
    ASSERT_TRUE(form_->CompareForm);

    // Another recording in the viewer: the comparison closes and says why.
    script.dialogs.push_back( // the save question of the deleted channel: not saved
        [](QDialog& d)
        {
            d.findChild<QPushButton*>(QStringLiteral("nichtspeichernB"))->click();
            return d.result();
        });
    script.messages.clear();
    OpenPath(kAfter);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(form_->CompareForm);
    EXPECT_TRUE(script.messages.contains(
        QStringLiteral("The comparison was closed: The viewer now shows another recording.")))
        << script.messages.join('\n').toStdString();
}

TEST_F(CompareWindowTest, TheViewersKeysAndASizeForALaptopScreen)
{
    CompareWith(kAfter,
                [](TCompareForm& f)
                {
                    // As in the viewer: PageUp and "+" zoom in, PageDown and "-" out, A all.
                    EXPECT_EQ(f.A_Zoom_p->shortcuts(),
                              (QList<QKeySequence>{QKeySequence(Qt::Key_PageUp),
                                                   QKeySequence(Qt::Key_Plus)}));
                    EXPECT_EQ(f.A_Zoom_m->shortcuts(),
                              (QList<QKeySequence>{QKeySequence(Qt::Key_PageDown),
                                                   QKeySequence(Qt::Key_Minus)}));
                    EXPECT_EQ(f.A_Viewall->shortcut(), QKeySequence(Qt::Key_A));
                    const TimeSpan common = f.View;
                    f.A_Zoom_p->trigger();
                    f.IdleTimerTimer();
                    const TimeSpan zoomed = f.View;
                    EXPECT_LT(zoomed.Length(), common.Length());
                    // Home and End keep the view's length at either end of the axis.
                    Key(&f, Qt::Key_End);
                    f.IdleTimerTimer();
                    EXPECT_EQ(f.GridRange().To, f.Axis.Last);
                    EXPECT_NEAR(f.View.Length(), zoomed.Length(), zoomed.Length() * 0.01);
                    Key(&f, Qt::Key_Home);
                    f.IdleTimerTimer();
                    EXPECT_EQ(f.GridRange().From, 0);
                    f.A_Zoom_m->trigger();
                    f.IdleTimerTimer();
                    EXPECT_GT(f.View.Length(), zoomed.Length());
                    f.A_Viewall->trigger();
                    f.IdleTimerTimer();
                    EXPECT_EQ(f.View, *f.Union);

                    // A laptop of 1366 x 768 pixels, less the window's title bar: the window
                    // goes down to that and every button stays on it.
                    const QSize laptop(1366, 768 - 40);
                    EXPECT_LE(f.minimumSizeHint().width(), laptop.width());
                    EXPECT_LE(f.minimumSizeHint().height(), laptop.height());
                    f.resize(laptop);
                    QApplication::processEvents();
                    for (QPushButton* b : f.findChildren<QPushButton*>())
                    {
                        if (b->isVisibleTo(&f))
                        {
                            EXPECT_TRUE(f.rect().contains(
                                QRect(b->mapTo(&f, QPoint(0, 0)), b->size())))
                                << b->objectName().toStdString();
                        }
                    }
                    EXPECT_GE(f.GraphPaintbox->height(), 200);
                    ExpectTextsFit(f);
                });
}

TEST_F(CompareWindowTest, OneStripPerUnitFromTheViewMenuKeptForTheNextTime)
{
    SaveViewChoice(QStringLiteral("Comparison/UnitStrips"), false);
    CompareWith(kAfter,
                [](TCompareForm& f)
                {
                    EXPECT_FALSE(f.A_UnitStrips->isChecked());
                    EXPECT_EQ(f.A_UnitStrips->text(), QStringLiteral("One strip per unit"));
                    EXPECT_FALSE(f.GraphInput(true).UnitStrips);
                    f.A_UnitStrips->trigger();
                    f.IdleTimerTimer();
                    EXPECT_TRUE(f.GraphInput(true).UnitStrips);
                });
    form_->CompareForm->close();
    CompareWith(kAfter, [](TCompareForm& f) { EXPECT_TRUE(f.A_UnitStrips->isChecked()); });
    SaveViewChoice(QStringLiteral("Comparison/UnitStrips"), false);
}

TEST_F(CompareWindowTest, TheReportCarriesTheLetterheadAndTheJobOfAsFolder)
{
    // Both nights in a folder of their own with the job of that folder.
    ASSERT_TRUE(QFile::copy(kNight, Path("vorher.txt")));
    ASSERT_TRUE(QFile::copy(kAfter, Path("nachher.txt")));
    ReportHeader job;
    job.Client = QStringLiteral("Familie Berger");
    job.Site = QStringLiteral("Schlafzimmer");
    ASSERT_TRUE(WriteReportJob(Path("vurodor-job.json"), job, nullptr));
    ReportHeader letterhead;
    letterhead.Company = QStringLiteral("Messbüro Feldner");
    SaveReportSettings(letterhead);
    OpenPath(Path("vorher.txt"));
    Repaint();
    CompareWith(Path("nachher.txt"),
                [this](TCompareForm& f)
                {
                    EXPECT_EQ(f.ReportButton->text(), QStringLiteral("Report..."));
                    script.saveNames.push_back(Path("vergleich.pdf"));
                    f.ReportButton->click();
                    EXPECT_TRUE(script.messages.isEmpty()) << script.messages.join('\n').toStdString();
                });
    SaveReportSettings({});
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {Path("vergleich.pdf"), QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* s : {"Messbüro Feldner", "Familie Berger", "Schlafzimmer", "Comparison report",
                          "B moved 7 days earlier", "B-Feld: mean fell from 99.5 nT to 17.1 nT"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
}

// The window in both languages, as docs/ shows it: B-Feld and HF-Analysator drawn, the view
// zoomed to the evening when the heater began to charge.
TEST(CompareLook, Window)
{
    const int language = Sprache();
    for (const auto& [lang, file] :
         {std::pair{German, "compare-window-de.png"}, std::pair{English, "compare-window-en.png"}})
    {
        SetSprache(lang);
        TAufzeichnung a = Load(kNight);
        auto b = std::make_unique<TAufzeichnung>(Load(kAfter));
        const std::vector<ChannelPair> pairs = PairByNameAndUnit(a, *b).Pairs;
        for (int i = 0; i < a.ChannelCount(); ++i)
            a.Channel(i).Color =
                std::array<uint32_t, 4>{0x000000FF, 0x00FF0000, 0x0000A000, 0x000080FF}[size_t(i)];
        TCompareForm f(a, std::move(b), pairs, {true, false, false, true});
        f.resize(1180, 860);
        f.show();
        QApplication::processEvents();
        f.IdleTimerTimer();
        f.Table->setCurrentCell(0, 1);
        f.IdleTimerTimer();
        ExpectTextsFit(f);
        ExpectNoOverlap(f);
        EXPECT_GE(f.GraphPaintbox->height(), 300);
        SaveShot(f.grab().toImage(), file);
        if (lang == English)
        {
            // On a laptop's screen of 1366 x 768, in strips.
            f.resize(1366, 768 - 40);
            f.A_UnitStrips->setChecked(true);
            QApplication::processEvents();
            f.IdleTimerTimer();
            ExpectTextsFit(f);
            SaveShot(f.grab().toImage(), "compare-window-1366x768.png");
            f.A_UnitStrips->setChecked(false);
        }
    }
    SetSprache(language);
}

} // namespace
} // namespace vurodor
