// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/Texte.h"
#include "ui/common/QtTranslations.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

// The texts of the open dialog's buttons and its "look in" label, without mnemonics.
QStringList OpenDialogTexts()
{
    // A parentless dialog is enough here. It is never shown; it is only built so that its child
    // widgets can be read.
    QFileDialog dialog(nullptr, QStringLiteral("x"));
    // Without this option Qt may hand the dialog to the platform. Only Qt's own widget dialog is
    // sure to have the QDialogButtonBox and the lookInLabel child looked up below.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Open mode makes the button box offer the Open button that the loop below asks for.
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const auto* buttons = dialog.findChild<QDialogButtonBox*>();
    const auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    // An empty list makes every comparison in the tests fail, instead of dereferencing a null
    // widget.
    if (buttons == nullptr || lookIn == nullptr)
        return {};
    QStringList texts;
    // The order is fixed as Open, Cancel, then the label, because the tests compare whole lists,
    // e.g. {"Öffnen", "Abbrechen", "Suchen in:"}. A missing button adds an empty string, so the
    // later entries keep their positions.
    for (const QDialogButtonBox::StandardButton b :
         {QDialogButtonBox::Open, QDialogButtonBox::Cancel})
        texts << (buttons->button(b) ? buttons->button(b)->text().remove(QLatin1Char('&'))
                                     : QString());
    texts << lookIn->text().remove(QLatin1Char('&'));
    return texts;
}

// Each test changes both the global language and the installed Qt translation. The fixture puts
// both back, so later tests still see English dialogs.
class QtTranslationsTest : public ::testing::Test
{
protected:
    void SetUp() override { language_ = Sprache(); }
    void TearDown() override
    {
        // The saved value is restored first, and then the English translation is installed, which
        // removes whatever a test left installed.
        SetSprache(language_);
        InstallQtTranslations(English);
    }

private:
    int language_ = English;
};

TEST_F(QtTranslationsTest, OpenDialogSpeaksTheChosenLanguage)
{
    // With the locale text "en_GB en" and the arguments {"SL", "de"}, ChooseLanguage must pick
    // German, so the arguments win over the locale.
    SetSprache(ChooseLanguage("en_GB en", {"SL", "de"}));
    ASSERT_EQ(Sprache(), German);
    // True here means a Qt translation was actually installed for the chosen language.
    ASSERT_TRUE(InstallQtTranslations(Sprache()));
    EXPECT_EQ(OpenDialogTexts(), (QStringList{"Öffnen", "Abbrechen", "Suchen in:"}));

    ASSERT_TRUE(InstallQtTranslations(French));
    // value(1) is the Cancel text; value() yields an empty string if the helper returned an empty
    // list.
    EXPECT_EQ(OpenDialogTexts().value(1), QStringLiteral("Annuler"));

    // English needs no translation, and the one installed before goes.
    EXPECT_FALSE(InstallQtTranslations(English));
    // The untranslated English texts prove the French translation was removed, not merely left in
    // place.
    EXPECT_EQ(OpenDialogTexts(), (QStringList{"Open", "Cancel", "Look in:"}));
}

TEST_F(QtTranslationsTest, MessageBoxButtonsFollowSpanish)
{
    ASSERT_TRUE(InstallQtTranslations(Spanish));
    QMessageBox box(QMessageBox::Question, QStringLiteral("x"), QStringLiteral("y"),
                    QMessageBox::Yes | QMessageBox::No);
    // The mnemonic ampersand is stripped so that the bare translated word can be compared.
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Sí"));
}

} // namespace
} // namespace vurodor
