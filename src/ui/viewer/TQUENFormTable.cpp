// SPDX-License-Identifier: GPL-3.0-or-later
// The value table command: its window lives beside the viewer and follows every drawing.
#include "ui/viewer/TQUENForm.h"
#include "ui/viewer/TWerttabF.h"

namespace vurodor
{

void TQUENForm::A_WertetabelleExecute()
{
    auto* form = qobject_cast<TWerttabF*>(ValueTableForm.data());
    if (!form)
    {
        form = new TWerttabF(this); // freed with the viewer
        ValueTableForm = form;
    }
    form->Viewer = this;
    form->ComputeTable();
    form->show();
    form->raise();
    form->activateWindow();
}

} // namespace vurodor
