// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/viewer/ReportSettings.h"

#include <QSettings>

namespace vurodor
{

namespace
{

// A file of its own, so that it cannot be taken for the presets file VURodor.ini.
QSettings Store()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("VURodor"),
                     QStringLiteral("report"));
}

const struct
{
    const char* key;
    QString ReportHeader::*field;
} kFields[] = {
    {"Header/Company", &ReportHeader::Company},
    {"Header/Address", &ReportHeader::Address},
    {"Header/Logo", &ReportHeader::Logo},
    {"Header/Client", &ReportHeader::Client},
    {"Header/ClientAddress", &ReportHeader::ClientAddress},
    {"Header/Remark", &ReportHeader::Remark},
};

} // namespace

ReportHeader LoadReportSettings()
{
    const QSettings store = Store();
    ReportHeader header;
    for (const auto& f : kFields)
        header.*(f.field) = store.value(QLatin1String(f.key)).toString();
    return header;
}

void SaveReportSettings(const ReportHeader& header)
{
    QSettings store = Store();
    for (const auto& f : kFields)
        store.setValue(QLatin1String(f.key), header.*(f.field));
    store.sync();
}

} // namespace vurodor
