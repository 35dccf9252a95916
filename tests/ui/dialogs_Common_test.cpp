// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ScriptedDialogs.h"
#include "text/Texte.h"
#include "ui/common/TAboutForm.h"
#include "ui/common/TInputForm.h"
#include "ui/common/TMultiinputForm.h"
#include "ui/common/TProgressForm.h"
#include "ui/common/Tsafeform.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

// Keeps the language of the run as it was before the test.
class DialogsTest : public ::testing::Test
{
protected:
    void SetUp() override { language_ = Sprache(); }
    void TearDown() override { SetSprache(language_); }

private:
    int language_ = English;
};

// Each button of the German save question must give its own result. The dialog's title and message
// text are checked too.
TEST_F(DialogsTest, SaveQuestionGivesTheResultOfEachButton)
{
    SetSprache(German);
    struct Case
    {
        const char* button;
        int result;
    };
    for (const Case& c :
         {Case{"SpeichernB", QMessageBox::Yes}, Case{"nichtspeichernB", QMessageBox::No},
          Case{"nichtB", QMessageBox::Cancel}})
    {
        // A fresh script is made for each case, so one case's callback is never used by the next.
        test::ScriptedDialogs script;
        QString text;
        script.dialogs.push_back(
            [&](QDialog& d)
            {
                text = d.findChild<QLabel*>(QStringLiteral("MeldungL"))->text();
                d.findChild<QPushButton*>(QLatin1String(c.button))->click();
                // The callback returns the result the click gave the dialog, standing in for what
                // exec() would return.
                return d.result();
            });
        EXPECT_EQ(SaveQuestion(nullptr), c.result) << c.button;
        EXPECT_EQ(script.dialogTitles.value(0), QStringLiteral("safeform"));
        EXPECT_EQ(text, QString::fromUtf8(
                            "Möchten Sie Ihre Änderungen an der aktuellen Datei speichern?"));
    }
}

TEST_F(DialogsTest, ClosingTheSaveQuestionByItsSystemMenuIsCancel)
{
    test::ScriptedDialogs script;
    script.dialogs.push_back(
        [](QDialog& d)
        {
            d.show();
            // Closing a dialog that no button has answered leaves it rejected, which SaveQuestion
            // must turn into Cancel.
            d.close(); // the title bar's close button
            return d.result();
        });
    EXPECT_EQ(SaveQuestion(nullptr), QMessageBox::Cancel);
    // Whatever a seam returns other than Yes or No counts as Cancel, never as "do not save".
    script.dialogs.push_back([](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_EQ(SaveQuestion(nullptr), QMessageBox::Cancel);
}

TEST_F(DialogsTest, SaveQuestionButtonTexts)
{
    SetSprache(English);
    Tsafeform form(nullptr);
    EXPECT_EQ(form.SpeichernB->text(), QStringLiteral("Save"));
    EXPECT_EQ(form.nichtspeichernB->text(), QStringLiteral("Do NOT Save"));
    EXPECT_EQ(form.nichtB->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("safeform"));
}

TEST_F(DialogsTest, InputTextTakesTheEntryOnlyOnOk)
{
    test::ScriptedDialogs script;
    QString text = QStringLiteral("20");
    script.dialogs.push_back(
        [](QDialog& d)
        {
            // The cast relies on InputText showing a TInputForm.
            auto& form = static_cast<TInputForm&>(d);
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Scaling"));
            EXPECT_EQ(form.Label1->text(), QStringLiteral("Value at top"));
            EXPECT_EQ(form.Edit1->text(), QStringLiteral("20"));
            form.Edit1->setText(QStringLiteral("99"));
            // Cancel keeps the caller's text at "20", even though the field was changed to "99".
            form.BitBtn1->click(); // "Abbrechen"
            return form.result();
        });
    EXPECT_FALSE(InputText(QStringLiteral("Scaling"), QStringLiteral("Value at top"), text));
    EXPECT_EQ(text, QStringLiteral("20"));

    script.dialogs.push_back(
        [](QDialog& d)
        {
            auto& form = static_cast<TInputForm&>(d);
            form.Edit1->setText(QStringLiteral("150"));
            // OK copies the field's text, "150", back into the caller's string.
            form.BitBtn2->click(); // "&Ok"
            return form.result();
        });
    EXPECT_TRUE(InputText(QStringLiteral("Scaling"), QStringLiteral("Value at top"), text));
    EXPECT_EQ(text, QStringLiteral("150"));
}

TEST_F(DialogsTest, InputFormFixedCaptions)
{
    TInputForm form;
    EXPECT_EQ(form.BitBtn2->text(), QStringLiteral("&Ok"));
    EXPECT_EQ(form.BitBtn1->text(), QStringLiteral("Abbrechen"));
    EXPECT_TRUE(form.BitBtn2->isDefault());
}

TEST_F(DialogsTest, MultiInputLinesAndClearing)
{
    SetSprache(German);
    TMultiinputForm form;
    EXPECT_EQ(form.BitBtn1->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(form.BitBtn2->text(), QStringLiteral("OK"));
    EXPECT_EQ(form.BitBtn3->text(), QStringLiteral("leeren"));
    EXPECT_TRUE(form.Lines().isEmpty());
    // The empty middle line is kept as an empty entry, so the lines come back in the same order
    // and number.
    form.SetLines({QStringLiteral("Messung Wohnung"), QStringLiteral(""), QStringLiteral("2. OG")});
    EXPECT_EQ(form.Lines(),
              (QStringList{QStringLiteral("Messung Wohnung"), QString(), QStringLiteral("2. OG")}));
    // A trailing line break adds no empty line at the end.
    form.Memo->setPlainText(QStringLiteral("eine Zeile\n"));
    EXPECT_EQ(form.Lines(), QStringList{QStringLiteral("eine Zeile")});
    // The clear button empties the memo, and Lines() becomes empty again.
    form.BitBtn3->click();
    EXPECT_TRUE(form.Lines().isEmpty());
}

TEST_F(DialogsTest, AboutBoxListsTheHistoryNewestFirst)
{
    TAboutForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("ZUV Soft"));
    EXPECT_EQ(form.L_Version->text(), QStringLiteral("Version: 174 2021/01/19 12:25:06"));
    // Twelve entries, from 174 down to 163. Each entry's first three characters must be larger
    // than the next entry's, so the newest is on top.
    ASSERT_EQ(form.ListBox1->count(), 12);
    EXPECT_EQ(form.ListBox1->item(0)->text(),
              QStringLiteral("174 Big Sur Update. Fix issue with 9PM files."));
    EXPECT_TRUE(form.ListBox1->item(11)->text().startsWith(QStringLiteral("163 ")));
    for (int i = 0; i + 1 < form.ListBox1->count(); ++i)
        EXPECT_GT(form.ListBox1->item(i)->text().left(3).toInt(),
                  form.ListBox1->item(i + 1)->text().left(3).toInt());
    EXPECT_EQ(form.Panel3->text(), QStringLiteral("VURodor"));
    // The title panel uses a fixed pixel size, not a point size.
    EXPECT_EQ(form.Panel3->font().pixelSize(), 59);
}

TEST_F(DialogsTest, AboutTitleClickShowsTheBundleFolderAndWritesTheLanguageFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("App/Contents/Resources")));
    test::ScriptedDialogs script;
    TAboutForm form;
    const QString contents = dir.path() + QStringLiteral("/App/Contents/");
    // ProgramPath points into the bundle's MacOS folder. The click reports the Contents folder
    // above it and writes sprache.txt into Resources beside it.
    form.ProgramPath = (contents + QStringLiteral("MacOS/VURodor")).toStdString();
    form.Panel3Click();
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0], contents);
    QFile file(contents + QStringLiteral("Resources/sprache.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("de\n"));
}

TEST_F(DialogsTest, AboutTitleClickReportsALanguageFileThatCannotBeWritten)
{
    QTemporaryDir dir;
    test::ScriptedDialogs script;
    TAboutForm form;
    // No Resources folder beside the bundle's MacOS folder: the file cannot be created.
    form.ProgramPath = (dir.path() + QStringLiteral("/X/MacOS/VURodor")).toStdString();
    form.Panel3Click();
    // One message reports the Contents folder, as in the test above, and a second one reports the
    // file that could not be written.
    EXPECT_EQ(script.messages.size(), 2);
}

TEST_F(DialogsTest, ProgressEstimatesFromTheFractionDone)
{
    SetSprache(German);
    TProgressForm form(nullptr);
    form.Locale = QLocale(QLocale::German, QLocale::Germany);
    const double start = 44000.5; // a moment at noon
    double now = start;
    // The clock is injected, and the time is counted in days, so ten seconds is 10.0 / 86400.
    form.Now = [&] { return now; };

    // A fraction of 0 only records the start time and leaves the estimate labels empty.
    form.Update(0);
    EXPECT_EQ(form.StartTime, start);
    EXPECT_EQ(form.ProgressBar1->value(), 0);
    EXPECT_TRUE(form.Lschon->text().isEmpty());
    EXPECT_TRUE(form.Lfertig->text().isEmpty());

    now = start + 10.0 / 86400; // ten seconds later, half done
    // Half done after 10 s gives 10 s elapsed, 10 s left, 20 s in all, and a finish at noon plus
    // 20 s. The German locale writes the decimal comma, and the bar counts in thousandths, so 0.5
    // shows as 500.
    form.Update(0.5);
    EXPECT_EQ(form.Lschon->text(), QStringLiteral("10,0 Sekunden"));
    EXPECT_EQ(form.Lnoch->text(), QStringLiteral("10,0 Sekunden"));
    EXPECT_EQ(form.Lges->text(), QStringLiteral("20,0 Sekunden"));
    EXPECT_EQ(form.Lfertig->text(), QStringLiteral("12:00:20"));
    EXPECT_EQ(form.ProgressBar1->value(), 500);
    EXPECT_EQ(form.Cschon->text(), QStringLiteral("schon"));
    EXPECT_EQ(form.Cfertigum->text(), QStringLiteral("fertig um"));
}

TEST_F(DialogsTest, ProgressErrorShowsInTheCaptionAndTheOperationGoesOn)
{
    TProgressForm form(nullptr);
    // A clock that throws must not break Update; its message is shown as the window title instead.
    form.Now = []() -> double { throw std::runtime_error("clock gone"); };
    EXPECT_NO_THROW(form.Update(0));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("clock gone"));
    // A fraction that gives no finite estimate is an error of the update, not of the caller.
    double now = 1000;
    form.Now = [&] { return now; };
    // The title is cleared first, so a non-empty title afterwards can only come from this update's
    // error.
    form.setWindowTitle(QString());
    form.Update(0);
    now = 1000.5;
    EXPECT_NO_THROW(form.Update(1e-300));
    EXPECT_FALSE(form.windowTitle().isEmpty());
}

} // namespace
} // namespace vurodor
