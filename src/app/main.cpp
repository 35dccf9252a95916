// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program: the launcher with the viewer, the configuration tool and the multi-point
// evaluation.
#include "config/ExpertMode.h"
#include "config/PresetsStore.h"
#include "core/Formats.h"
#include "render/StartPicture.h"
#include "text/Texte.h"
#include "ui/app/CommandLineInfo.h"
#include "ui/app/LauncherLogic.h"
#include "ui/app/StartPictureFile.h"
#include "ui/app/TVURodorF.h"
#include "ui/common/QtTranslations.h"
#include "ui/common/WindowRules.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QPixmap>
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    using namespace vurodor;

    // The language comes first: every window fetches its texts when it is created.
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    // --help and --version answer on the terminal, without a display.
    if (const InfoRequest info = InfoRequestOf(args); info != InfoRequest::None)
    {
        std::fputs(InfoText(info).c_str(), stdout);
        return 0;
    }
    SetSprache(ChooseLanguage(LocaleText(QLocale::system()), args));

    QApplication app(argc, argv);
    // Qt sets the C library's locale from the environment; files are written with ".", so printf
    // and strtod must keep it (QLocale reads the user's settings on its own).
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("VURodor"));
    InstallQtTranslations(Sprache());
    // Before the first window: every window and dialog follows them.
    InstallWindowRules();

    LoadDurationTexts();
    LoadPresets();
    SetExpertMode(false);

    // The icon is the start picture's upper button.
    const QImage picture = LoadStartPicture();
    if (!picture.isNull())
        QApplication::setWindowIcon(QIcon(QPixmap::fromImage(
            picture.copy(ViewerZone.Left, ViewerZone.Top, ViewerZone.Right - ViewerZone.Left + 1,
                         ViewerZone.Bottom - ViewerZone.Top + 1))));

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    TVURodorF launcher(arguments);
    if (launcher.windowState() & Qt::WindowMinimized)
        launcher.showMinimized();
    else
        launcher.show();
    return app.exec();
}
