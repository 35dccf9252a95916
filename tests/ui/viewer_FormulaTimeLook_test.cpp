// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the formula and time span dialogs as a user sees them, in German and English, and
// checks that their texts fit. With VURODOR_DOCS set to a folder, the pictures are saved there.
#include "core/DateTime.h"
#include "support/LookChecks.h"
#include "text/Texte.h"
#include "ui/viewer/TEinheitenform.h"
#include "ui/viewer/TPaintBox.h"
#include "ui/viewer/TvonbisF.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

class FormulaTimeLookTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        language_ = Sprache();
        SetSprache(GetParam());
    }
    void TearDown() override { SetSprache(language_); }
    std::string Suffix() const { return GetParam() == German ? "-de.png" : "-en.png"; }

private:
    int language_ = English;
};

TEST_P(FormulaTimeLookTest, FormulaDialog)
{
    TEinheitenform dlg;
    // A power density channel's minimum, mean and maximum.
    dlg.Setup(PowerToFieldFormula(), kPowerToFieldUnit, {0.4, 3.2, 12.8});
    dlg.show();
    QApplication::processEvents();
    ExpectTextsFit(dlg);
    ExpectNoOverlap(dlg);
    // Ordinary numbers show whole in the edits.
    for (QDoubleSpinBox* edit : dlg.findChildren<QDoubleSpinBox*>())
        EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance(edit->text()))
            << edit->objectName().toStdString();
    EXPECT_GE(dlg.PaintBox1->width(), 300);
    SaveShot(dlg.grab().toImage(), ("viewer-formula" + Suffix()).c_str());
}

TEST_P(FormulaTimeLookTest, TimeSpanDialog)
{
    TvonbisF dlg;
    dlg.SetVon(EncodeDateTime(2021, 3, 12, 22, 0, 0));
    dlg.SetBis(EncodeDateTime(2021, 3, 13, 6, 30, 0));
    dlg.show();
    QApplication::processEvents();
    ExpectTextsFit(dlg);
    ExpectNoOverlap(dlg);
    for (QLineEdit* edit : {dlg.vonEdit, dlg.bisEdit})
        EXPECT_GT(edit->width(), edit->fontMetrics().horizontalAdvance(edit->displayText()));
    SaveShot(dlg.grab().toImage(), ("viewer-timespan" + Suffix()).c_str());
}

INSTANTIATE_TEST_SUITE_P(Languages, FormulaTimeLookTest, ::testing::Values(German, English));

} // namespace
} // namespace vurodor
