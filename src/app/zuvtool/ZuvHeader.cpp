// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/zuvtool/ZuvHeader.h"

#include "app/zuvtool/Commands.h"
#include "render/report/ReportTexts.h"
#include "text/Texte.h"

#include <QFileInfo>
#include <cstdio>

using namespace vurodor;

int ReadHeaderChoice(const char* command, const HeaderChoice& choice,
                     const std::string& firstRecording, ReportHeader& header)
{
    // Every failure goes through this helper, so each prints "zuvtool <command>: why" and returns
    // kExitFailed.
    auto fail = [command](const QString& why)
    {
        std::fprintf(stderr, "zuvtool %s: %s\n", command, why.toStdString().c_str());
        return kExitFailed;
    };
    QString why;
    if (!choice.HeaderFile.empty())
    {
        if (!ReadReportHeader(QString::fromStdString(choice.HeaderFile), header, &why))
            return fail(why);
        ReportLogo logo;
        // The logo is loaded only to check that it can be read, and is then dropped; a header
        // naming no logo skips the check.
        if (!header.Logo.isEmpty() && !logo.Load(header.Logo, &why))
            return fail(QString::fromStdString(Txt(kTextLogoUnreadable))
                            .replace(QLatin1String("%0"), why));
    }
    // With --no-job only the header is read, and whatever job it gave stays.
    if (choice.NoJob)
        return kExitDone;
    QString job = QString::fromStdString(choice.JobFile);
    if (job.isEmpty())
    {
        // The job kept beside the recordings, where there is one.
        job = JobFileOf(QString::fromStdString(firstRecording));
        // A missing job file beside the recording is no error; the header's job is kept.
        if (!QFileInfo::exists(job))
            return kExitDone;
    }
    // The job is read after the header, so it replaces any job the header gave.
    if (!ReadReportJob(job, header, &why))
        return fail(why);
    return kExitDone;
}
