// SPDX-License-Identifier: GPL-3.0-or-later
// Commands of the viewer window itself: the value scale, the title editor, the white background,
// the edge display switch and the about box.
#include "core/NumberText.h"
#include "text/Texte.h"
#include "ui/common/DialogSeam.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/TAboutForm.h"
#include "ui/common/TInputForm.h"
#include "ui/common/TMultiinputForm.h"
#include "ui/viewer/TQUENForm.h"

#include <QAction>
#include <cmath>
#include <exception>

namespace vurodor
{

void TQUENForm::A_SK_AutoExecute()
{
    ManualTop = -1;
    RepaintGraph();
    A_SK_Auto->setChecked(true);
    CheckedScaleAction = A_SK_Auto;
}

void TQUENForm::A_SK_ManuExecute()
{
    QString text;
    if (ManualTop > 0)
        text = QString::number(ManualTop);
    else
        text = QString::number(static_cast<long long>(std::nearbyint(YTop)));
    InputText(Q(Txt(13)), Q(Txt(14)), text);
    try
    {
        // Cancelling fixes the scale at the proposed value.
        ManualTop = ParseDecimalInteger(text.toStdString());
    }
    catch (const std::exception& e)
    {
        // The scale and the checked entry stay as they were.
        if (CheckedScaleAction)
            CheckedScaleAction->setChecked(true);
        ReportError(this, QString::fromUtf8(e.what()));
        return;
    }
    RepaintGraph();
    A_SK_Manu->setChecked(true);
    CheckedScaleAction = A_SK_Manu;
}

void TQUENForm::A_UeberschriftExecute()
{
    TMultiinputForm form(this);
    form.setWindowTitle(Q(Txt(15)));
    QStringList lines;
    for (const std::string& line : Recording.TitleLines())
        lines << Q(line);
    form.SetLines(lines);
    if (Dialogs().run(form) == QDialog::Accepted)
    {
        std::vector<std::string> edited;
        for (const QString& line : form.Lines())
            edited.push_back(line.toStdString());
        Recording.SetTitleLines(edited);
        Recording.Modified = true;
    }
    RepaintGraph();
}

// The action has toggled its check mark itself.
void TQUENForm::A_schraffierungExecute() { RepaintGraph(); }

// The action has toggled its check mark itself; the criteria are offered only while edges are
// displayed.
void TQUENForm::A_EdgeExecute()
{
    A_Flankenkrit->setEnabled(A_Edge->isChecked());
    RepaintGraph();
}

void TQUENForm::A_AboutExecute() { ShowAbout(); }

} // namespace vurodor
