// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/Texte.h"
#include "ui/common/THFEinheitF.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace vurodor;

namespace
{

// Converts the std::string that Txt returns for a text id into a QString, so combo items and
// labels can be compared with the text of that id.
QString T(int id) { return QString::fromStdString(Txt(id)); }

} // namespace

TEST(THFEinheitF, ListsAndDefaults)
{
    THFEinheitF dialog;
    auto* setup = dialog.findChild<QComboBox*>("HFSCombo");
    auto* range = dialog.findChild<QComboBox*>("HFCombo");
    auto* volts = dialog.findChild<QComboBox*>("ASCombo");
    // ASSERT ends the test at once if any of the three lookups by object name failed, so the
    // pointers used below are never null.
    ASSERT_TRUE(setup && range && volts);
    EXPECT_FALSE(setup->isEditable());
    ASSERT_EQ(setup->count(), 2);
    EXPECT_EQ(setup->itemText(1), T(203));
    ASSERT_EQ(range->count(), 7);
    EXPECT_EQ(range->itemText(0), T(204));
    EXPECT_EQ(range->itemText(4), T(208));
    EXPECT_EQ(range->itemText(5), T(278));
    EXPECT_EQ(range->itemText(6), T(279));
    ASSERT_EQ(volts->count(), 2);
    EXPECT_EQ(volts->itemText(0), "2 V");
    EXPECT_EQ(volts->itemText(1), "1 V");
    EXPECT_EQ(setup->currentIndex(), 0);
    EXPECT_EQ(range->currentIndex(), 1);
    EXPECT_EQ(volts->currentIndex(), 0);
    // With the default indices 0, 1, 0 the factor is 0.01, while the next test gets 0.001 at 0, 0,
    // 0; moving only the middle combo from 0 to 1 thus gives ten times the factor.
    EXPECT_DOUBLE_EQ(dialog.GetFactor(), 0.01);
    EXPECT_EQ(dialog.findChild<QLabel*>("HFlabel")->text(), T(235));
    EXPECT_EQ(dialog.findChild<QLabel*>("ASLabel")->text(), T(274));
    EXPECT_NE(dialog.findChild<QPushButton*>("BitBtn2"), nullptr);
    EXPECT_NE(dialog.findChild<QPushButton*>("BitBtn1"), nullptr);

    // The dialog is shown and saved as a picture only when VURODOR_SHOTS_DIR names a folder;
    // otherwise the test checks its contents without showing it.
    const QByteArray dir = qgetenv("VURODOR_SHOTS_DIR");
    if (!dir.isEmpty())
    {
        dialog.show();
        dialog.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("mp-hf-dialog.png"));
    }
}

TEST(THFEinheitF, FactorOfTheChoices)
{
    THFEinheitF dialog;
    dialog.HFSCombo->setCurrentIndex(1);
    dialog.HFCombo->setCurrentIndex(6);
    dialog.ASCombo->setCurrentIndex(1);
    // The largest choices 1, 6, 1 give 8000 and the smallest 0, 0, 0 give 0.001, so GetFactor
    // reads the current indices of the combos each time it is called.
    EXPECT_DOUBLE_EQ(dialog.GetFactor(), 8000);
    dialog.HFSCombo->setCurrentIndex(0);
    dialog.HFCombo->setCurrentIndex(0);
    dialog.ASCombo->setCurrentIndex(0);
    EXPECT_DOUBLE_EQ(dialog.GetFactor(), 0.001);
}
