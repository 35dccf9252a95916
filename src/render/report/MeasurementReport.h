#pragma once

#include "render/graph/GraphInput.h"

#include <QFont>
#include <QString>
#include <functional>

namespace vurodor
{

// What a measurement report is made of besides the recording: the graph as the viewer shows it
// (the recording, visible and selected channels, edge strip, background, scale), the font the
// texts start from, and the locale's date-time text of a time stamp.
struct ReportOptions
{
    GraphInput Graph;
    QFont Font;
    std::function<QString(double)> DateTimeText;
    // The width of the graph whose statistics the report shows: the viewer passes its own, so that
    // the report repeats the figures of the screen.
    int StatsColumns = 1182;
};

// The measurement report of the viewed range as an A4 portrait PDF: title, file and time range,
// the graph of the visible channels painted by the viewer's own code, one block per visible
// channel with its statistics panel, histogram, edge criterion and threshold, and the comments and
// audio comments in view, on as many pages as they need. The statistics of the range are brought
// up to date first. The file is replaced only once it has been written whole; false and the
// reason in error when it cannot be. pageCount receives the number of pages.
bool WriteMeasurementReport(const QString& path, const ReportOptions& options,
                            QString* error = nullptr, int* pageCount = nullptr);

} // namespace vurodor
