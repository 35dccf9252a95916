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
};

// Where the client of the last job used to be kept, when the settings held the whole header.
const char* const kFormerJobKeys[] = {"Header/Client", "Header/ClientAddress", "Header/Remark"};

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
    // The job belongs to its recordings now; a client left here would only wait to be misread.
    for (const char* key : kFormerJobKeys)
        store.remove(QLatin1String(key));
    store.sync();
}

} // namespace vurodor
