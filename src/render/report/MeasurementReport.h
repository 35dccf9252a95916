// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/graph/GraphInput.h"
#include "render/report/ReportHeader.h"

#include <QDate>
#include <QFont>
#include <QString>
#include <vector>

namespace vurodor
{

// What a measurement report is made of besides the recording: the graph as the viewer shows it
// (the recording, visible and selected channels, edge strip, background, scale, the locale of its
// numbers) and the font the texts start from. The dates and times of the report are written in
// one form whoever makes it (ReportDateLocale of the graph's locale).
struct ReportOptions
{
    GraphInput Graph;
    QFont Font;
    // The width of the graph whose statistics the report shows: the viewer passes its own, so that
    // the report repeats the figures of the screen.
    int StatsColumns = 1182;
};

// A report of one recording or of several, with or without a letterhead.
struct ReportDocument
{
    std::vector<ReportOptions> Recordings;
    // At the top of the first page: the letterhead and the job; an empty header leaves the page as
    // it is without one.
    ReportHeader Header;
    // A cover page first: the recordings with their titles, times and the highest guidance band
    // each channel reached, as a table of contents with page numbers; and a PDF bookmark for the
    // cover and for each recording.
    bool Cover = false;
    // The date the report states as its own; today when not given.
    QDate Date;
};

// The measurement report of the viewed range of each recording as an A4 portrait PDF: title, file,
// time range, sample interval and report date, one sentence per channel with guidance levels that
// says how long it stayed at or above which level, its mean and its maximum, the graph of the
// visible channels in one strip per unit, one block per visible channel with its figures, its
// histogram with axes and the shares of its guidance bands, and the comments and audio comments
// in view, on as many pages as they need; each recording starts on a page of its own, the pages
// are numbered through the whole document, and an appendix closes it with the technical details
// (the samples of each range, the edge criterion and threshold of each channel). The statistics
// of the ranges are brought up to date first. The file is replaced only once it has been written
// whole; false and the reason in error when it cannot be (a logo that cannot be read included).
// pageCount receives the number of pages.
bool WriteReport(const QString& path, const ReportDocument& document, QString* error = nullptr,
                 int* pageCount = nullptr);

// The report of one recording without a letterhead.
bool WriteMeasurementReport(const QString& path, const ReportOptions& options,
                            QString* error = nullptr, int* pageCount = nullptr);

} // namespace vurodor
