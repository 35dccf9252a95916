// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/StartPicture.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace vurodor
{

class TQUENForm;

// The launcher, the program's main window: the start picture with a zone that opens a recording
// and one that opens the configuration tool, the version label, and the command-line switches
// that start a tool directly. Closing it ends the program.
class TVURodorF : public QWidget
{
    Q_OBJECT
public:
    // args: the command-line arguments without the program's name.
    explicit TVURodorF(const QStringList& args, QWidget* parent = nullptr);
    ~TVURodorF() override;

    TQUENForm* SeeForm = nullptr; // the one viewer window, created on first use
    QWidget* SetForm = nullptr;   // the one configuration window, created on first use
    int StartMode = 0;            // 0 no switch, 1 viewer by -e, 2 configuration by -t

    QWidget* Image1 = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* VersionsLabel = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QComboBox* SprachCombo = nullptr;
    QImage Picture; // the start picture, decoded

    // The zone test against the current size of Image1.
    bool inImageRect(int X, int Y, const PictureZone& zone) const;
    void Image1MouseUp(Qt::MouseButton button, int X, int Y);
    // 1: pick a file and open it in the tool that suits it; 0: the configuration tool.
    void startx(int kind);
    void VersionsLabelClick();
    void SprachComboChange(int index);
    // A recording chosen here or elsewhere (the start picture, the command line, dropped onto a
    // window): into the viewer, created on first use, with the viewer's save question first.
    void OpenRecording(const QString& path);
    // Whether the launcher may close: the viewer's unsaved changes are asked about first.
    bool FormCloseQuery();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    QStringList args_;
    bool startingWithFile_ = false;
};

} // namespace vurodor
