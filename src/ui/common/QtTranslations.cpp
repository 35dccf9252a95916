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

const char* CodeOf(int language)
{
    switch (language)
    {
    case German:
        return "de";
    case French:
        return "fr";
    case Spanish:
        return "es";
    default:
        return nullptr;
    }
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
    const char* code = CodeOf(language);
    if (code == nullptr)
        return false;
    auto* translator = new QTranslator(app);
    if (!translator->load(QStringLiteral("qtbase_") + QLatin1String(code),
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
