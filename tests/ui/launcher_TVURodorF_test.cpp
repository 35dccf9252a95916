// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/ExpertMode.h"
#include "render/StartPicture.h"
#include "support/ScriptedDialogs.h"
#include "text/Texte.h"
#include "ui/app/StartPictureFile.h"
#include "ui/app/TVURodorF.h"
#include "ui/common/ToolWindows.h"
#include "ui/viewer/TQUENForm.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

// The fixture gives each test English texts and a temporary directory. The directory holds a
// sample recording b.txt and an empty a.6pm. The tool-window hooks are replaced with counters, so
// no real tool window opens.
class LauncherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        language_ = Sprache();
        // English keeps texts such as "Version: 174" and the window title comparable.
        SetSprache(English);
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(VURODOR_FIXTURES "/viewer_sample.txt"), Path("b.txt")));
        // An empty file is enough, because the MultiPointWindow hook below only records the path
        // it is given.
        QFile mp(Path("a.6pm"));
        ASSERT_TRUE(mp.open(QIODevice::WriteOnly));
        // The hooks capture this fixture, so they are valid only until TearDown resets them.
        ToolWindows().MultiPointWindow = [this](const QString& path) { multiPoint << path; };
        ToolWindows().CreateConfigWindow = [this]() -> QWidget*
        {
            ++configCreated;
            // A plain widget stands in for the configuration form; ownership passes to whoever
            // receives it from the hook.
            return new QWidget;
        };
        ToolWindows().ShowConfigWindow = [this](QWidget* form)
        {
            ++configShown;
            // The form is actually shown, so a second click can be told apart from a fresh
            // creation by the two counters.
            form->show();
        };
    }
    void TearDown() override
    {
        // ToolWindows() is shared beyond this test, so the lambdas holding this fixture must be
        // removed before the fixture is destroyed.
        ResetToolWindows();
        SetSprache(language_);
    }
    QString Path(const char* name) const { return dir_.path() + QLatin1Char('/') + name; }

    // A click at a point of the picture, scaled to the current size of the picture control.
    static void ClickPicture(TVURodorF& l, double px, double py)
    {
        // Picture coordinates are scaled by control size over picture size and then rounded. With
        // the control at twice the picture size, (940, 220) becomes the click (1880, 440).
        const int x = static_cast<int>(std::lround(px * l.Image1->width() / kStartPictureWidth));
        const int y = static_cast<int>(std::lround(py * l.Image1->height() / kStartPictureHeight));
        l.Image1MouseUp(Qt::LeftButton, x, y);
    }

    // Queued answers for the launcher's dialogs. Each openNames entry answers one open dialog, and
    // an empty entry cancels it; an empty queue afterwards shows that the dialog really came.
    test::ScriptedDialogs script;
    QStringList multiPoint;
    int configCreated = 0;
    int configShown = 0;

private:
    QTemporaryDir dir_;
    int language_ = English;
};

TEST_F(LauncherTest, WithoutSwitchesNothingStarts)
{
    // With no arguments StartMode stays 0, and neither the viewer nor the configuration form
    // exists.
    TVURodorF l({});
    EXPECT_EQ(l.StartMode, 0);
    EXPECT_EQ(l.SeeForm, nullptr);
    EXPECT_EQ(l.SetForm, nullptr);
    EXPECT_FALSE(l.windowState() & Qt::WindowMinimized);
    EXPECT_EQ(l.windowTitle(), QStringLiteral("VURodor"));
    EXPECT_EQ(l.VersionsLabel->text(), QStringLiteral("Version: 174"));
    // The language combo is built with four entries but kept hidden.
    EXPECT_FALSE(l.SprachCombo->isVisibleTo(&l));
    EXPECT_EQ(l.SprachCombo->count(), 4);
    EXPECT_EQ(l.Picture.size(), QSize(kStartPictureWidth, kStartPictureHeight));
}

// The open dialog comes during construction, and the launcher minimises itself whether the user
// cancels or picks a file.
TEST_F(LauncherTest, SwitchEShowsTheFileDialogFirstAndMinimises)
{
    script.openNames.push_back({});
    TVURodorF cancelled({QStringLiteral("-e")});
    EXPECT_EQ(cancelled.StartMode, 1);
    EXPECT_TRUE(cancelled.windowState() & Qt::WindowMinimized);
    EXPECT_EQ(cancelled.SeeForm, nullptr);
    EXPECT_TRUE(script.openNames.empty());

    script.openNames.push_back({Path("b.txt")});
    TVURodorF chosen({QStringLiteral("--see")});
    ASSERT_NE(chosen.SeeForm, nullptr);
    EXPECT_EQ(chosen.SeeForm->Recording.FileName, Path("b.txt").toStdString());
    EXPECT_TRUE(chosen.SeeForm->isVisible());
    EXPECT_TRUE(chosen.windowState() & Qt::WindowMinimized);
}

TEST_F(LauncherTest, SwitchEWithAFileOpensItWithoutTheDialog)
{
    // No dialog scripted for the start: none may be shown.
    TVURodorF l({QStringLiteral("-e"), Path("b.txt")});
    ASSERT_NE(l.SeeForm, nullptr);
    EXPECT_EQ(l.SeeForm->Recording.FileName, Path("b.txt").toStdString());
    EXPECT_EQ(l.StartMode, 1);

    // Later clicks on the upper button ask again.
    script.openNames.push_back({});
    // (940, 220) lies inside ViewerZone, so the click brings up the open dialog, which here is
    // cancelled.
    ClickPicture(l, 940, 220);
    EXPECT_TRUE(script.openNames.empty());
}

TEST_F(LauncherTest, SwitchesTAndEStartTheViewerThenTheConfigurationTool)
{
    script.openNames.push_back({});
    // Both switches together give StartMode 2. The viewer's dialog comes first, then the config
    // window is created and shown once.
    TVURodorF l({QStringLiteral("-t"), QStringLiteral("-e")});
    EXPECT_TRUE(script.openNames.empty()); // the viewer's dialog came
    EXPECT_EQ(configCreated, 1);
    EXPECT_EQ(configShown, 1);
    EXPECT_EQ(l.StartMode, 2);
    EXPECT_NE(l.SetForm, nullptr);
    EXPECT_TRUE(l.windowState() & Qt::WindowMinimized);
}

TEST_F(LauncherTest, UpperCaseSwitchStartsNothing)
{
    // "-E" does not match, because options are case sensitive, as the HasOption table shows.
    TVURodorF l({QStringLiteral("-E")}); // no dialog scripted: none may be shown
    EXPECT_EQ(l.StartMode, 0);
}

TEST_F(LauncherTest, UpperZoneLoadsRecordingsIntoTheOneViewer)
{
    TVURodorF l({});
    // At 1098 x 734, ClickPicture doubles the coordinates, and the launcher must map them back to
    // the same zones.
    l.resize(1098, 734); // twice the design size: the zones scale with the picture
    l.show();
    script.openNames.push_back({Path("b.txt")});
    ClickPicture(l, 940, 220);
    ASSERT_NE(l.SeeForm, nullptr);
    TQUENForm* viewer = l.SeeForm;
    // 120 is the number of samples the sample recording must yield.
    EXPECT_EQ(viewer->Recording.SampleCount(), 120);
    script.openNames.push_back({Path("b.txt")});
    // (850, 130) also lies in ViewerZone. The second load must go into the existing viewer, not
    // into a new one.
    ClickPicture(l, 850, 130);
    EXPECT_EQ(l.SeeForm, viewer);
    EXPECT_TRUE(script.openNames.empty());
}

TEST_F(LauncherTest, MultiPointFilesOpenAWindowEachTime)
{
    TVURodorF l({});
    // Two answers are queued, one per click, since each .6pm choice goes to the hook and no viewer
    // is made.
    script.openNames.push_back({Path("a.6pm")});
    script.openNames.push_back({Path("a.6pm")});
    ClickPicture(l, 940, 220);
    ClickPicture(l, 940, 220);
    EXPECT_EQ(multiPoint, (QStringList{Path("a.6pm"), Path("a.6pm")}));
    EXPECT_EQ(l.SeeForm, nullptr);
}

TEST_F(LauncherTest, MissingFileOrClickBesideTheZonesDoesNothing)
{
    TVURodorF l({});
    // gone.txt is never created, so the chosen file does not exist and no viewer appears.
    script.openNames.push_back({Path("gone.txt")});
    ClickPicture(l, 940, 220);
    EXPECT_EQ(l.SeeForm, nullptr);
    // (940, 350) lies between the zones and (300, 300) lies left of them; neither may open a
    // dialog or the configuration window.
    ClickPicture(l, 940, 350); // between the buttons: no dialog is scripted, none may come
    ClickPicture(l, 300, 300);
    EXPECT_EQ(configCreated, 0);
}

TEST_F(LauncherTest, LowerZoneCreatesTheConfigurationWindowOnce)
{
    TVURodorF l({});
    l.show();
    // Both points lie inside ConfigZone. The first click creates and shows the window, and the
    // second only shows it again.
    ClickPicture(l, 900, 500);
    ClickPicture(l, 1040, 600);
    EXPECT_EQ(configCreated, 1);
    EXPECT_EQ(configShown, 2);
}

TEST_F(LauncherTest, VersionLabelSetsExpertModeSilently)
{
    SetExpertMode(false);
    TVURodorF l({});
    const QString before = l.VersionsLabel->text();
    // The click switches expert mode on with no visible sign: the label text is unchanged and no
    // message is queued.
    l.VersionsLabelClick();
    EXPECT_TRUE(ExpertMode());
    EXPECT_EQ(l.VersionsLabel->text(), before);
    EXPECT_TRUE(script.messages.isEmpty());
    // ExpertMode is switched off again so that later tests start without it.
    SetExpertMode(false);
}

TEST_F(LauncherTest, ClosingAsksAboutTheViewersUnsavedChanges)
{
    script.openNames.push_back({Path("b.txt")});
    TVURodorF l({QStringLiteral("-e")});
    ASSERT_NE(l.SeeForm, nullptr);
    // Without unsaved changes, closing is allowed and no dialog is needed.
    EXPECT_TRUE(l.FormCloseQuery());
    l.SeeForm->Recording.Modified = true;
    // The scripted answer rejects the dialog that the close brings up, so FormCloseQuery must
    // refuse to close.
    script.dialogs.push_back(
        [](QDialog& d)
        {
            d.reject();
            return d.result();
        });
    EXPECT_FALSE(l.FormCloseQuery());
}

TEST(LauncherPicture, ShippedPictureIsTheDrawnOne)
{
    const QImage shipped = LoadStartPicture();
    ASSERT_EQ(shipped.size(), QSize(kStartPictureWidth, kStartPictureHeight));
    // Both images are converted to RGB32 so that pixel() returns comparable values regardless of
    // the stored formats.
    const QImage drawn = MakeStartPicture().convertToFormat(QImage::Format_RGB32);
    const QImage jpeg = shipped.convertToFormat(QImage::Format_RGB32);
    // JPEG loses a little; the pictures agree on average to a few levels per channel.
    double sum = 0;
    int n = 0;
    // Every third pixel in both directions is sampled. n counts channels, so sum / n is the mean
    // absolute difference per channel on the 0..255 scale.
    for (int y = 0; y < jpeg.height(); y += 3)
        for (int x = 0; x < jpeg.width(); x += 3)
        {
            const QRgb a = jpeg.pixel(x, y);
            const QRgb b = drawn.pixel(x, y);
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                   std::abs(qBlue(a) - qBlue(b));
            n += 3;
        }
    EXPECT_LT(sum / n, 4.0);
}

TEST(LauncherPicture, CompiledInPictureIsTheProjectsFile)
{
    const QImage compiled = LoadStartPicture();
    const QImage file(QStringLiteral(VURODOR_SOURCE_DIR "/src/ui/app/resources/start.jpg"));
    ASSERT_FALSE(file.isNull());
    // QImage equality compares every pixel, so even a recompressed file would fail.
    EXPECT_TRUE(compiled == file); // every pixel
}

TEST(LauncherPicture, ButtonsLieInTheirZones)
{
    const QImage picture = MakeStartPicture();
    // Near the upper left corner inside each zone: the face of its button.
    const QColor viewer = picture.pixelColor(ViewerZone.Left + 40, ViewerZone.Top + 24);
    const QColor config = picture.pixelColor(ConfigZone.Left + 40, ConfigZone.Top + 24);
    // Blue must exceed red by more than 100 levels. The config button must be a light grey, with
    // red and blue within 30 of each other and red above 150.
    EXPECT_GT(viewer.blue(), viewer.red() + 100);          // blue
    EXPECT_LT(std::abs(config.red() - config.blue()), 30); // grey
    EXPECT_GT(config.red(), 150);
    // Between the zones lies the dark background.
    EXPECT_LT(picture.pixelColor(940, 370).lightness(), 60);
}

} // namespace
} // namespace vurodor
