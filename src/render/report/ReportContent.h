// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/TAufzeichnung.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vurodor
{

// What a measurement report tells about a recording, picked from the model: which channels get a
// statistics block and which comments and audio comments fall into the viewed range.
struct ReportCommentRow
{
    int32_t SampleIndex = 0;
    double Time = 0;
    std::vector<std::string> Lines; // the comment as the viewer's dialog shows it, line by line
};

struct ReportAudioRow
{
    double Start = 0;
    double End = 0;
    std::string File; // the WAVE file's name without its folder
};

struct ReportContent
{
    std::vector<std::string> TitleLines;
    std::string FileName;
    int32_t From = 0;
    int32_t To = 0;
    double FirstTime = 0;
    double LastTime = 0;
    bool PeakValues = false;
    std::vector<int> Channels; // indices of the visible channels, in index order
    std::vector<ReportCommentRow> Comments;
    std::vector<ReportAudioRow> Audio;
};

// The lines of a comment text: "C" and "c" comments as the graph labels them, a text of the logger
// itself as it stands (one line). Deleted (empty) comments and "c" comments without text have
// none.
std::vector<std::string> ReportCommentLines(const std::string& text);

// The report's content for the viewed range of rec: the channels marked visible, the comments
// whose sample lies in the range (by sample), the audio comments whose span meets it (in their
// order). An empty or out-of-range view gives no comments and no audio comments.
ReportContent BuildReportContent(const TAufzeichnung& rec,
                                 const std::array<bool, kMaxChannels>& visible);

} // namespace vurodor
