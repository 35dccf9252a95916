// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/QtTranslations.h"

#include "text/Texte.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QString>
#include <QTranslator>

namespace vurodor
{

namespace
{

// The application owns the translator; it goes with it.
QPointer<QTranslator>& Installed()
{
    static QPointer<QTranslator> translator;
    return translator;
}

} // namespace

bool InstallQtTranslations(int language)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr)
        return false;
    if (Installed())
    {
        QCoreApplication::removeTranslator(Installed());
        delete Installed();
    }
    // English is Qt's own language; it has no translation file.
    const std::string code = language == English ? std::string() : LanguageCode(language);
    if (code.empty())
        return false;
    auto* translator = new QTranslator(app);
    if (!translator->load(QStringLiteral("qtbase_") + QString::fromStdString(code),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    Installed() = translator;
    return true;
}

} // namespace vurodor
