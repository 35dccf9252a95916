// SPDX-License-Identifier: GPL-3.0-or-later
// The view menu's choice of one strip per unit, kept in the user's settings.
#include "text/ClientReportTexts.h"
#include "text/Texte.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/ViewSettings.h"
#include "ui/viewer/TQUENForm.h"

#include <QAction>
#include <QMenu>

namespace vurodor
{

namespace
{

const QString kUnitStripsKey = QStringLiteral("Viewer/UnitStrips");

} // namespace

void TQUENForm::CreateViewChoiceActions()
{
    A_UnitStrips = NewAction("A_UnitStrips", &TQUENForm::A_UnitStripsExecute);
    A_UnitStrips->setText(Q(Txt(kTextUnitStrips)));
    A_UnitStrips->setCheckable(true);
    // The single graph stays the default screen.
    A_UnitStrips->setChecked(LoadViewChoice(kUnitStripsKey, false));
    // After the menu's own entries, so that they keep their places.
    M_Ansicht->addAction(A_UnitStrips);
}

void TQUENForm::A_UnitStripsExecute()
{
    SaveViewChoice(kUnitStripsKey, A_UnitStrips->isChecked());
    RepaintGraph();
}

} // namespace vurodor
