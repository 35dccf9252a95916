// SPDX-License-Identifier: GPL-3.0-or-later
// The edge criteria dialog of the viewer: it previews every change in the graph and puts the
// channels' settings back when it is cancelled.
#include "analysis/EdgeCriteria.h"
#include "ui/common/DialogSeam.h"
#include "ui/common/ErrorReport.h"
#include "ui/viewer/TFlKritForm.h"
#include "ui/viewer/TQUENForm.h"

namespace vurodor
{

void TQUENForm::A_FlankenkritExecute()
{
    if (SelectedChannel < 0 || SelectedChannel >= Recording.ChannelCount())
        return;
    const std::vector<TStatsParams> kept = KeepParams(Recording);
    const TKanal& k = Recording.Channel(SelectedChannel);

    TFlKritForm form(this);
    form.SetChannelIndex(SelectedChannel);
    form.setWindowTitle(Q(k.DisplayName()));
    form.SetChannelMean(k.MeanValue);
    form.SetChannelStdDev(k.StdDev);
    form.SetChannelUnit(k.UnitText);
    form.SetCriterion(k.Params.EdgeCriterion);
    form.SetCriterionValue(k.Params.EdgeThreshold);
    form.SetOnChange([this](TFlKritForm& f) { FlKritFormChange(&f); });
    if (Dialogs().run(form) == QDialog::Accepted)
        FlKritFormChange(&form);
    else
        RestoreParams(Recording, kept);
    RepaintGraph();
}

void TQUENForm::FlKritFormChange(QObject* sender)
{
    const auto* form = qobject_cast<const TFlKritForm*>(sender);
    if (!form)
        return;
    ApplyEdgeCriterion(Recording, form->GetChannelIndex(), form->ApplyToAll(), form->GetCriterion(),
                       form->GetValue());
    RepaintGraph();
}

} // namespace vurodor
