// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/ExpertMode.h"
#include "config/PresetsStore.h"
#include "config/TConfigZUV.h"
#include "config/WizardRecord.h"
#include "config/ZuvDateTime.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedDialogs.h"
#include "support/WheelAt.h"
#include "text/Texte.h"
#include "ui/common/WindowRules.h"
#include "ui/config/DateField.h"
#include "ui/config/RadioGroup.h"
#include "ui/config/TDODEdoF.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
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

using test::ScriptedDialogs;
using test::WheelAt;

// Reads the whole file as bytes. A file that cannot be opened, including one that does not exist,
// reads as an empty string, so tests compare sizes and contents without a separate existence
// check.
std::string ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// Appends the raw bytes of each command of the record in order. This gives the byte image that a
// written file is compared against; the tests count 16 bytes per command, so eight commands make
// 128 bytes.
std::string Bytes(const TConfigZUV& record)
{
    std::string out;
    for (const TBefehl& c : record.Commands())
        out.append(reinterpret_cast<const char*>(c.data()), c.size());
    return out;
}

// Copies the last 16 bytes of a written file as one command, checks that its byte 11 marks it as
// the clock command, and returns the 32-bit value at offset 0. The file must hold at least 16
// bytes, and the clock must be the last command written.
uint32_t ClockOf(const std::string& file)
{
    TBefehl last;
    std::copy(file.end() - 16, file.end(), last.begin());
    EXPECT_EQ(last[11], CmdSetClock);
    return CommandU32(last, 0);
}

// Each test gets its own empty presets folder and card folder, English texts, expert mode off, and
// a fixed now of 2021-01-19 07:59:30.250. The window reads that time only through the now callback
// set in Make.
class ConfigWizard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every path the tests build lies inside these two temporary folders.
        ASSERT_TRUE(presets_.isValid());
        ASSERT_TRUE(card_.isValid());
        // The language is a global setting, so it is saved here and put back in TearDown to keep
        // one test's choice from reaching the next.
        language_ = Sprache();
        SetSprache(English);
        SetExpertMode(false);
        // Loading from the empty folder leaves the two factory presets, "Factory Setting nT" and
        // "Factory Setting mG", which the tests expect at the top of the device list.
        LoadPresets(Folder());
        now_ = zuvtime::EncodeDateTime({2021, 1, 19, 7, 59, 30, 250});
    }
    void TearDown() override
    {
        // The window is destroyed before expert mode, language and the preset list are put back.
        // Clearing PresetList drops presets that a test added or deleted.
        window_.reset();
        SetExpertMode(false);
        SetSprache(language_);
        PresetList().clear();
    }

    std::string Folder() const { return presets_.path().toStdString(); }
    // CONFIG.ZUV at the card folder's root is the file the window writes without asking when
    // programRoot is the card folder.
    QString CardFile() const { return QDir(card_.path()).filePath("CONFIG.ZUV"); }

    // Builds a fresh window and replaces any earlier one. arguments stands for the command line
    // and root for the program root. The now lambda captures this, so a test that changes now_
    // after construction moves the window's clock too.
    TDODEdoF& Make(QStringList arguments = {}, QString root = QString())
    {
        TDODEdoF::Options o;
        o.presetsFolder = Folder();
        o.programRoot = root;
        o.arguments = arguments;
        o.now = [this] { return now_; };
        window_ = std::make_unique<TDODEdoF>(o);
        // Only the test drives the clock and the repeated save.
        child<QTimer>("Timer2")->stop();
        return *window_;
    }

    // Finds a named descendant of the window. A missing widget fails the test with its name, but
    // null is still returned, so the caller's next dereference ends that test.
    template <typename W> W* child(const char* name) const
    {
        W* w = window_->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QComboBox* devicePresets() const { return window_->PresetCombo(esGereinstellungen); }
    // Returns null both when setting k has no control and when its control is not a RadioGroup.
    RadioGroup* radio(int k) const { return qobject_cast<RadioGroup*>(window_->SettingControl(k)); }

    // The save dialog answers with path; returns what was written there.
    std::string SaveVia(const QString& path)
    {
        // The name is queued for the scripted save dialog. After the click the queue must be
        // empty, which shows that the dialog was opened and took the name.
        dialogs_.saveNames.push_back(path);
        window_->BitBtn2Click();
        EXPECT_TRUE(dialogs_.saveNames.empty());
        return ReadFile(path);
    }

    // Selects the timed switch-on first, then sets its date and the hour, minute and second spin
    // boxes. Each change can move the switch-off preview.
    void SetSwitchOn(int y, int mo, int d, int h, int mi, int s)
    {
        child<QRadioButton>("Einschalt_Zeit")->setChecked(true);
        child<DateField>("Einschalt_Datum")->setDate(QDate(y, mo, d));
        child<QSpinBox>("Einschalt_Std")->setValue(h);
        child<QSpinBox>("Einschalt_Min")->setValue(mi);
        child<QSpinBox>("Einschalt_Sek")->setValue(s);
    }
    // Formats the switch-off preview as the ISO date followed by zero-padded hours, minutes and
    // seconds. For example, 2021-01-20 with 8, 0 and 0 gives "2021-01-20 08:00:00".
    QString SwitchOffShown() const
    {
        return child<DateField>("Ausschalt_Datum")->date().toString(Qt::ISODate) + " " +
               QStringLiteral("%1:%2:%3")
                   .arg(child<QSpinBox>("Ausschalt_Std")->value(), 2, 10, QLatin1Char('0'))
                   .arg(child<QSpinBox>("Ausschalt_Min")->value(), 2, 10, QLatin1Char('0'))
                   .arg(child<QSpinBox>("Ausschalt_Sek")->value(), 2, 10, QLatin1Char('0'));
    }

    QTemporaryDir presets_;
    QTemporaryDir card_;
    // Scripted answers for the window's dialogs: save names, message box answers and dialog
    // callbacks are taken in order, and the messages and questions shown are recorded.
    ScriptedDialogs dialogs_;
    // Counted in days, so one second is 1.0 / 86400, as
    // SettimeWritesAgainEverySecondWithAFreshClock uses.
    double now_ = 0;
    std::unique_ptr<TDODEdoF> window_;

private:
    int language_ = English;
};

// Without expert mode the device page opens first, and the save-as-preset button is enabled only
// while that page is current. The first device preset is selected and its values are shown.
TEST_F(ConfigWizard, WithoutExpertModeTwoPagesAndTheFirstPresetApplied)
{
    TDODEdoF& w = Make();
    auto* pages = child<QTabWidget>("PageControl");
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(0), "Timer");
    EXPECT_EQ(pages->tabText(1), "Device settings");
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_EQ(w.windowTitle(), "DODedo");

    auto* saveAsPreset = child<QPushButton>("BitBtn3");
    EXPECT_TRUE(saveAsPreset->isEnabled());
    pages->setCurrentIndex(0);
    EXPECT_FALSE(saveAsPreset->isEnabled());
    pages->setCurrentIndex(1);
    EXPECT_TRUE(saveAsPreset->isEnabled());

    ASSERT_EQ(devicePresets()->count(), 2);
    EXPECT_EQ(devicePresets()->itemText(0), "Factory Setting nT");
    EXPECT_EQ(devicePresets()->currentIndex(), 0);
    const TVoreinst nT = FactoryPresets()[0];
    // Each setting either belongs to the device page and shows the nT factory value, or has no
    // control at all in this mode.
    for (int k = 0; k < kSettingCount; ++k)
    {
        if (SettingPage(k) == esGereinstellungen)
            EXPECT_EQ(w.SettingValue(k), nT.Settings[k]) << k;
        else
            EXPECT_EQ(w.SettingControl(k), nullptr) << k;
    }
    // The title of setting 4's group is taken from the text table in the current language.
    EXPECT_EQ(radio(4)->title(), QString::fromStdString(Txt(147)));
    EXPECT_EQ(radio(4)->count(), 4);
}

// Expert mode adds a third page. Its group titles carry a parameter number in brackets and its
// number fields are labelled with name and number, while device-page titles stay plain.
TEST_F(ConfigWizard, ExpertModeAddsTheInternalPageWithParameterNumbers)
{
    SetExpertMode(true);
    TDODEdoF& w = Make();
    auto* pages = child<QTabWidget>("PageControl");
    ASSERT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->tabText(2), "to");
    EXPECT_EQ(radio(8)->title(), "Value choice (270)");
    EXPECT_EQ(radio(15)->title(), "Value choice (270)");
    EXPECT_EQ(radio(1)->title(), "Magnetic flux density"); // device page: no number
    auto* loudspeaker = qobject_cast<QSpinBox*>(w.SettingControl(21));
    ASSERT_NE(loudspeaker, nullptr);
    EXPECT_EQ(loudspeaker->minimum(), -1);
    EXPECT_EQ(loudspeaker->maximum(), 15);
    // The label is found as the first QLabel under the spin box's parent, so each number field
    // needs its own parent widget.
    auto* label = qobject_cast<QLabel*>(loudspeaker->parentWidget()->findChild<QLabel*>());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Loudspeaker 276");
    EXPECT_EQ(label->width(), 150);
    // No internal preset: the page's radio groups stay empty, its number fields 0.
    EXPECT_EQ(w.PresetCombo(esIntern)->count(), 0);
    // An empty radio group reads as -1, while a number field reads as its value.
    EXPECT_EQ(w.SettingValue(14), -1);
    EXPECT_EQ(w.SettingValue(23), 0);
    // From setting 1 on, every setting has a control once the internal page exists.
    for (int k = 1; k < kSettingCount; ++k)
        EXPECT_NE(w.SettingControl(k), nullptr) << k;
}

TEST_F(ConfigWizard, ApplyingAPresetAndChangingASetting)
{
    TDODEdoF& w = Make();
    // The index is set and activated is emitted, as a user's choice would do, so the preset is
    // applied and stays selected.
    devicePresets()->setCurrentIndex(1);
    emit devicePresets()->activated(1);
    EXPECT_EQ(w.SettingValue(1), 1); // "mG"
    EXPECT_EQ(devicePresets()->currentIndex(), 1);

    // A clock or timer field leaves the selection alone ...
    child<QRadioButton>("manuellbutton")->click();
    child<QSpinBox>("Einschalt_Std")->setValue(5);
    EXPECT_EQ(devicePresets()->currentIndex(), 1);
    // ... a setting clears it.
    radio(5)->button(0)->click();
    EXPECT_EQ(w.SettingValue(5), 0);
    EXPECT_EQ(devicePresets()->currentIndex(), -1);
}

// Expert mode must be on before Make, or the internal page and its preset list would not be built.
TEST_F(ConfigWizard, ANumberFieldChangedByTheUserClearsTheInternalSelection)
{
    SetExpertMode(true);
    TVoreinst intern;
    intern.Page = esIntern;
    intern.Name = "Internal";
    intern.Settings[21] = 9;
    intern.Settings[14] = 205;
    // The only internal preset is selected and applied when the window is built.
    AddPreset(intern);
    TDODEdoF& w = Make();
    // Applied at creation without clearing its own selection.
    EXPECT_EQ(w.PresetCombo(esIntern)->currentIndex(), 0);
    EXPECT_EQ(w.SettingValue(21), 9);
    EXPECT_EQ(w.SettingValue(14), 205);
    // Changing a value in code counts as a user change here. It clears only the internal page's
    // selection, and the device selection stays at index 0.
    qobject_cast<QSpinBox*>(w.SettingControl(21))->setValue(3);
    EXPECT_EQ(w.PresetCombo(esIntern)->currentIndex(), -1);
    EXPECT_EQ(devicePresets()->currentIndex(), 0);
}

// The switch-off box stays disabled until the switch-on is timed. From a switch-on of 2021-01-19
// 08:00, 36 h gives 01-20 20:00, 24 h gives 01-20 08:00, 0 h gives the switch-on itself, and 30 h
// gives 01-20 14:00.
TEST_F(ConfigWizard, SwitchOffPreview)
{
    Make();
    auto* off = child<QGroupBox>("AusschaltBox");
    EXPECT_FALSE(off->isEnabled());
    SetSwitchOn(2021, 1, 19, 8, 0, 0);
    EXPECT_TRUE(off->isEnabled());

    child<QRadioButton>("Ausschalt_36h")->click();
    EXPECT_EQ(SwitchOffShown(), "2021-01-20 20:00:00");
    child<QRadioButton>("Ausschalt_24h")->click();
    EXPECT_EQ(SwitchOffShown(), "2021-01-20 08:00:00");

    child<QSpinBox>("Ausschalt_nh_edit")->setValue(0);
    child<QRadioButton>("Ausschalt_nh")->click();
    EXPECT_EQ(SwitchOffShown(), "2021-01-19 08:00:00");
    child<QSpinBox>("Ausschalt_nh_edit")->setValue(30);
    EXPECT_EQ(SwitchOffShown(), "2021-01-20 14:00:00");

    // A later switch-on moves the preview with it.
    child<QSpinBox>("Einschalt_Std")->setValue(9);
    EXPECT_EQ(SwitchOffShown(), "2021-01-20 15:00:00");

    // "Switch or battery" and "at given time" leave the fields as they are.
    child<QRadioButton>("Ausschalt_zeit")->click();
    EXPECT_TRUE(child<DateField>("Ausschalt_Datum")->isEnabled());
    child<QSpinBox>("Einschalt_Std")->setValue(10);
    EXPECT_EQ(SwitchOffShown(), "2021-01-20 15:00:00");
}

TEST_F(ConfigWizard, AClickOnTheCountOrItsUnitChoosesThatLine)
{
    Make();
    SetSwitchOn(2021, 1, 19, 8, 0, 0);
    // Sends only a left-button press at (2, 2) straight to the widget, with no release and no
    // focus change, so the test checks that the press alone is enough.
    auto press = [](QWidget* target)
    {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    };
    press(child<QLabel>("Ausschalt_nd_lb"));
    EXPECT_TRUE(child<QRadioButton>("Ausschalt_nd")->isChecked());
    press(child<QSpinBox>("Ausschalt_nh_edit"));
    EXPECT_TRUE(child<QRadioButton>("Ausschalt_nh")->isChecked());
}

// By default the clock comes from the PC and the switch-on comes from the switch, so the clock
// date and the switch-on date are disabled. The switch-on date starts empty, with the minute at
// 59.
TEST_F(ConfigWizard, EnablingFollowsTheChoices)
{
    Make();
    auto* clockDate = child<DateField>("Zeit_Datum");
    EXPECT_FALSE(clockDate->isEnabled());
    child<QRadioButton>("manuellbutton")->click();
    EXPECT_TRUE(clockDate->isEnabled());
    child<QRadioButton>("vomPCButton")->click();
    EXPECT_FALSE(clockDate->isEnabled());

    auto* onDate = child<DateField>("Einschalt_Datum");
    EXPECT_FALSE(onDate->isEnabled());
    EXPECT_TRUE(onDate->isEmpty());
    EXPECT_EQ(child<QSpinBox>("Einschalt_Min")->value(), 59);
    child<QRadioButton>("Einschalt_Zeit")->click();
    EXPECT_TRUE(onDate->isEnabled());
    child<QRadioButton>("Einschalt_Schalter")->click();
    EXPECT_FALSE(onDate->isEnabled());
    // Going back to the switch disables the switch-off box again.
    EXPECT_FALSE(child<QGroupBox>("AusschaltBox")->isEnabled());
}

// A default save writes eight 16-byte commands. They must match, byte for byte, what
// ConfigFromPresets builds from the first preset with the clock set to now_; the window then
// hides.
TEST_F(ConfigWizard, SavesThroughTheDialogWhatTheControlsShowAndCloses)
{
    TDODEdoF& w = Make();
    w.show();
    const QString path = QDir(card_.path()).filePath("chosen.ZUV");
    const std::string file = SaveVia(path);
    ASSERT_EQ(file.size(), 128u);
    // The third argument false matches the window without expert mode; the expert test passes true
    // and gets 28 commands.
    TConfigZUV expected = ConfigFromPresets(&PresetList()[0], nullptr, false);
    expected.Clock = now_;
    EXPECT_EQ(file, Bytes(expected));
    EXPECT_EQ(ClockOf(file), 1295510370u); // 2021-01-19 07:59:30 (the milliseconds round down)
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(dialogs_.messages.isEmpty());
}

// The manual clock, the timed switch-on and the 36 h switch-off all reach the file. Together they
// make twelve 16-byte commands, built here with SetSwitchOn and SetSwitchOff for comparison.
TEST_F(ConfigWizard, TimersAndAManualClockGoIntoTheFile)
{
    TDODEdoF& w = Make();
    SetSwitchOn(2021, 1, 19, 8, 0, 0);
    child<QRadioButton>("Ausschalt_36h")->click();
    child<QRadioButton>("manuellbutton")->click();
    child<DateField>("Zeit_Datum")->setDate(QDate(2021, 1, 18));
    child<QSpinBox>("Zeit_Std")->setValue(12);
    child<QSpinBox>("Zeit_Min")->setValue(0);
    child<QSpinBox>("Zeit_Sek")->setValue(0);
    // The manual clock is not overwritten by the ticking clock.
    w.Timer2Timer();
    EXPECT_EQ(child<QSpinBox>("Zeit_Std")->value(), 12);

    const std::string file = SaveVia(QDir(card_.path()).filePath("t.ZUV"));
    ASSERT_EQ(file.size(), 16u * 12);
    TConfigZUV expected = ConfigFromPresets(&PresetList()[0], nullptr, false);
    expected.SetSwitchOn(zuvtime::EncodeDateTime({2021, 1, 19, 8, 0, 0, 0}));
    expected.SetSwitchOff(zuvtime::EncodeDateTime({2021, 1, 20, 20, 0, 0, 0}));
    expected.Clock = zuvtime::EncodeDateTime({2021, 1, 18, 12, 0, 0, 0});
    EXPECT_EQ(file, Bytes(expected));
}

// "At given time" without a date would be no timer at all: the page says so as soon as the
// choice is made, the preview shows no date (never 1899), and saving is refused with the window
// left open on the timer page; Timer1's firings say it once.
TEST_F(ConfigWizard, ATimerAtAGivenTimeNeedsADate)
{
    TDODEdoF& w = Make();
    w.show();
    // Each hint label explains why saving would be refused while it is shown.
    auto* onHint = child<QLabel>("EinschaltHinweis");
    auto* offHint = child<QLabel>("AusschaltHinweis");
    EXPECT_TRUE(onHint->isHidden());
    child<QRadioButton>("Einschalt_Zeit")->click();
    EXPECT_FALSE(onHint->isHidden());
    EXPECT_EQ(onHint->text(), "Switching on at a given time needs a date.");
    child<QRadioButton>("Ausschalt_24h")->click();
    EXPECT_TRUE(child<DateField>("Ausschalt_Datum")->isEmpty());
    EXPECT_EQ(child<DateField>("Ausschalt_Datum")->text().trimmed(), "");

    w.BitBtn2Click(); // an unscripted save dialog would throw
    EXPECT_EQ(dialogs_.messages, QStringList{"Switching on at a given time needs a date."});
    EXPECT_TRUE(w.isVisible());
    // After the refusal the timer page is brought to the front, so the user sees the field that is
    // missing.
    EXPECT_EQ(child<QTabWidget>("PageControl")->currentWidget()->objectName(), "TimerSheet");

    child<DateField>("Einschalt_Datum")->setDate(QDate(2021, 1, 20));
    EXPECT_TRUE(onHint->isHidden());
    // The default switch-on time is 00:59:00, so a date of 2021-01-20 with 24 h gives 2021-01-21
    // 00:59:00.
    EXPECT_EQ(SwitchOffShown(), "2021-01-21 00:59:00");

    child<QRadioButton>("Ausschalt_zeit")->click();
    // A switch-off at a given time with its date cleared shows its own hint. Saving is refused
    // with the switch-off message, because the switch-on now has its date.
    child<DateField>("Ausschalt_Datum")->clearDate();
    EXPECT_FALSE(offHint->isHidden());
    dialogs_.messages.clear();
    w.BitBtn2Click();
    EXPECT_EQ(dialogs_.messages, QStringList{"Switching off at a given time needs a date."});
    child<QRadioButton>("Einschalt_Schalter")->click();
    EXPECT_TRUE(offHint->isHidden());
    // Nothing was written, since every save above was refused before a save dialog could be asked
    // for a name.
    EXPECT_TRUE(QDir(card_.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ConfigWizard, TheRepeatedSaveSaysARefusalOnce)
{
    // With --settime each Timer1 firing tries to write the card file. A refusal is told on the
    // first firing only, not on every repeat.
    TDODEdoF& w = Make({"--settime=" + CardFile()});
    w.show();
    child<QRadioButton>("Einschalt_Zeit")->click();
    w.Timer1Timer();
    w.Timer1Timer();
    EXPECT_EQ(dialogs_.messages.size(), 1);
    EXPECT_FALSE(QFile::exists(CardFile()));
    child<QRadioButton>("Einschalt_Schalter")->click();
    // Once the switch-on comes from the switch again, the next firing writes the default eight
    // commands.
    w.Timer1Timer();
    EXPECT_EQ(ReadFile(CardFile()).size(), 128u);
}

// A switch-off at or before the switch-on would end the measurement before it began.
TEST_F(ConfigWizard, ASwitchOffNotAfterTheSwitchOnIsRefused)
{
    TDODEdoF& w = Make();
    w.show();
    SetSwitchOn(2021, 1, 19, 8, 0, 0);
    child<QSpinBox>("Ausschalt_nh_edit")->setValue(0); // the preview shows the switch-on itself
    child<QRadioButton>("Ausschalt_nh")->click();
    w.BitBtn2Click();
    ASSERT_EQ(dialogs_.messages.size(), 1);
    // Only the start of the message is checked, since it goes on with the times involved.
    EXPECT_TRUE(dialogs_.messages[0].startsWith("The switch-off ("))
        << dialogs_.messages[0].toStdString();

    child<QRadioButton>("Ausschalt_zeit")->click();
    // A switch-off on 2021-01-18, a day before the 2021-01-19 08:00 switch-on, is refused in the
    // same way.
    child<DateField>("Ausschalt_Datum")->setDate(QDate(2021, 1, 18));
    w.BitBtn2Click();
    EXPECT_EQ(dialogs_.messages.size(), 2);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(QDir(card_.path()).entryList(QDir::Files).isEmpty());

    // A second after the switch-on is a timer that can run.
    child<DateField>("Ausschalt_Datum")->setDate(QDate(2021, 1, 19));
    child<QSpinBox>("Ausschalt_Std")->setValue(8);
    child<QSpinBox>("Ausschalt_Min")->setValue(0);
    child<QSpinBox>("Ausschalt_Sek")->setValue(1);
    // 08:00:01 on the same day is one second after the switch-on, so the file is written.
    EXPECT_EQ(SaveVia(QDir(card_.path()).filePath("t.ZUV")).size(), 16u * 12);
    EXPECT_EQ(dialogs_.messages.size(), 2);
}

// Today at the default 00:59 when it is already 07:59: the switch-on lies before the clock the
// meter is given. The user is asked; "No" writes nothing and keeps the window open.
TEST_F(ConfigWizard, ASwitchOnInThePastIsAskedAbout)
{
    TDODEdoF& w = Make();
    w.show();
    child<QRadioButton>("Einschalt_Zeit")->click();
    child<DateField>("Einschalt_Datum")->setDate(QDate(2021, 1, 19));
    const QString path = QDir(card_.path()).filePath("past.ZUV");
    // The No answer and the name are queued together. The name is used by the first click, because
    // SaveVia below expects the queue empty after one more name; so the save dialog comes before
    // the question.
    dialogs_.answers.push_back(QMessageBox::No);
    dialogs_.saveNames.push_back(path);
    w.BitBtn2Click();
    ASSERT_EQ(dialogs_.questions.size(), 1);
    EXPECT_TRUE(dialogs_.questions[0].startsWith("The switch-on ("))
        << dialogs_.questions[0].toStdString();
    // The question ends by asking whether to write CONFIG.ZUV, whatever file name was chosen.
    EXPECT_TRUE(dialogs_.questions[0].endsWith("\n\nWrite CONFIG.ZUV?"));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(w.isVisible());

    dialogs_.answers.push_back(QMessageBox::Yes);
    const std::string file = SaveVia(path);
    // The Yes answer writes the file and hides the window.
    ASSERT_EQ(file.size(), 16u * 9); // seven settings, the switch-on, the clock
    EXPECT_FALSE(w.isVisible());
}

// The old file's commands of other kinds are carried over; the user hears how many before the
// card is written. A file too large for a CONFIG.ZUV is refused and left as it is.
TEST_F(ConfigWizard, TheOldFilesCommandsAreCountedAndATooLargeFileIsLeftAlone)
{
    // Three 16-byte commands, each filled with its index, with byte 11 set to CmdKeep, stand as
    // commands of another kind in the old file.
    std::string old;
    for (int i = 0; i < 3; ++i)
    {
        std::string keep(16, char(i));
        keep[11] = char(CmdKeep);
        old += keep;
    }
    {
        QFile f(CardFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old.data(), qint64(old.size()));
    }
    // The card folder is the program root, so its CONFIG.ZUV is written in place without a save
    // dialog.
    TDODEdoF& w = Make({}, card_.path());
    w.show();
    dialogs_.answers.push_back(QMessageBox::No);
    w.BitBtn2Click();
    EXPECT_EQ(
        dialogs_.questions,
        QStringList{"3 commands of this card's file are kept unchanged.\n\nWrite CONFIG.ZUV?"});
    // The No answer leaves the old file byte for byte as it was.
    EXPECT_EQ(ReadFile(CardFile()), old);
    dialogs_.answers.push_back(QMessageBox::Yes);
    w.BitBtn2Click();
    const std::string written = ReadFile(CardFile());
    // The kept commands come first (48 bytes), followed by the new 128 bytes.
    ASSERT_EQ(written.size(), 48u + 128u);
    EXPECT_EQ(written.substr(0, 48), old);

    // 100 KiB, that is 102400 bytes, is the size the refusal message reports.
    const std::string large(100 * 1024, char(CmdKeep));
    {
        QFile f(CardFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(large.data(), qint64(large.size()));
    }
    // Shown again because the successful save above hid the window.
    w.show();
    w.BitBtn2Click();
    ASSERT_EQ(dialogs_.messages.size(), 1);
    EXPECT_TRUE(dialogs_.messages[0].contains("is not a CONFIG.ZUV: it holds 102400 bytes"))
        << dialogs_.messages[0].toStdString();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(ReadFile(CardFile()), large);
}

// The mouse wheel over a setting without focus changes nothing and scrolls the page: over every
// spin box and combo box of every page. With focus the same wheel turns the value, so the test
// reaches the controls.
TEST_F(ConfigWizard, TheWheelWithoutFocusScrollsThePageAndChangesNoSetting)
{
    // Installs the window rules for this test only. The destructor removes them even when an
    // ASSERT ends the test early.
    struct Rules
    {
        Rules() { InstallWindowRules(); }
        ~Rules() { RemoveWindowRules(); }
    } rules;
    SetExpertMode(true);
    TDODEdoF& w = Make();
    // The window is kept small so that the scroll area has a scroll bar that can move.
    w.resize(760, 480); // a page taller than its window
    w.show();
    w.activateWindow();
    QApplication::processEvents();
    // The timer page's fields are open only for the choices that use them.
    child<QRadioButton>("manuellbutton")->click();
    child<QRadioButton>("Einschalt_Zeit")->click();
    child<QRadioButton>("Ausschalt_zeit")->click();
    // Focus is parked on a button, so no spin box or combo box has focus when the wheel is turned.
    child<QPushButton>("BitBtn1")->setFocus();

    auto* pages = child<QTabWidget>("PageControl");
    int turned = 0;
    int inArea = 0;
    int scrolled = 0;
    for (int page = 0; page < pages->count(); ++page)
    {
        pages->setCurrentIndex(page);
        QApplication::processEvents();
        QWidget* sheet = pages->widget(page);
        auto* area = sheet->findChild<QScrollArea*>();
        QList<QWidget*> controls;
        for (QAbstractSpinBox* b : sheet->findChildren<QAbstractSpinBox*>())
            controls << b;
        for (QComboBox* c : sheet->findChildren<QComboBox*>())
            controls << c;
        for (QWidget* control : controls)
        {
            const std::string name =
                control->objectName().toStdString() + " on page " + std::to_string(page);
            // Controls inside the scroll area are scrolled into view first, so the wheel event
            // lands on them.
            if (area && area->widget()->isAncestorOf(control))
                area->ensureWidgetVisible(control);
            QApplication::processEvents();
            auto value = [&]
            {
                if (auto* c = qobject_cast<QComboBox*>(control))
                    return c->currentText().toStdString();
                return qobject_cast<QAbstractSpinBox*>(control)->text().toStdString();
            };
            const std::string before = value();
            QScrollBar* bar = area ? area->verticalScrollBar() : nullptr;
            const int from = bar ? bar->value() : 0;
            // The wheel turns down (-120) unless the bar is already at its bottom, then up (120),
            // so that the page can always scroll.
            const bool down = bar && from < bar->maximum();
            WheelAt(control, down ? -120 : 120);
            EXPECT_EQ(value(), before) << name;
            EXPECT_FALSE(control->hasFocus()) << name;
            ++turned;
            // Only controls inside a scroll area with a bar can scroll a page. Every such control
            // must move the bar, so scrolled has to equal inArea.
            if (bar && area->widget()->isAncestorOf(control))
            {
                ++inArea;
                EXPECT_NE(bar->value(), from) << name;
                scrolled += bar->value() != from;
            }
        }
    }
    EXPECT_GE(turned, 20); // the timer page's, the preset lists, the internal number fields
    EXPECT_GE(inArea, 5);
    EXPECT_EQ(scrolled, inArea);
    // The internal page's number field of parameter 275 (the one that went 0, -1, 24).
    pages->setCurrentIndex(2);
    auto* field = qobject_cast<QSpinBox*>(w.SettingControl(22));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->value(), 0);
    // With focus the same wheel changes the value by one step, from 0 to 1.
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    WheelAt(field, 120);
    EXPECT_EQ(field->value(), 1);
}

TEST_F(ConfigWizard, ARadioGroupWithoutSelectionSavesZero)
{
    TDODEdoF& w = Make();
    // 99 is not one of setting 5's choices, so no button is checked and the value reads -1.
    w.ShowSettingValue(5, 99); // no such choice: nothing selected
    EXPECT_EQ(w.SettingValue(5), -1);
    const std::string file = SaveVia(QDir(card_.path()).filePath("z.ZUV"));
    ASSERT_EQ(file.size(), 128u);
    TBefehl apo;
    // The fourth command, at bytes 48 to 63, is the one for setting 5. It holds 280 in its first
    // 16-bit field and 0 in its second, so an empty group is saved as 0.
    std::copy(file.begin() + 48, file.begin() + 64, apo.begin());
    EXPECT_EQ(CommandU16(apo, 0), 280);
    EXPECT_EQ(CommandU16(apo, 2), 0);
}

TEST_F(ConfigWizard, CancellingTheDialogClosesWithoutWriting)
{
    TDODEdoF& w = Make();
    w.show();
    // An empty name is how the scripted dialog cancels. The window closes even so, and no file is
    // created.
    dialogs_.saveNames.push_back(QString());
    w.BitBtn2Click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(QDir(card_.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ConfigWizard, ACardWithCONFIGZUVAtItsRootIsWrittenWithoutAsking)
{
    // An empty CONFIG.ZUV is enough for the root to count as a card.
    QFile old(CardFile());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    TDODEdoF& w = Make({}, card_.path());
    w.BitBtn2Click(); // an unscripted save dialog would be reported as a message
    EXPECT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join("\n").toStdString();
    EXPECT_EQ(ReadFile(CardFile()).size(), 128u);
}

TEST_F(ConfigWizard, ARootWithoutCONFIGZUVAsks)
{
    TDODEdoF& w = Make({}, card_.path());
    // Without CONFIG.ZUV at the root the save dialog is used. Cancelling it writes nothing and
    // creates no CONFIG.ZUV.
    dialogs_.saveNames.push_back(QString());
    w.BitBtn2Click();
    EXPECT_TRUE(dialogs_.saveNames.empty());
    EXPECT_FALSE(QFile::exists(CardFile()));
}

TEST_F(ConfigWizard, SettimeWritesAgainEverySecondWithAFreshClock)
{
    // -t starts Timer1 only when the window is shown, firing every 1000 ms. Each firing writes the
    // file with the current now_ and hides the window.
    TDODEdoF& w = Make({"-t", "--settime=" + CardFile()});
    auto* timer1 = child<QTimer>("Timer1");
    EXPECT_FALSE(timer1->isActive());
    w.show();
    EXPECT_TRUE(timer1->isActive());
    EXPECT_EQ(timer1->interval(), 1000);

    w.Timer1Timer();
    const std::string first = ReadFile(CardFile());
    ASSERT_EQ(first.size(), 128u);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(ClockOf(first), 1295510370u);

    // One second later the clock command reads 1295510371. Only the last 16-byte command changes:
    // the first 112 bytes stay the same, and Timer1 keeps running.
    now_ += 1.0 / 86400;
    w.Timer1Timer();
    const std::string second = ReadFile(CardFile());
    EXPECT_EQ(ClockOf(second), 1295510371u);
    EXPECT_EQ(first.substr(0, 112), second.substr(0, 112));
    EXPECT_TRUE(timer1->isActive());
    EXPECT_TRUE(dialogs_.messages.isEmpty());
}

TEST_F(ConfigWizard, SettimeShortFormTakesTheNextArgument)
{
    // -s takes the following argument as the path; -t may follow it.
    TDODEdoF& w = Make({"-s", CardFile(), "-t"});
    w.show();
    EXPECT_TRUE(child<QTimer>("Timer1")->isActive());
    w.Timer1Timer();
    EXPECT_EQ(ReadFile(CardFile()).size(), 128u);
}

TEST_F(ConfigWizard, AFailedWriteKeepsTheWindowOpenAndShowsTheError)
{
    // The folder missing does not exist, so the write fails. The message names the path, and the
    // window stays open.
    const QString bad = QDir(card_.path()).filePath("missing/CONFIG.ZUV");
    TDODEdoF& w = Make({"--settime=" + bad});
    w.show();
    w.Timer1Timer();
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(dialogs_.messages.size(), 1);
    EXPECT_TRUE(dialogs_.messages[0].contains("missing")) << dialogs_.messages[0].toStdString();
}

TEST_F(ConfigWizard, ClockTicksAlignToTheSecond)
{
    TDODEdoF& w = Make();
    // At 05:06:07.050 the clock fields show the whole second, and Timer2 is rearmed for 950 ms,
    // the time left until 05:06:08.
    now_ = zuvtime::EncodeDateTime({2022, 3, 4, 5, 6, 7, 50});
    w.Timer2Timer();
    EXPECT_EQ(child<DateField>("Zeit_Datum")->date(), QDate(2022, 3, 4));
    EXPECT_EQ(child<QSpinBox>("Zeit_Std")->value(), 5);
    EXPECT_EQ(child<QSpinBox>("Zeit_Min")->value(), 6);
    EXPECT_EQ(child<QSpinBox>("Zeit_Sek")->value(), 7);
    auto* timer2 = child<QTimer>("Timer2");
    EXPECT_TRUE(timer2->isActive());
    EXPECT_EQ(timer2->interval(), 950);
    now_ = zuvtime::EncodeDateTime({2022, 3, 4, 5, 6, 8, 600});
    w.Timer2Timer();
    EXPECT_EQ(timer2->interval(), 900);
    // Stopped so that it does not fire after the test has finished.
    timer2->stop();
}

TEST_F(ConfigWizard, SaveAsPresetThenCloseWritesThePresetsFile)
{
    // An older presets file named DODedo.set is present; closing the window must remove it once
    // VURodor.ini is written.
    QFile oldFile(QDir(presets_.path()).filePath("DODedo.set"));
    ASSERT_TRUE(oldFile.open(QIODevice::WriteOnly));
    oldFile.close();
    TDODEdoF& w = Make();
    radio(5)->button(3)->click(); // auto power-off "3005"
    dialogs_.dialogs.push_back(
        [](QDialog& d)
        {
            auto& query = dynamic_cast<QInputDialog&>(d);
            EXPECT_EQ(query.windowTitle(), "Name");
            EXPECT_EQ(query.labelText(), "Enter Name of new default setting");
            EXPECT_TRUE(query.textValue().isEmpty());
            // The name holds a comma and quotes, to check how the presets file quotes a value.
            query.setTextValue("Short, \"quiet\" off");
            return int(QDialog::Accepted);
        });
    child<QPushButton>("BitBtn3")->click();
    EXPECT_TRUE(w.PresetsChanged());
    ASSERT_EQ(devicePresets()->count(), 3);
    // The new preset is added at the end of the list and selected.
    EXPECT_EQ(devicePresets()->currentIndex(), 2);
    EXPECT_EQ(devicePresets()->currentText(), "Short, \"quiet\" off");
    const TVoreinst& saved = PresetList().back();
    EXPECT_EQ(saved.Settings[5], 3);
    EXPECT_GE(saved.ID1, 1);

    w.close();
    const std::string file = ReadFile(QDir(presets_.path()).filePath("VURodor.ini"));
    // Three lines: the two factory presets and the new one.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 3);
    // The whole NAME= field is wrapped in quotes, with each inner quote doubled.
    EXPECT_NE(file.find("\"NAME=Short, \"\"quiet\"\" off\""), std::string::npos) << file;
    EXPECT_FALSE(oldFile.exists());

    // Reloading from disk shows the name unchanged, quotes included.
    LoadPresets(Folder());
    EXPECT_EQ(FillPresetList(esGereinstellungen).back(), "Short, \"quiet\" off");
}

// On a full disk the presets file is not replaced by a half-written one, and the user hears that
// the presets saved in this session did not reach it; the window closes all the same.
TEST_F(ConfigWizard, ClosingOnAFullDiskKeepsThePresetsFileAndSaysSo)
{
    const QString ini = QDir(presets_.path()).filePath("VURodor.ini");
    const std::string old = "NAME=Old,PAGE=gereinst,ID1=1,ID2=2\r\n";
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old.data(), qint64(old.size()));
    }
    LoadPresets(Folder());
    TDODEdoF& w = Make();
    w.show();
    dialogs_.dialogs.push_back(
        [](QDialog& d)
        {
            // Any accepted name works; it only has to make the presets file need writing when the
            // window closes.
            dynamic_cast<QInputDialog&>(d).setTextValue("Lab");
            return int(QDialog::Accepted);
        });
    w.SaveAsPreset();
    {
        // The size limit holds only while the window closes, so the write fails partway and the
        // old file must survive untouched.
        const test::FileSizeLimit fullDisk(100); // four lines need about 500 bytes
        w.close();
    }
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(dialogs_.messages.size(), 1);
    EXPECT_TRUE(dialogs_.messages[0].contains("VURodor.ini")) << dialogs_.messages[0].toStdString();
    EXPECT_EQ(ReadFile(ini), old);
    // Only VURodor.ini remains in the folder; no half-written temporary file is left beside it.
    EXPECT_EQ(QDir(presets_.path()).entryList(QDir::Files), QStringList{"VURodor.ini"});
}

TEST_F(ConfigWizard, ACancelledOrEmptyNameAddsNothingButMarksThePresetsChanged)
{
    TDODEdoF& w = Make();
    // A cancelled name dialog adds nothing and shows no message.
    dialogs_.dialogs.push_back([](QDialog&) { return int(QDialog::Rejected); });
    w.SaveAsPreset();
    EXPECT_TRUE(dialogs_.messages.isEmpty());
    // An empty name and a name of only blanks and line breaks are each refused with a message.
    for (const char* name : {"", " \r\n\t "})
        dialogs_.dialogs.push_back(
            [name](QDialog& d)
            {
                dynamic_cast<QInputDialog&>(d).setTextValue(QString::fromUtf8(name));
                return int(QDialog::Accepted);
            });
    w.SaveAsPreset();
    w.SaveAsPreset();
    EXPECT_EQ(dialogs_.messages, QStringList(2, "A preset needs a name; none was saved."));
    // PresetsChanged is set even though no preset was added.
    EXPECT_TRUE(w.PresetsChanged());
    EXPECT_EQ(devicePresets()->count(), 2);
    EXPECT_EQ(PresetList().size(), 2u);
}

// A name pasted from a spreadsheet cell carries its line break: it becomes a blank, so that the
// preset is one line of the presets file and is there, with its name, after a restart.
TEST_F(ConfigWizard, ANameWithALineBreakSurvivesARestartAsOneLine)
{
    TDODEdoF& w = Make();
    dialogs_.dialogs.push_back(
        [](QDialog& d)
        {
            // Each carriage return and each line feed becomes a blank, and the trailing one is
            // trimmed, which gives "Bedroom  north wall" with two blanks.
            dynamic_cast<QInputDialog&>(d).setTextValue("Bedroom\r\nnorth wall\n");
            return int(QDialog::Accepted);
        });
    w.SaveAsPreset();
    EXPECT_EQ(devicePresets()->currentText(), "Bedroom  north wall");
    w.close();
    const std::string file = ReadFile(QDir(presets_.path()).filePath("VURodor.ini"));
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 3);
    // Every line of the file ends in CR LF, and the name adds no line of its own.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\r'), 3);
    LoadPresets(Folder());
    EXPECT_EQ(FillPresetList(esGereinstellungen),
              (std::vector<std::string>{"Factory Setting nT", "Factory Setting mG",
                                        "Bedroom  north wall"}));
}

// Lines of the presets file that cannot be read are told once, when the window first opens.
TEST_F(ConfigWizard, UnreadablePresetLinesAreToldOnce)
{
    {
        QFile f(QDir(presets_.path()).filePath("VURodor.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The first line opens a quote that is never closed, and the second has no ID; both lines
        // are counted as unreadable.
        f.write("\"NAME=Open,PAGE=gereinst,ID1=1,ID2=1\r\nNAME=No id\r\n");
    }
    LoadPresets(Folder());
    TDODEdoF& w = Make();
    w.show();
    QApplication::processEvents();
    ASSERT_EQ(dialogs_.messages.size(), 1);
    EXPECT_TRUE(dialogs_.messages[0].startsWith("2 lines of the file "))
        << dialogs_.messages[0].toStdString();
    // Showing the window a second time does not repeat the message.
    w.hide();
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(dialogs_.messages.size(), 1);
}

TEST_F(ConfigWizard, DeletingAPresetHidesItAndLeavesNoSelection)
{
    TDODEdoF& w = Make();
    // Deletion hides the preset by setting its page to esNix. It stays in PresetList and does not
    // count as a change to the presets.
    child<QPushButton>("DeletePreset_gereinst")->click();
    ASSERT_EQ(devicePresets()->count(), 1);
    EXPECT_EQ(devicePresets()->itemText(0), "Factory Setting mG");
    EXPECT_EQ(devicePresets()->currentIndex(), -1);
    EXPECT_EQ(PresetList()[0].Page, esNix);
    EXPECT_FALSE(w.PresetsChanged());
    // With nothing selected, a second click changes nothing.
    child<QPushButton>("DeletePreset_gereinst")->click(); // nothing selected: nothing happens
    EXPECT_EQ(devicePresets()->count(), 1);
}

TEST_F(ConfigWizard, ExpertWindowWritesWhatTheSameRecordFromPresetsWrites)
{
    SetExpertMode(true);
    TDODEdoF& w = Make();
    const std::string file = SaveVia(QDir(card_.path()).filePath("x.ZUV"));
    // The third argument true matches the expert window, which writes 28 commands.
    TConfigZUV expected = ConfigFromPresets(&PresetList()[0], nullptr, true);
    expected.Clock = now_;
    EXPECT_EQ(file.size(), 16u * 28);
    EXPECT_EQ(file, Bytes(expected));
    (void)w;
}

TEST_F(ConfigWizard, ExpertModeSwitchedOnLaterSendsNoInternalSettings)
{
    TDODEdoF& w = Make();
    // Expert mode switched on after construction changes neither the pages nor what is written.
    // Setting 14 has no value, and the save stays at eight commands.
    SetExpertMode(true);
    EXPECT_EQ(child<QTabWidget>("PageControl")->count(), 2); // pages are not rebuilt
    EXPECT_EQ(w.SettingValue(14), -1);
    EXPECT_EQ(SaveVia(QDir(card_.path()).filePath("late.ZUV")).size(), 128u);
}

} // namespace
} // namespace vurodor
