// SPDX-License-Identifier: GPL-3.0-or-later
// The unit formula command: a new channel derived from the selected one by a free formula.
#include "analysis/UnitFormula.h"
#include "core/VError.h"
#include "ui/common/DialogSeam.h"
#include "ui/viewer/TEinheitenform.h"
#include "ui/viewer/TQUENForm.h"

namespace vurodor
{

void TQUENForm::A_KEinheitExecute()
{
    if (SelectedChannel < 0 || SelectedChannel >= Recording.ChannelCount() ||
        !RoomForDerivedChannel())
        return;
    const TKanal& source = Recording.Channel(SelectedChannel);
    TEinheitenform dlg(this);
    dlg.Setup(PowerToFieldFormula(), kPowerToFieldUnit,
              {source.MinValue, source.MeanValue, source.MaxValue});
    if (Dialogs().run(dlg) != QDialog::Accepted)
        return;
    try
    {
        ShowDerivedChannel(
            FormulaChannel(Recording, SelectedChannel, dlg.Formula(), dlg.OutputUnit()));
    }
    catch (const VError& e)
    {
        Dialogs().message(this, windowTitle(), QString::fromUtf8(e.what()));
    }
}

} // namespace vurodor
