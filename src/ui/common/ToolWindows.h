// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace vurodor
{

// How the launcher and the viewer reach the other tools' windows. Each entry is the real window
// by default; tests replace an entry to see that it was asked for.
struct ToolWindowHooks
{
    // A multi-point window for path, shown modally over owner and freed when it closes.
    std::function<void(QWidget* owner, const QString& path)> MultiPointModal;
    // A multi-point window of its own for path, shown without waiting; it frees itself.
    std::function<void(const QString& path)> MultiPointWindow;
    // Creates the configuration window (owned by the caller, not yet shown).
    std::function<QWidget*()> CreateConfigWindow;
    // Shows the configuration window (again) and brings it to the front.
    std::function<void(QWidget* form)> ShowConfigWindow;
    // Opens a recording in the program's one viewer window, with its save question first, as the
    // launcher's open zone does (a file dropped onto a multi-point window goes this way).
    std::function<void(const QString& path)> OpenRecording;
};

ToolWindowHooks& ToolWindows();

// Restores the real windows (tests call it after replacing an entry).
void ResetToolWindows();

} // namespace vurodor
