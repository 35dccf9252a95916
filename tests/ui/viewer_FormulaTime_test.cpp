// SPDX-License-Identifier: GPL-3.0-or-later
// The unit formula, the typed time span and the clock correction, driven through the viewer's
// commands with their dialogs answered by script.
#include "core/DateTime.h"
#include "core/Units.h"
#include "support/ScriptedDialogs.h"
#include "text/Texte.h"
#include "ui/common/LocaleDateTime.h"
#include "ui/common/ToolWindows.h"
#include "ui/viewer/TChannelTree.h"
#include "ui/viewer/TEinheitenform.h"
#include "ui/viewer/TNeuPaintbox.h"
#include "ui/viewer/TPaintBox.h"
#include "ui/viewer/TQUENForm.h"
#include "ui/viewer/TvonbisF.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidgetItem>
#include <cmath>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

// The viewer with the sample recording open: 120 samples a second apart from 2021-02-01
// 22:00:00, channels B (nT), E (V/m) and U (mV).
class ViewerFormulaTimeTest : public ::testing::Test
{
protected:
    // The form is resized before the open, and the open dialog is answered by the script with the
    // fixture's path. The asserts stop every test early if the recording is not the expected 120
    // samples in 3 channels.
    void SetUp() override
    {
        language_ = Sprache();
        SetSprache(English);
        form_ = std::make_unique<TQUENForm>();
        form_->CommandLineArguments.clear();
        form_->resize(1000, 600);
        script.openNames.push_back({QStringLiteral(VURODOR_FIXTURES "/viewer_sample.txt")});
        form_->File_OpenClick();
        ASSERT_EQ(form_->Recording.SampleCount(), 120);
        ASSERT_EQ(form_->Recording.ChannelCount(), 3);
    }
    // The form is destroyed before ResetToolWindows runs, and the language saved in SetUp is set
    // back last.
    void TearDown() override
    {
        form_.reset();
        ResetToolWindows();
        SetSprache(language_);
    }

    TQUENForm& F() { return *form_; }
    // A repaint runs the idle timer's handler directly, so statistics and status panels are
    // brought up to date without waiting for the timer.
    void Repaint() { form_->IdleTimer1Timer(); }
    // The fixture's start time plus a number of seconds, as a fraction of a day: Stamp(3600) is
    // one hour later, 23:00:00.
    static double Stamp(int second) { return EncodeDateTime(2021, 2, 1, 22, 0) + second / 86400.0; }

    // Answers the time span dialog with the two texts typed into its fields.
    void AnswerSpan(const QString& von, const QString& bis, bool ok = true)
    {
        // The lambda first records the two texts the dialog proposed in proposed_, then overwrites
        // them with the typed texts, so a test can check both the proposal and the outcome.
        script.dialogs.push_back(
            [this, von, bis, ok](QDialog& d)
            {
                auto& span = dynamic_cast<TvonbisF&>(d);
                proposed_ = {span.vonEdit->text(), span.bisEdit->text()};
                span.vonEdit->setText(von);
                span.bisEdit->setText(bis);
                return ok ? QDialog::Accepted : QDialog::Rejected;
            });
    }

    // The comment is appended as given, with no encoding, so its first character decides how the
    // viewer reads it.
    void AddComment(const std::string& text, int32_t sample)
    {
        TKommentar c;
        c.Text = text;
        c.SampleIndex = sample;
        F().Recording.Comments.push_back(c);
    }

    // A date-time as the user types it in the system's short formats.
    static std::string ShortText(double t)
    {
        // The date and the time are formatted separately with the system locale's short formats,
        // joined by one blank, as the clock correction expects them typed. The short time format
        // may drop seconds, so only whole-minute times are exact.
        const QLocale locale = QLocale::system();
        const DateTimeFields f = DecodeDateTime(t);
        const QDateTime dt(QDate(f.year, f.month, f.day), QTime(f.hour, f.minute, f.second));
        return locale
            .toString(dt, locale.dateFormat(QLocale::ShortFormat) + QLatin1Char(' ') +
                              locale.timeFormat(QLocale::ShortFormat))
            .toStdString();
    }

    test::ScriptedDialogs script;
    std::unique_ptr<TQUENForm> form_;
    // Filled by AnswerSpan's lambda: the start and end texts the span dialog showed before they
    // were replaced.
    QStringList proposed_;

private:
    int language_ = English;
};

TEST_F(ViewerFormulaTimeTest, FormulaDialogProposesPowerToFieldOverTheChannelsStatistics)
{
    TQUENForm& f = F();
    f.SelectedChannel = 0;
    Repaint();
    const TKanal& b = f.Recording.Channel(0);
    ASSERT_LT(b.MinValue, b.MaxValue);

    bool checked = false;
    script.dialogs.push_back(
        [&](QDialog& d)
        {
            auto& e = dynamic_cast<TEinheitenform&>(d);
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Einheiten umrechnen..."));
            // The root coefficient of the proposed power-to-field formula; with the linear term at
            // 0, each output is 19.4164 times the square root of its input.
            EXPECT_DOUBLE_EQ(e.sqrtEdit->value(), 19.4164);
            EXPECT_EQ(e.LinearEdit->value(), 0);
            EXPECT_EQ(e.EinheitenCombo->currentText(), QStringLiteral("mV/m"));
            // The three examples are the channel's minimum, mean and maximum, read after the
            // Repaint above so the statistics are current.
            EXPECT_DOUBLE_EQ(e.Examples()[0].X, b.MinValue);
            EXPECT_DOUBLE_EQ(e.Examples()[1].X, b.MeanValue);
            EXPECT_DOUBLE_EQ(e.Examples()[2].X, b.MaxValue);
            EXPECT_NEAR(e.ExampleOutputs[2]->value(), 19.4164 * std::sqrt(b.MaxValue), 1e-4);
            // A root term cannot be fitted from examples: the outputs are only shown.
            for (QDoubleSpinBox* y : e.ExampleOutputs)
                EXPECT_FALSE(y->isEnabled());
            checked = true;
            // Accepting the dialog unchanged takes the proposed formula, so the new channel holds
            // the converted values.
            return QDialog::Accepted;
        });
    f.A_KEinheit->trigger();
    ASSERT_TRUE(checked);
    // The converted channel is appended after the three channels, at index 3, is shown and takes
    // the colour of its place in the table.
    ASSERT_EQ(f.Recording.ChannelCount(), 4);
    const TKanal& e = f.Recording.Channel(3);
    EXPECT_EQ(e.Name, "B in mV/m");
    EXPECT_EQ(e.UnitCode, 'D');
    // Sample 0 of B is 12.5, so the expected value is 19.4164 times the square root of 12.5,
    // converted to float as a sample is stored.
    EXPECT_FLOAT_EQ(e.Samples[0], static_cast<float>(19.4164 * std::sqrt(12.5)));
    EXPECT_TRUE(f.ChannelVisible[3]);
    EXPECT_EQ(e.Color, f.ChannelColors[3]);
    EXPECT_TRUE(f.Recording.Modified);
    EXPECT_TRUE(f.IdleTimer1->isActive());
    ASSERT_EQ(f.ChannelTree->topLevelItemCount(), 4);
    EXPECT_EQ(f.ChannelTree->topLevelItem(3)->text(0), QStringLiteral("B in mV/m"));
}

TEST_F(ViewerFormulaTimeTest, FormulaFittedFromTypedExamplesWithAUnitOfItsOwn)
{
    TQUENForm& f = F();
    f.SelectedChannel = 1;
    script.dialogs.push_back(
        [](QDialog& d)
        {
            auto& e = dynamic_cast<TEinheitenform&>(d);
            // With the root coefficient at 0 the example outputs become editable and the formula
            // is fitted from them.
            e.sqrtEdit->setValue(0); // no root term: the outputs may be typed
            for (QDoubleSpinBox* y : e.ExampleOutputs)
                EXPECT_TRUE(y->isEnabled());
            e.ExampleInputs[0]->setValue(0);
            e.ExampleInputs[1]->setValue(5);
            e.ExampleInputs[2]->setValue(10);
            e.ExampleOutputs[0]->setValue(0);
            e.ExampleOutputs[2]->setValue(20);
            e.ExampleOutputs[1]->setValue(10);
            // The three pairs (0, 0), (5, 10) and (10, 20) lie on y = 2x, so the fit gives
            // quadratic 0, linear 2 and offset 0.
            EXPECT_NEAR(e.QuadratEdit->value(), 0, 1e-9);
            EXPECT_NEAR(e.LinearEdit->value(), 2, 1e-9);
            EXPECT_NEAR(e.OffsetEdit->value(), 0, 1e-9);
            // The same input twice cannot be fitted: the coefficients stay.
            e.ExampleInputs[1]->setValue(0);
            EXPECT_NEAR(e.LinearEdit->value(), 2, 1e-9);
            EXPECT_NEAR(e.Formula().LinearCoeff, 2, 1e-9);
            // A unit typed into the combo that has no unit code of its own is stored as text, with
            // kNoUnit as its code.
            e.EinheitenCombo->setCurrentText(QStringLiteral("kA/m"));
            return QDialog::Accepted;
        });
    f.A_KEinheit->trigger();
    ASSERT_EQ(f.Recording.ChannelCount(), 4);
    const TKanal& k = f.Recording.Channel(3);
    EXPECT_EQ(k.Name, "E in kA/m");
    EXPECT_EQ(k.UnitText, "kA/m");
    EXPECT_EQ(k.UnitCode, kNoUnit);
    // Every 17th sample is compared with twice the matching E sample, as the fitted formula says.
    for (int i = 0; i < 120; i += 17)
        EXPECT_FLOAT_EQ(
            k.Samples[static_cast<size_t>(i)],
            static_cast<float>(2.0 * f.Recording.Channel(1).Samples[static_cast<size_t>(i)]));
}

TEST_F(ViewerFormulaTimeTest, FormulaCancelledOrWithoutChannelChangesNothing)
{
    TQUENForm& f = F();
    // With no channel selected the command returns before its dialog; no dialog is scripted, so
    // opening one would throw.
    f.SelectedChannel = -1;
    f.A_KEinheit->trigger(); // no dialog: an unscripted one would throw
    f.SelectedChannel = 0;
    script.dialogs.push_back([](QDialog&) { return QDialog::Rejected; });
    f.A_KEinheit->trigger();
    EXPECT_EQ(f.Recording.ChannelCount(), 3);
    EXPECT_FALSE(f.Recording.Modified);
    // The scripted rejection was used up, which shows the second trigger opened the dialog and
    // Cancel added nothing.
    EXPECT_TRUE(script.dialogs.empty());
}

// A coefficient within the dialog's range can still give values no sample holds (here 1e99 x^2
// for samples above 1): they would be saved as cells that read back as 0. The conversion is
// refused with a message and nothing is added.
TEST_F(ViewerFormulaTimeTest, FormulaWhoseValuesASampleCannotHoldIsRefused)
{
    TQUENForm& f = F();
    f.SelectedChannel = 0;
    script.dialogs.push_back(
        [](QDialog& d)
        {
            auto& e = dynamic_cast<TEinheitenform&>(d);
            e.sqrtEdit->setValue(0);
            e.LinearEdit->setValue(0);
            // 1e99 is accepted by the edit, but its square term for samples above 1 gives values a
            // float sample cannot hold.
            e.QuadratEdit->setValue(1e99);
            EXPECT_EQ(e.Formula().QuadCoeff, 1e99);
            return QDialog::Accepted;
        });
    f.A_KEinheit->trigger();
    // Exactly one message, naming sample 0 as the first sample whose value cannot be stored; the
    // channel count, the tree and the visibility flags stay as before.
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.messages[0].startsWith(
        QStringLiteral("The conversion gives a value at sample 0 that cannot be stored")))
        << script.messages[0].toStdString();
    EXPECT_EQ(f.Recording.ChannelCount(), 3);
    EXPECT_FALSE(f.Recording.Modified);
    EXPECT_EQ(f.ChannelTree->topLevelItemCount(), 3);
    EXPECT_FALSE(f.ChannelVisible[3]);
}

TEST_F(ViewerFormulaTimeTest, FormulaDialogWidensItsPlotToTheExamples)
{
    TEinheitenform dlg;
    // The examples reach 100, far beyond the inputs a plot without them would cover, so the plot's
    // x range has to reach 100.
    dlg.Setup(PowerToFieldFormula(), "mV/m", {1, 4, 100});
    EXPECT_EQ(dlg.EinheitenCombo->currentText(), QStringLiteral("mV/m"));
    dlg.resize(700, 480);
    dlg.show();
    QImage image(dlg.PaintBox1->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    dlg.PaintBox1->render(&image);
    // The example at x = 100 is the right end of the plot: its dotted line meets the frame.
    const int right = image.width() - 40;
    int grey = 0;
    for (int y = 50; y < image.height() - 40; ++y)
        grey += image.pixelColor(right, y) == QColor(0x88, 0x88, 0x88) ? 1 : 0;
    EXPECT_GT(grey, 10);
    dlg.close();
}

TEST_F(ViewerFormulaTimeTest, TypedTimeSpanSetsTheView)
{
    TQUENForm& f = F();
    f.Recording.ViewFrom = 5;
    f.Recording.ViewTo = 115;
    AnswerSpan(QStringLiteral("2021-02-01 22:00:10"), QStringLiteral("2021-02-01 22:01:50"));
    f.A_vonbis->trigger();
    // The dialog proposes the current view, samples 5 and 115, as date-time texts one second per
    // sample from the start.
    EXPECT_EQ(proposed_, QStringList({"2021-02-01 22:00:05", "2021-02-01 22:01:55"}));
    EXPECT_EQ(f.Recording.ViewFrom, 10);
    EXPECT_EQ(f.Recording.ViewTo, 110);
    EXPECT_TRUE(f.IdleTimer1->isActive());
    Repaint();
    // After the repaint, status panel 1 shows the time of the view's first sample, here sample 10.
    EXPECT_EQ(f.StatusPanels[1]->text(), DateTimeText(Stamp(10)));

    // Swapped ends of a short span: 20 .. 30 widened by 50 and clamped at the start.
    AnswerSpan(QStringLiteral("2021-02-01 22:00:30"), QStringLiteral("2021-02-01 22:00:20"));
    f.A_vonbis->trigger();
    // The ends are put in order first; the span 20 to 30 is then widened by 50 on each side, so
    // the start, 20 - 50 = -30, is clamped to 0 and the end becomes 30 + 50 = 80.
    EXPECT_EQ(f.Recording.ViewFrom, 0);
    EXPECT_EQ(f.Recording.ViewTo, 80);

    // Far after the end: the last sample.
    AnswerSpan(QStringLiteral("2021-02-01 22:00:10"), QStringLiteral("2030-01-01 00:00:00"));
    f.A_vonbis->trigger();
    EXPECT_EQ(f.Recording.ViewFrom, 10);
    // An end after the recording is clamped to the last sample, index 119.
    EXPECT_EQ(f.Recording.ViewTo, 119);
    // Setting the view is not a change to the recording: the Modified flag stays false through all
    // three spans.
    EXPECT_FALSE(f.Recording.Modified);
}

TEST_F(ViewerFormulaTimeTest, UnreadableSpanIsReportedAndTheViewStays)
{
    TQUENForm& f = F();
    f.Recording.ViewFrom = 5;
    f.Recording.ViewTo = 115;
    // A good start with a bad end moves nothing either.
    for (const auto& [von, bis] :
         {std::pair{"2021-02-01 22:00:10", "2021-13-01 22:00:00"},
          std::pair{"2021-02-0", "2021-02-01 22:00:50"}, std::pair{"2021-02-30 22:00:10", ""}})
    {
        // The pairs are a bad month in the end, a start cut short, and an impossible day with an
        // empty end; each one leaves the view at 5 to 115.
        AnswerSpan(QString::fromLatin1(von), QString::fromLatin1(bis));
        f.A_vonbis->trigger();
        EXPECT_EQ(f.Recording.ViewFrom, 5) << von << " " << bis;
        EXPECT_EQ(f.Recording.ViewTo, 115) << von << " " << bis;
    }
    ASSERT_EQ(script.messages.size(), 3);
    EXPECT_TRUE(script.messages[0].contains(QStringLiteral("2021-13-01 22:00:00")));
    // The message for the start cut short shows the text with underscores in the places that were
    // not typed.
    EXPECT_TRUE(script.messages[1].contains(QStringLiteral("2021-02-0_ __:__:__")));

    // Cancel keeps the view too.
    AnswerSpan(QStringLiteral("2021-02-01 22:00:10"), QStringLiteral("2021-02-01 22:00:50"), false);
    f.A_vonbis->trigger();
    EXPECT_EQ(f.Recording.ViewFrom, 5);
    // Cancel gives no message: the count stays at the three from the loop.
    EXPECT_EQ(script.messages.size(), 3);
}

TEST_F(ViewerFormulaTimeTest, ClickOnTheStatusBoxOpensTheSpanDialog)
{
    TQUENForm& f = F();
    AnswerSpan(QStringLiteral("2021-02-01 22:00:10"), QStringLiteral("2021-02-01 22:01:50"));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // A press and a release at (5, 5) make a click on the status box; the scripted span dialog
    // answers it and the view becomes 10 to 110.
    QCoreApplication::sendEvent(f.StatusBox, &press);
    QCoreApplication::sendEvent(f.StatusBox, &release);
    EXPECT_EQ(script.dialogTitles, QStringList({"Zeitraum"}));
    EXPECT_EQ(f.Recording.ViewFrom, 10);
    EXPECT_EQ(f.Recording.ViewTo, 110);
}

TEST_F(ViewerFormulaTimeTest, ClockCommentShiftsTheAxisAndTheCaption)
{
    TQUENForm& f = F();
    // The whole recording is viewed, so status panel 1 shows sample 0's time before and after the
    // shift.
    f.A_ViewallExecute();
    Repaint();
    const QString firstBefore = f.StatusPanels[1]->text();
    AddComment("CLicht aus", 3);
    // 1/24 of a day is one hour: the comment at sample 10 gives a clock time one hour later than
    // that sample's stamp. Each stamp then moves by the same hour.
    AddComment("C" + ShortText(Stamp(10) + 1 / 24.0), 10); // the meter was an hour slow
    // This comment is also a valid date-time, but the correction ignores it, as the unchanged
    // one-hour shift shows.
    AddComment("C" + ShortText(Stamp(20)), 20);            // a later one does not count
    const std::vector<double> before = f.Recording.Times;

    f.SettimeItem->trigger();
    ASSERT_TRUE(script.messages.isEmpty()) << script.messages.join('\n').toStdString();
    for (size_t i = 0; i < before.size(); i += 13)
        EXPECT_NEAR(f.Recording.Times[i] - before[i], 1 / 24.0, 1e-8);
    EXPECT_EQ(f.windowTitle(), DateTimeText(f.Recording.Times[10]));
    EXPECT_TRUE(f.IdleTimer1->isActive());
    Repaint();
    // Sample 0's stamp moved from 22:00:00 to 23:00:00, the same as 3600 seconds after the start.
    EXPECT_EQ(f.StatusPanels[1]->text(), DateTimeText(Stamp(3600)));
    EXPECT_NE(f.StatusPanels[1]->text(), firstBefore);

    // The correction is a change: closing asks first (cancelled here), so it is not lost.
    EXPECT_TRUE(f.Recording.Modified);
    // The close question is rejected through the dialog itself, and d.result() returns that
    // rejection as the dialog's answer.
    script.dialogs.push_back(
        [](QDialog& d)
        {
            d.reject();
            return d.result();
        });
    // FormCloseQuery returning false means the form stays open; exactly one dialog, the close
    // question, was shown.
    EXPECT_FALSE(f.FormCloseQuery());
    EXPECT_EQ(script.dialogTitles.size(), 1);
}

TEST_F(ViewerFormulaTimeTest, WithoutAClockCommentTheFormatsAreNamed)
{
    TQUENForm& f = F();
    AddComment("CLicht aus", 3);
    const std::vector<double> before = f.Recording.Times;
    const QString caption = f.windowTitle();
    f.SettimeItem->trigger();
    const QLocale locale = QLocale::system();
    // The expected message is built from the same short date and time formats that ShortText uses,
    // with one blank between them.
    EXPECT_EQ(
        script.messages,
        QStringList({QStringLiteral("Bitte Datum/Uhrzeit im Format ") +
                     locale.dateFormat(QLocale::ShortFormat) + QLatin1Char(' ') +
                     locale.timeFormat(QLocale::ShortFormat) + QStringLiteral(" eingeben.")}));
    // Without a comment that reads as a date-time, the stamps, the window title and the command's
    // own text all stay as they were.
    EXPECT_EQ(f.Recording.Times, before);
    EXPECT_EQ(f.windowTitle(), caption);
    EXPECT_EQ(f.SettimeItem->text(), QStringLiteral("Zeit setzen..."));
}

TEST_F(ViewerFormulaTimeTest, DerivedChannelAndShiftedClockAreSavedAndReadBack)
{
    TQUENForm& f = F();
    f.SelectedChannel = 0;
    // The dialog is accepted unchanged, so channel 3 is the proposed power-to-field conversion of
    // B, as in the first formula test.
    script.dialogs.push_back([](QDialog&) { return QDialog::Accepted; });
    f.A_KEinheit->trigger();
    AddComment("C" + ShortText(Stamp(10) + 1 / 24.0), 10);
    f.SettimeItem->trigger();
    ASSERT_TRUE(f.Recording.Modified);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("converted.txt"));
    // The save dialog is answered by script with a path in a temporary folder, which is removed
    // with dir at the end of the test.
    script.saveNames.push_back(path);
    f.A_SaveAsExecute();
    ASSERT_FALSE(f.Recording.Modified);

    const std::vector<float> field = f.Recording.Channel(3).Samples;
    script.openNames.push_back({path});
    f.File_OpenClick();
    ASSERT_EQ(f.Recording.ChannelCount(), 4);
    const TKanal& e = f.Recording.Channel(3);
    EXPECT_EQ(e.Name, "B in mV/m");
    EXPECT_EQ(e.UnitCode, 'D');
    // The sample is compared within 0.01 rather than exactly, as the saved text may not carry
    // every digit of the float; the shifted first stamp must come back too.
    EXPECT_NEAR(e.Samples[7], field[7], 0.01);
    EXPECT_NEAR(f.Recording.Times[0], Stamp(3600), 1e-8);
}

} // namespace
} // namespace vurodor
