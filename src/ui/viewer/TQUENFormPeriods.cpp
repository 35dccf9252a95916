// SPDX-License-Identifier: GPL-3.0-or-later
// "Exceedance periods...": the window that lists when a channel stood at or above a guidance
// level, and the shading of those periods in the graph while it is open.
#include "render/periods/PeriodTexts.h"
#include "text/Texte.h"
#include "ui/common/ErrorReport.h"
#include "ui/viewer/TPeriodsForm.h"
#include "ui/viewer/TQUENForm.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

namespace vurodor
{

void TQUENForm::CreatePeriodsAction()
{
    A_Periods = NewAction("A_Periods", &TQUENForm::A_PeriodsExecute);
    A_Periods->setText(Q(Txt(kTextExceedancePeriods)) + QStringLiteral("..."));
    // After the menu's own entries, so that they keep their places.
    M_Extras->addAction(A_Periods);
}

void TQUENForm::A_PeriodsExecute()
{
    if (Loading || Recording.SampleCount() == 0)
        return;
    auto* form = qobject_cast<TPeriodsForm*>(PeriodsForm.data());
    if (!form)
    {
        form = new TPeriodsForm(this); // freed with the viewer
        PeriodsForm = form;
    }
    form->Reload();
    form->show();
    form->raise();
    form->activateWindow();
}

std::vector<std::pair<int32_t, int32_t>> TQUENForm::PeriodShading()
{
    auto* form = qobject_cast<TPeriodsForm*>(PeriodsForm.data());
    if (!form || !form->isVisible())
        return {};
    std::vector<std::pair<int32_t, int32_t>> spans = form->ShadedSpans();
    // Another recording, or a channel deleted or converted since: the list is made anew.
    if (spans.empty() && form->Result && !form->Result->Periods.empty())
        QTimer::singleShot(0, form, &TPeriodsForm::Reload);
    return spans;
}

} // namespace vurodor
