// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration window as a person sees it: every caption fits, nothing leaves its page
// sideways, and the pages can be rendered. With VURODOR_SCREENSHOTS set to a folder, the renders
// are saved there as config-*.png.
#include "config/ExpertMode.h"
#include "config/PresetsStore.h"
#include "config/ZuvDateTime.h"
#include "text/Texte.h"
#include "ui/config/DateField.h"
#include "ui/config/TDODEdoF.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace vurodor
{
namespace
{

// One parameter set: the language given to SetSprache, whether expert mode is on, and the suffix
// that ends the test name and the screenshot file names.
struct LookCase
{
    int language;
    bool expert;
    const char* suffix;
};

class ConfigLook : public ::testing::TestWithParam<LookCase>
{
protected:
    void SetUp() override
    {
        // The current language is kept so TearDown can put it back; SetSprache and SetExpertMode
        // are set here before the window is built, which reads them.
        language_ = Sprache();
        SetSprache(GetParam().language);
        SetExpertMode(GetParam().expert);
        ASSERT_TRUE(folder_.isValid());
        // Presets come from a fresh temporary folder, and the window is pointed at the same
        // folder.
        LoadPresets(folder_.path().toStdString());
        TDODEdoF::Options o;
        o.presetsFolder = folder_.path().toStdString();
        o.programRoot = QString();
        o.arguments = QStringList();
        // A fixed clock, on the same day the test later fills in, keeps the timer page's contents
        // the same from run to run.
        o.now = [] { return zuvtime::EncodeDateTime({2021, 1, 19, 7, 59, 30, 0}); };
        window_ = std::make_unique<TDODEdoF>(o);
        // Timer2 is stopped so it cannot fire while the pages are measured and grabbed.
        window_->findChild<QTimer*>("Timer2")->stop();
    }
    void TearDown() override
    {
        // The window goes first, before the language and mode it was built under are restored.
        window_.reset();
        SetExpertMode(false);
        SetSprache(language_);
        // Empties the preset list that LoadPresets filled, so the next parameter set starts
        // without it.
        PresetList().clear();
    }

    // Widgets on the current page whose text does not fit, or that reach beyond the page.
    QStringList CutOff(QWidget* page) const
    {
        QStringList bad;
        for (QWidget* w : page->findChildren<QWidget*>())
        {
            // Visibility is judged against the window, so widgets hidden on purpose are skipped
            // but nothing depends on whether the window itself is on screen.
            if (!w->isVisibleTo(window_.get()))
                continue;
            int needed = 0;
            // Only buttons, single-line labels and group boxes are measured; word-wrapping labels
            // reflow to any width, so they are skipped.
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                needed = b->sizeHint().width();
            else if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap())
                needed = l->sizeHint().width();
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                needed = g->minimumSizeHint().width();
            else
                continue;
            // The text and title properties are joined for the report; a group box, for example,
            // contributes its title.
            const QString text = w->property("text").toString() + w->property("title").toString();
            if (w->width() < needed)
                bad << QStringLiteral("%1 (%2 < %3)").arg(text).arg(w->width()).arg(needed);
            // The widget's top-right corner in page coordinates: at x 300 with width 200 on a page
            // 480 wide, right is 500 and "reaches 500 of 480" is reported.
            const int right = w->mapTo(page, QPoint(w->width(), 0)).x();
            if (right > page->width())
                bad << QStringLiteral("%1 reaches %2 of %3")
                           .arg(text)
                           .arg(right)
                           .arg(page->width());
        }
        return bad;
    }

    void Save(const QImage& image, const QString& name) const
    {
        const QByteArray folder = qgetenv("VURODOR_SCREENSHOTS");
        // Without the variable nothing is written and no expectation is made.
        if (folder.isEmpty())
            return;
        EXPECT_TRUE(image.save(QDir(QString::fromLocal8Bit(folder)).filePath(name)));
    }

    std::unique_ptr<TDODEdoF> window_;
    QTemporaryDir folder_;

private:
    int language_ = English;
};

TEST_P(ConfigLook, EveryPageFitsAndRenders)
{
    TDODEdoF& w = *window_;
    // A filled-in timer page shows more than the empty one.
    w.findChild<QRadioButton*>("Einschalt_Zeit")->setChecked(true);
    w.findChild<DateField*>("Einschalt_Datum")->setDate(QDate(2021, 1, 19));
    w.findChild<QSpinBox*>("Einschalt_Std")->setValue(8);
    w.findChild<QSpinBox*>("Einschalt_Min")->setValue(0);
    w.findChild<QRadioButton*>("Ausschalt_36h")->setChecked(true);
    w.show();
    QApplication::processEvents();
    EXPECT_LE(w.height(), 680);

    auto* pages = w.findChild<QTabWidget*>("PageControl");
    const char* names[] = {"timer", "device", "intern"};
    // Expert mode adds the third page, "intern"; names has exactly three entries for this reason.
    ASSERT_EQ(pages->count(), GetParam().expert ? 3 : 2);
    for (int i = 0; i < pages->count(); ++i)
    {
        pages->setCurrentIndex(i);
        QApplication::processEvents();
        QWidget* page = pages->widget(i);
        const QStringList bad = CutOff(page);
        EXPECT_TRUE(bad.isEmpty()) << names[i] << ": " << bad.join("; ").toStdString();

        const QImage shot = w.grab().toImage();
        ASSERT_FALSE(shot.isNull());
        // Only the expert window's own page is saved from it; the others equal the plain ones.
        if (GetParam().expert == (i == 2))
            Save(shot, QStringLiteral("config-%1-%2.png").arg(names[i], GetParam().suffix));
        if (auto* area = page->findChild<QScrollArea*>())
        {
            // The pages scroll: the whole column of settings, as one tall picture.
            QWidget* content = area->widget();
            // Grabbing the content widget at its full size captures the rows outside the viewport
            // as well.
            const QImage all = content->grab(QRect(QPoint(0, 0), content->size())).toImage();
            if (GetParam().expert == (i == 2))
                Save(all, QStringLiteral("config-%1-all-%2.png").arg(names[i], GetParam().suffix));
            if (i == 2)
            {
                // Only the intern page is required to be taller than its viewport.
                EXPECT_GT(content->height(), area->viewport()->height()); // it does scroll
            }
        }
    }
}

// The name generator gives, for example, "de" for the plain German case and "en_expert" for the
// expert English one.
INSTANTIATE_TEST_SUITE_P(
    Config, ConfigLook,
    ::testing::Values(LookCase{German, false, "de"}, LookCase{English, false, "en"},
                      LookCase{German, true, "de"}, LookCase{English, true, "en"}),
    [](const ::testing::TestParamInfo<LookCase>& info)
    { return std::string(info.param.suffix) + (info.param.expert ? "_expert" : ""); });

} // namespace
} // namespace vurodor
