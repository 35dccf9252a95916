// SPDX-License-Identifier: GPL-3.0-or-later
// Windows on a laptop's 1366 x 768 screen beside a desk screen of 1920 x 1200, as the test
// SmallScreenWindows.At1366x768 runs them (the offscreen platform configured with both screens).
// A window larger than the laptop's screen opens fitted into it; on the desk screen it opens at
// its own size. With VURODOR_DOCS set to a folder, the French pictures at 1366 x 768 are saved
// there.
#include "config/ExpertMode.h"
#include "config/PresetsStore.h"
#include "config/ZuvDateTime.h"
#include "support/LookChecks.h"
#include "support/ScriptedDialogs.h"
#include "text/Texte.h"
#include "ui/common/WindowRules.h"
#include "ui/config/TDODEdoF.h"
#include "ui/multipoint/TQuenMPForm.h"
#include "ui/viewer/TQUENForm.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

// The laptop's screen, the primary one; nullptr without the two screens.
QScreen* Laptop()
{
    QScreen* primary = QGuiApplication::primaryScreen();
    return QGuiApplication::screens().size() == 2 && primary->geometry() == QRect(0, 0, 1366, 768)
               ? primary
               : nullptr;
}

class SmallScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!Laptop())
            GTEST_SKIP() << "runs with two screens, as SmallScreenWindows.At1366x768; there are "
                         << QGuiApplication::screens().size() << ", the first "
                         << QGuiApplication::primaryScreen()->geometry().width() << "x"
                         << QGuiApplication::primaryScreen()->geometry().height();
        language_ = Sprache();
        InstallWindowRules();
    }
    void TearDown() override
    {
        RemoveWindowRules();
        SetSprache(language_);
        SetExpertMode(false);
    }

    // The window lies within the screen's available area and is no smaller than its layout
    // needs, so every control it lays out can be reached; none of them reaches beyond it.
    static void ExpectReachable(QWidget& window)
    {
        const QRect available = window.screen()->availableGeometry();
        EXPECT_TRUE(available.contains(window.frameGeometry()))
            << window.frameGeometry().width() << "x" << window.frameGeometry().height();
        EXPECT_GE(window.width(), window.minimumSizeHint().width());
        EXPECT_GE(window.height(), window.minimumSizeHint().height());
        for (QWidget* c : window.findChildren<QWidget*>())
        {
            if (!c->isVisibleTo(&window) || c->isWindow())
                continue;
            bool scrolled = false; // content of a scrolling area may lie beyond its view
            for (QWidget* p = c->parentWidget(); p && p != &window; p = p->parentWidget())
                scrolled = scrolled || qobject_cast<QAbstractScrollArea*>(p);
            if (!scrolled)
            {
                EXPECT_TRUE(window.rect().contains(QRect(c->mapTo(&window, QPoint()), c->size())))
                    << c->metaObject()->className() << " " << c->objectName().toStdString();
            }
        }
    }

    int language_ = English;
};

TEST_F(SmallScreen, TheViewerWithARecordingFitsTheLaptopAndKeepsItsSizeOnTheDesk)
{
    SetSprache(German);
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* screen : screens)
    {
        test::ScriptedDialogs script;
        TQUENForm form;
        form.CommandLineArguments.clear();
        script.openNames.push_back({QStringLiteral(VURODOR_EXAMPLES "/nacht_schlafzimmer.txt")});
        form.File_OpenClick();
        ASSERT_GT(form.Recording.SampleCount(), 0);
        const QSize design = form.size();
        form.setScreen(screen);
        form.show();
        QApplication::processEvents();
        if (screen == Laptop())
        {
            EXPECT_LT(form.width(), design.width());
            ExpectReachable(form);
            form.IdleTimer1Timer(); // the graph, drawn when idle
            SaveShot(form.grab().toImage(), "viewer-1366x768-de.png");
        }
        else
        {
            EXPECT_EQ(form.size(), design);
        }
    }
}

TEST_F(SmallScreen, FrenchConfigurationAndMultiPointWindowsOnTheLaptop)
{
    SetSprache(French);
    SetExpertMode(true);
    QTemporaryDir presets;
    LoadPresets(presets.path().toStdString());
    TDODEdoF::Options o;
    o.presetsFolder = presets.path().toStdString();
    o.programRoot = QString();
    o.arguments = QStringList();
    o.now = [] { return zuvtime::EncodeDateTime({2021, 1, 19, 7, 59, 30, 0}); };
    TDODEdoF config(o);
    config.findChild<QTimer*>("Timer2")->stop();
    config.setScreen(Laptop());
    config.show();
    QApplication::processEvents();
    auto* pages = config.findChild<QTabWidget*>("PageControl");
    // The timer page with both timers at a given time and no date yet: the hints show.
    pages->setCurrentIndex(0);
    config.findChild<QRadioButton*>("Einschalt_Zeit")->click();
    config.findChild<QRadioButton*>("Ausschalt_zeit")->click();
    QApplication::processEvents();
    EXPECT_TRUE(config.findChild<QLabel*>("EinschaltHinweis")->isVisible());
    EXPECT_TRUE(config.findChild<QLabel*>("AusschaltHinweis")->isVisible());
    ExpectReachable(config);
    ExpectTextsFit(config);
    SaveShot(config.grab().toImage(), "config-timer-fr-1366x768.png");
    pages->setCurrentIndex(2);
    QApplication::processEvents();
    ExpectReachable(config);
    ExpectTextsFit(config);
    SaveShot(config.grab().toImage(), "config-intern-fr-1366x768.png");

    test::ScriptedDialogs script;
    TQuenMPForm* mp = TQuenMPForm::OpenFile(VURODOR_EXAMPLES "/Bett.9PM");
    ASSERT_NE(mp, nullptr); // opened on the primary screen, the laptop's
    QApplication::processEvents();
    ExpectReachable(*mp);
    SaveShot(mp->grab().toImage(), "mp-window-fr-1366x768.png");
    mp->close();
    PresetList().clear();
}

} // namespace
} // namespace vurodor
