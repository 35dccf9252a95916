// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/TVURodorF.h"

#include "config/ExpertMode.h"
#include "core/LanguageFile.h"
#include "core/LogReader.h"
#include "text/Texte.h"
#include "ui/app/LauncherLogic.h"
#include "ui/app/StartPictureFile.h"
#include "ui/common/DialogSeam.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/FileDrop.h"
#include "ui/common/ProgramVersion.h"
#include "ui/common/ToolWindows.h"
#include "ui/viewer/TQUENForm.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

namespace vurodor
{

namespace
{

// The start picture, stretched to the control's size without keeping its aspect ratio.
class PictureBox : public QWidget
{
public:
    PictureBox(const QImage& picture, QWidget* parent) : QWidget(parent), picture_(picture) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // drawImage into rect() stretches the whole image to the widget, which is why the zone
        // test scales clicks back on each axis separately.
        p.drawImage(rect(), picture_);
    }

private:
    // This is a reference, not a copy. In the launcher it names the Picture member, so a new image
    // assigned there is what gets drawn.
    const QImage& picture_;
};

std::vector<std::string> StdArgs(const QStringList& args)
{
    std::vector<std::string> out;
    for (const QString& a : args)
        out.push_back(a.toStdString());
    return out;
}

} // namespace

TVURodorF::TVURodorF(const QStringList& args, QWidget* parent) : QWidget(parent), args_(args)
{
    setObjectName(QStringLiteral("VURodorF"));
    setWindowTitle(QStringLiteral("VURodor"));
    Picture = LoadStartPicture();

    Image1 = new PictureBox(Picture, this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // Releases on the picture, and on the version label below, reach eventFilter, which turns them
    // into zone clicks and the expert-mode click.
    Image1->installEventFilter(this);
    Image1->setCursor(Qt::PointingHandCursor);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFocusPolicy(Qt::StrongFocus);
    VersionsLabel = new QLabel(Panel1);
    VersionsLabel->setObjectName(QStringLiteral("VersionsLabel"));
    VersionsLabel->installEventFilter(this);
    SprachCombo = new QComboBox(Panel1);
    SprachCombo->setObjectName(QStringLiteral("SprachCombo"));
    // The item's index is the language.
    for (int language = German; language <= Spanish; ++language)
        SprachCombo->addItem(QString::fromStdString(LanguageCode(language)));
    SprachCombo->setCurrentIndex(0);
    SprachCombo->setVisible(false);
    // activated fires only on a user's choice, unlike currentIndexChanged, so the setCurrentIndex
    // call above writes no language file.
    connect(SprachCombo, &QComboBox::activated, this, &TVURodorF::SprachComboChange);
    BitBtn1 = new QPushButton(QStringLiteral("&Schließen"), Panel1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);

    auto* panel = new QHBoxLayout(Panel1);
    panel->setContentsMargins(4, 2, 4, 2);
    panel->addWidget(VersionsLabel, 0, Qt::AlignVCenter);
    panel->addStretch(1);
    panel->addWidget(SprachCombo);
    panel->addWidget(BitBtn1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Image1, 1);
    layout->addWidget(Panel1);
    resize(549, 367);
    Panel1->setFocus();
    setAcceptDrops(true);

    // FormCreate runs last because it writes VersionsLabel and may open a tool at once, whose
    // dialogs take the finished launcher as parent.
    FormCreate();
}

TVURodorF::~TVURodorF()
{
    // The viewer is made without a parent in OpenRecording, so it is not among the launcher's
    // children and is deleted here.
    delete SeeForm;
    delete SetForm;
}

void TVURodorF::FormCreate()
{
    SeeForm = nullptr;
    SetForm = nullptr;
    StartMode = 0;
    VersionsLabel->setText(QStringLiteral("Version: ") + QString::number(ProgramVersion));
    const std::vector<std::string> args = StdArgs(args_);
    // Both switches may be given. Each opens its tool, and StartMode keeps the later value, 2, so
    // FormShow raises the configuration window.
    if (HasOption(args, 'e', "see"))
    {
        // "-e FILE": the file is already chosen, as the viewer's open command takes it.
        startingWithFile_ = true;
        startx(1);
        startingWithFile_ = false;
        setWindowState(Qt::WindowMinimized);
        StartMode = 1;
    }
    if (HasOption(args, 't', "set"))
    {
        startx(0);
        setWindowState(Qt::WindowMinimized);
        StartMode = 2;
    }
}

void TVURodorF::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TVURodorF::FormShow()
{
    // When the tool StartMode names was never made, as after a -e that chose nothing or a
    // multi-point file, nothing is raised.
    QWidget* focus = StartMode == 1   ? static_cast<QWidget*>(SeeForm)
                     : StartMode == 2 ? SetForm
                                      : nullptr;
    if (focus)
    {
        focus->raise();
        focus->activateWindow();
    }
}

bool TVURodorF::inImageRect(int X, int Y, const PictureZone& zone) const
{
    return vurodor::inImageRect(X, Y, zone, Image1->width(), Image1->height());
}

bool TVURodorF::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease)
    {
        const auto* e = static_cast<QMouseEvent*>(event);
        const QPoint pos = e->position().toPoint();
        Image1MouseUp(e->button(), pos.x(), pos.y());
        return true;
    }
    if (watched == VersionsLabel && event->type() == QEvent::MouseButtonRelease)
    {
        VersionsLabelClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TVURodorF::Image1MouseUp(Qt::MouseButton, int X, int Y)
{
    // Any button counts, and each zone is tested on its own, so a point lying in both starts the
    // viewer and then the configuration tool.
    if (inImageRect(X, Y, ViewerZone))
        startx(1);
    if (inImageRect(X, Y, ConfigZone))
        startx(0);
}

void TVURodorF::startx(int kind)
{
    if (kind == 1)
    {
        // A file named on the command line is offered first.
        QString dir;
        // The last argument naming an existing file wins. With none, dir stays empty and the
        // dialog opens at its own default place.
        for (const QString& arg : args_)
            if (QFileInfo(arg).isFile())
                dir = arg;
        // The dialog allows a single selection, so the list holds at most one name; an empty list
        // means the user cancelled and nothing opens.
        const QStringList names =
            startingWithFile_ && !dir.isEmpty()
                ? QStringList{dir}
                : Dialogs().openFileNames(this, QString(), dir, QStringLiteral("Logdateien (*)"),
                                          false);
        if (names.isEmpty())
            return;
        const QString chosen = names.last();
        if (!QFileInfo(chosen).isFile())
            return;
        if (IsMultiPointPath(chosen.toStdString()))
        {
            // Without a registered multi-point window such a file is not opened at all; it never
            // falls through to the viewer.
            if (ToolWindows().MultiPointWindow)
                ToolWindows().MultiPointWindow(chosen);
            return;
        }
        // Into the one viewer, which asks about its unsaved changes first.
        OpenRecording(chosen);
        return;
    }
    if (kind == 0)
    {
        // The configuration window is created once and shown again on each later call. Without the
        // registered callbacks nothing happens, and kinds other than 0 and 1 do nothing.
        if (!SetForm && ToolWindows().CreateConfigWindow)
            SetForm = ToolWindows().CreateConfigWindow();
        if (SetForm && ToolWindows().ShowConfigWindow)
            ToolWindows().ShowConfigWindow(SetForm);
    }
}

void TVURodorF::OpenRecording(const QString& path)
{
    if (!SeeForm)
        SeeForm = new TQUENForm();
    SeeForm->show();
    SeeForm->raise();
    SeeForm->OpenChosenFile(path);
}

void TVURodorF::dragEnterEvent(QDragEnterEvent* event) { AcceptFileDrag(event); }

void TVURodorF::dropEvent(QDropEvent* event)
{
    // Drops take the same path as the viewer zone: multi-point files go to windows of their own,
    // and the last other file goes into this launcher's viewer.
    OpenDroppedFiles(event, this, [this](const QString& path) { OpenRecording(path); });
}

void TVURodorF::VersionsLabelClick() { SetExpertMode(true); }

void TVURodorF::SprachComboChange(int index)
{
    // The combo index is taken as the language number; an index LanguageCode does not know gives
    // an empty code and changes nothing.
    const std::string code = LanguageCode(index);
    if (code.empty())
        return;
    // The language is switched first, so it holds for this session even when the file below cannot
    // be written and its error is shown.
    SetSprache(index);
    try
    {
        WriteLanguageFile(LanguageFilePath(QCoreApplication::applicationFilePath().toStdString()),
                          code);
    }
    catch (const std::exception& e)
    {
        ReportError(this, QString::fromUtf8(e.what()));
    }
}

bool TVURodorF::FormCloseQuery() { return !SeeForm || SeeForm->FormCloseQuery(); }

void TVURodorF::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery())
    {
        event->ignore();
        return;
    }
    event->accept();
    // Closing the launcher ends the program, whatever other windows are open.
    QCoreApplication::quit();
}

} // namespace vurodor
