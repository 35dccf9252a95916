// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/ToolWindows.h"

#include "ui/app/TVURodorF.h"
#include "ui/config/TDODEdoF.h"
#include "ui/multipoint/TQuenMPForm.h"

#include <QApplication>
#include <QWidget>

namespace vurodor
{

namespace
{

ToolWindowHooks RealWindows()
{
    ToolWindowHooks hooks;
    // The multi-point window shows the reader's errors itself, over what was read.
    hooks.MultiPointModal = [](QWidget* owner, const QString& path)
    { TQuenMPForm::ShowFileModal(path.toStdString(), owner); };
    hooks.MultiPointWindow = [](const QString& path) { TQuenMPForm::OpenFile(path.toStdString()); };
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
