// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/ToolWindows.h"

#include "ui/app/TVURodorF.h"
#include "ui/common/ErrorReport.h"
#include "ui/config/TDODEdoF.h"
#include "ui/multipoint/TQuenMPForm.h"

#include <QApplication>
#include <QWidget>
#include <exception>

namespace vurodor
{

namespace
{

ToolWindowHooks RealWindows()
{
    ToolWindowHooks hooks;
    // The multi-point reader's errors end the request with a message; no window stays.
    hooks.MultiPointModal = [](QWidget* owner, const QString& path)
    {
        try
        {
            TQuenMPForm::ShowFileModal(path.toStdString(), owner);
        }
        catch (const std::exception& e)
        {
            ReportError(owner, QString::fromUtf8(e.what()));
        }
    };
    hooks.MultiPointWindow = [](const QString& path)
    {
        try
        {
            TQuenMPForm::OpenFile(path.toStdString());
        }
        catch (const std::exception& e)
        {
            ReportError(nullptr, QString::fromUtf8(e.what()));
        }
    };
    hooks.CreateConfigWindow = []() -> QWidget* { return new TDODEdoF(); };
    hooks.ShowConfigWindow = [](QWidget* form)
    {
        if (auto* tool = qobject_cast<TDODEdoF*>(form))
            tool->ShowTool();
        else if (form)
        {
            form->show();
            form->raise();
        }
    };
    hooks.OpenRecording = [](const QString& path)
    {
        // The viewer belongs to the launcher; without one (a tool started on its own) there is
        // no viewer to open it in.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* launcher = qobject_cast<TVURodorF*>(w))
            {
                launcher->OpenRecording(path);
                return;
            }
    };
    return hooks;
}

ToolWindowHooks gHooks = RealWindows();

} // namespace

ToolWindowHooks& ToolWindows() { return gHooks; }

void ResetToolWindows() { gHooks = RealWindows(); }

} // namespace vurodor
