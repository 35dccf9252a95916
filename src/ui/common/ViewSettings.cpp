// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/ViewSettings.h"

#include <QSettings>

namespace vurodor
{

namespace
{

// A file of its own, so that it cannot be taken for the presets file VURodor.ini.
QSettings Store()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("VURodor"),
                     QStringLiteral("view"));
}

} // namespace

bool LoadViewChoice(const QString& key, bool byDefault)
{
    return Store().value(key, byDefault).toBool();
}

void SaveViewChoice(const QString& key, bool on)
{
    QSettings store = Store();
    store.setValue(key, on);
    store.sync();
}

} // namespace vurodor
