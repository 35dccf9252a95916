// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QStringList>
#include <string>

class QLabel;
class QListWidget;
class QPushButton;

namespace vurodor
{

// The version history, newest first.
QStringList VersionHistory();

// The about box: the program's name in large letters, its version with the build date and time,
// and the version history.
class TAboutForm : public QDialog
{
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* owner = nullptr);

    QLabel* Panel3 = nullptr; // the big title; a click runs Panel3Click
    QLabel* L_Version = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;

    // Shows where an application bundle lies and writes the language file with "de". The path
    // of the program is a parameter so that tests need not depend on where they run.
    void Panel3Click();
    std::string ProgramPath;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
};

// The viewer's about command: shows the about box modally.
void ShowAbout();

} // namespace vurodor
