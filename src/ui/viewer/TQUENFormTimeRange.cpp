// SPDX-License-Identifier: GPL-3.0-or-later
// The time axis commands: the viewed span typed as two date-times, and the clock correction from
// a comment that holds the true date and time of its sample.
#include "analysis/ClockCorrection.h"
#include "analysis/TimeRange.h"
#include "core/VError.h"
#include "ui/common/DialogSeam.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/LocaleDateTime.h"
#include "ui/viewer/TQUENForm.h"
#include "ui/viewer/TvonbisF.h"

#include <QCoreApplication>
#include <algorithm>

namespace vurodor
{

void TQUENForm::A_vonbisExecute()
{
    // Without a time axis there is nothing to propose and nothing to find.
    if (Recording.Times.empty())
        return;
    const auto last = Recording.SampleCount() - 1;
    const auto stamp = [&](int32_t i)
    { return Recording.Times[static_cast<size_t>(std::clamp(i, 0, last))]; };
    TvonbisF dlg(this);
    dlg.SetVon(stamp(Recording.ViewFrom));
    dlg.SetBis(stamp(Recording.ViewTo));
    if (Dialogs().run(dlg) != QDialog::Accepted)
        return;
    // Both entries are read before anything moves, so a bad one leaves the view as it was.
    double von = 0;
    double bis = 0;
    try
    {
        von = dlg.GetVon();
        bis = dlg.GetBis();
    }
    catch (const VError& e)
    {
        ReportError(this, QString::fromStdString(e.what()));
        return;
    }
    const SampleRange r =
        TypedTimeSpan(Recording.Times, von, bis, {Recording.ViewFrom, Recording.ViewTo});
    Recording.ViewFrom = r.From;
    Recording.ViewTo = r.To;
    RepaintGraph();
}

void TQUENForm::A_SettimeExecute()
{
    const ShortDateTimeFormat format = ShortDateTimeFormatOf(QLocale::system());
    const ClockOutcome outcome = ApplyClockCorrection(Recording, format);
    if (!outcome.Shifted)
    {
        Dialogs().message(this, QCoreApplication::applicationName(),
                          Q(ClockCommentMissingText(format)));
        return;
    }
    RepaintGraph();
    setWindowTitle(DateTimeText(outcome.Comment.DateTime));
}

} // namespace vurodor
