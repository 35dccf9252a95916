// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/TAboutForm.h"

#include "core/LanguageFile.h"
#include "text/Texte.h"
#include "ui/common/DialogSeam.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/ProgramVersion.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <exception>

namespace vurodor
{

QStringList VersionHistory()
{
    // The entries are kept newest first. The first number, 174, is the same as ProgramVersion.
    return {
        QStringLiteral("174 Big Sur Update. Fix issue with 9PM files."),
        QStringLiteral("173 Catalina Update. TQ18A plus TQV18C (opt.). Fix decimal places in mG"),
        QStringLiteral("172 Grenzwerte Magnetostatik geaendert"),
        QStringLiteral("171 Grenzwerte Magnetostatik geaendert"),
        QStringLiteral("170 Umrechnung Intensitaet in Feldstaerke; Zeitsetzen ueber Kommentar"),
        QStringLiteral("169 Umgang mit negativen GPS-Koordinaten geaendert"),
        QStringLiteral("168 Timer eingeschaltet, Werte in Hints abgeschaltet"),
        QStringLiteral("167 MacOSX Problem geloest"),
        QStringLiteral("166 Besserer Umgang mit kaputten Tondateien"),
        QStringLiteral("165 einheitenumrechnung nT mG"),
        QStringLiteral("164 Fehler bei Werteskala beseitigt; Breite von HIstogrammen an "
                       "Einstellung angeglichen"),
        QStringLiteral("163 Splitter eingefuegt"),
    };
}

TAboutForm::TAboutForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("ZUV Soft"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The path of the running executable; Panel3Click searches it, and a caller can overwrite it
    // after construction.
    ProgramPath = QCoreApplication::applicationFilePath().toStdString();

    Panel3 = new QLabel(QStringLiteral("VURodor"), this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setAlignment(Qt::AlignCenter);
    Panel3->setFixedHeight(150);
    QFont big(QStringLiteral("Sans"));
    big.setPixelSize(59);
    Panel3->setFont(big);
    // QLabel has no click signal, so the dialog filters the label's events and handles a release
    // in eventFilter.
    Panel3->installEventFilter(this);

    auto* panel1 = new QFrame(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    L_Version = new QLabel(panel1);
    L_Version->setObjectName(QStringLiteral("L_Version"));
    L_Version->setAlignment(Qt::AlignCenter);
    ListBox1 = new QListWidget(panel1);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    auto* inner = new QVBoxLayout(panel1);
    inner->setContentsMargins(4, 4, 4, 4);
    inner->addWidget(L_Version);
    inner->addWidget(ListBox1, 1);

    BitBtn1 = new QPushButton(QStringLiteral("&Ok"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    // OK only accepts; the dialog has no other result to report.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    auto* panel2 = new QHBoxLayout;
    panel2->addStretch(1);
    panel2->addWidget(BitBtn1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(Panel3);
    layout->addWidget(panel1, 1);
    layout->addLayout(panel2);

    // The texts are filled before sizing. Centring uses rect() after the resize, so the fixed 500
    // by 333 size is the one that gets centred.
    FormShow();
    resize(500, 333);
    // With no primary screen the dialog stays where Qt places it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TAboutForm::FormShow()
{
    // The version number, then the build date and time, separated by spaces. The two-argument arg
    // fills %2 and %3 in one call.
    L_Version->setText(QStringLiteral("Version: %1 %2 %3")
                           .arg(ProgramVersion)
                           .arg(QLatin1String(kBuildDate), QLatin1String(kBuildTime)));
    // Clearing first keeps a repeated FormShow from listing the history twice.
    ListBox1->clear();
    ListBox1->addItems(VersionHistory());
}

bool TAboutForm::eventFilter(QObject* watched, QEvent* event)
{
    // Only a mouse release on the title label is consumed; returning true keeps the label from
    // handling it. Every other event goes on to QDialog.
    if (watched == Panel3 && event->type() == QEvent::MouseButtonRelease)
    {
        Panel3Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TAboutForm::Panel3Click()
{
    const std::string bundle = "MacOS/VURodor";
    // Finds the bundle's executable part in the path. For ".../VURodor.app/Contents/MacOS/VURodor"
    // the message shows ".../VURodor.app/Contents/".
    const size_t at = ProgramPath.find(bundle);
    // When the path does not contain the bundle part, the message text is empty.
    const std::string before = at == std::string::npos ? std::string() : ProgramPath.substr(0, at);
    // The message comes before the file is written, so it appears even if writing then fails.
    Dialogs().message(this, windowTitle(), Q(before));
    try
    {
        // A failure to write is shown to the user and does not leave this method.
        WriteLanguageFile(LanguageFilePath(ProgramPath), "de");
    }
    catch (const std::exception& e)
    {
        ReportError(this, QString::fromUtf8(e.what()));
    }
}

void ShowAbout()
{
    // The form has no owner and lives on the stack, so it is destroyed when ShowAbout returns
    // after the dialog closes.
    TAboutForm form;
    Dialogs().run(form);
}

} // namespace vurodor
