// SPDX-License-Identifier: GPL-3.0-or-later
// The exceedance periods window driven as a user drives it: from the extras menu, through its
// settings, shading the graph while it is open, zooming to a period on a click, and copying the
// list for a spreadsheet.
#include "analysis/ExceedancePeriods.h"
#include "support/LookChecks.h"
#include "ui/viewer/TPeriodsForm.h"
#include "viewer_fixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QTableWidget>

namespace vurodor
{
namespace
{

class PeriodsWindowTest : public test::ViewerFixture
{
protected:
    // The night in the bedroom: a storage heater keeps B above 100 nT for hours, with dips.
    void OpenNight()
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(VURODOR_EXAMPLES "/nacht_schlafzimmer.txt"),
                                Path("nacht.txt")));
        OpenPath(Path("nacht.txt"));
        Repaint();
    }

    TPeriodsForm* OpenWindow()
    {
        QAction* entry = nullptr;
        for (QAction* a : form_->M_Extras->actions())
            if (a->text() == QStringLiteral("Exceedance periods..."))
                entry = a;
        EXPECT_NE(entry, nullptr);
        if (entry)
            entry->trigger();
        return qobject_cast<TPeriodsForm*>(form_->PeriodsForm.data());
    }
};

TEST_F(PeriodsWindowTest, ListsTheSelectedChannelAtItsHighestLevel)
{
    OpenNight();
    TPeriodsForm* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    const TAufzeichnung& rec = form_->Recording;
    // Every channel of the night has guidance levels; the viewer's selected one is chosen.
    EXPECT_EQ(w->ChannelBox->count(), rec.ChannelCount());
    const int channel = std::max(form_->SelectedChannel, 0);
    EXPECT_EQ(w->ChannelBox->currentData().toInt(), channel);
    const TKanal& k = rec.Channel(channel);
    const int level = HighestLevelReached(k, 0, rec.SampleCount() - 1);
    EXPECT_EQ(w->LevelBox->currentIndex(), level);
    EXPECT_EQ(w->LevelBox->itemText(0), QStringLiteral("Level 0 (20 nT)"));

    const auto expected = FindExceedancePeriods(k, rec.Times, 0, rec.SampleCount() - 1, {level, 0, 0});
    ASSERT_TRUE(expected && w->Result);
    ASSERT_GT(expected->Periods.size(), 2u);
    EXPECT_EQ(w->PeriodList->rowCount(), static_cast<int>(expected->Periods.size()));
    EXPECT_TRUE(w->TotalsLabel->text().startsWith(
        QStringLiteral("Periods: %1 · total ").arg(expected->Periods.size())))
        << w->TotalsLabel->text().toStdString();

    // Joining gaps of a minute and leaving out what is shorter than ten seconds, as the settings
    // ask, gives the analysis' periods for those settings.
    w->MergeEdit->setValue(60);
    w->MinEdit->setValue(10);
    const auto joined =
        FindExceedancePeriods(k, rec.Times, 0, rec.SampleCount() - 1, {level, 60, 10});
    ASSERT_TRUE(joined);
    ASSERT_EQ(w->Result->Periods.size(), joined->Periods.size());
    EXPECT_LT(joined->Periods.size(), expected->Periods.size());
    for (size_t i = 0; i < joined->Periods.size(); ++i)
    {
        EXPECT_EQ(w->Result->Periods[i].First, joined->Periods[i].First);
        EXPECT_EQ(w->Result->Periods[i].Last, joined->Periods[i].Last);
    }
    EXPECT_EQ(w->PeriodList->rowCount(), static_cast<int>(joined->Periods.size()));
}

TEST_F(PeriodsWindowTest, ShadesWhileOpenAndZoomsToAClickedPeriod)
{
    OpenNight();
    EXPECT_TRUE(form_->GraphInputOf(true).Shaded.empty());
    TPeriodsForm* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Result && w->Result->Periods.size() > 2);

    const std::vector<std::pair<int32_t, int32_t>> shaded = form_->GraphInputOf(true).Shaded;
    ASSERT_EQ(shaded.size(), w->Result->Periods.size());
    EXPECT_EQ(shaded[1], std::make_pair(w->Result->Periods[1].First, w->Result->Periods[1].Last));
    EXPECT_TRUE(form_->GraphInputOf(false).Shaded.empty()) << "pictures and reports unshaded";

    // The click: the period with a quarter of its length (at least five samples) either side.
    const ExceedancePeriod p = w->Result->Periods[1];
    w->PeriodList->cellClicked(1, 0);
    const int64_t margin = std::max<int64_t>(p.Samples / 4, 5);
    EXPECT_EQ(form_->Recording.ViewFrom, std::max<int64_t>(0, p.First - margin));
    EXPECT_EQ(form_->Recording.ViewTo, p.Last + 1 + margin);
    Repaint();
    EXPECT_EQ(w->Result->Periods.size(), shaded.size()) << "the list stays over the recording";

    w->close();
    EXPECT_TRUE(form_->GraphInputOf(true).Shaded.empty());
}

TEST_F(PeriodsWindowTest, CopyGivesTabSeparatedTextWithNumbersAsNumbers)
{
    OpenNight();
    TPeriodsForm* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Result && !w->Result->Periods.empty());
    w->CopyButton->click();
    const QStringList lines =
        QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(w->Result->Periods.size()) + 1);
    EXPECT_EQ(lines[0], QStringLiteral("Channel\tUnit\tStart\tEnd\tDuration (s)\tSamples\tPeak\t"
                                       "Time of peak\tAverage"));
    const QLocale locale = QLocale::system();
    for (qsizetype i = 1; i < lines.size(); ++i)
    {
        const QStringList cells = lines[i].split(QLatin1Char('\t'));
        ASSERT_EQ(cells.size(), 9);
        const ExceedancePeriod& p = w->Result->Periods[size_t(i - 1)];
        bool ok = false;
        EXPECT_EQ(locale.toDouble(cells[4], &ok), p.Seconds);
        EXPECT_TRUE(ok) << cells[4].toStdString();
        EXPECT_EQ(cells[5].toLongLong(), p.Samples);
        EXPECT_EQ(static_cast<float>(locale.toDouble(cells[6], &ok)), static_cast<float>(p.Peak));
        EXPECT_TRUE(ok) << cells[6].toStdString();
        EXPECT_EQ(locale.toDouble(cells[8], &ok), p.Mean);
        EXPECT_TRUE(ok) << cells[8].toStdString();
    }
}

TEST_F(PeriodsWindowTest, FollowsTheRecordingWhenItsChannelGoes)
{
    OpenNight();
    TPeriodsForm* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    const int before = w->ChannelBox->count();
    w->ChannelBox->setCurrentIndex(1);
    ASSERT_EQ(w->Channel, 1);
    // The channel listed is deleted: the list is made anew from what the recording holds now,
    // and nothing stale is shaded meanwhile.
    form_->Recording.DeleteChannel(1);
    EXPECT_TRUE(form_->GraphInputOf(true).Shaded.empty());
    QApplication::processEvents();
    EXPECT_EQ(w->ChannelBox->count(), before - 1);
    ASSERT_TRUE(w->Result);
    EXPECT_EQ(form_->GraphInputOf(true).Shaded.size(), w->Result->Periods.size());
}

// The window in both languages and the viewer's graph shaded behind it, as docs/ shows them: the
// night's heater at level 1, gaps of a minute joined.
TEST_F(PeriodsWindowTest, Look)
{
    OpenNight();
    form_->resize(1100, 640);
    form_->show();
    for (const auto& [lang, file] : {std::pair{German, "periods-window-de.png"},
                                     std::pair{English, "periods-window-en.png"}})
    {
        SetSprache(lang);
        delete form_->PeriodsForm.data();
        TPeriodsForm* w = OpenWindow(); // its texts in the language of the moment
        ASSERT_NE(w, nullptr);
        w->MergeEdit->setValue(60);
        QApplication::processEvents();
        ExpectTextsFit(*w);
        ExpectNoOverlap(*w);
        SaveShot(w->grab().toImage(), file);
    }
    SetSprache(English);
    QApplication::processEvents();
    Repaint();
    SaveShot(form_->grab().toImage(), "viewer-periods-shaded.png");
}

} // namespace
} // namespace vurodor
