// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/report/ReportContent.h"

#include "render/graph/CommentLabel.h"
#include "render/graph/GraphInput.h"

#include <algorithm>
#include <filesystem>

namespace vurodor
{

// The label's lines are used when CommentLabelOf shows the comment; otherwise the whole text
// becomes one line. Trailing lines of spaces alone are dropped, so {"a", "  "} becomes {"a"}.
std::vector<std::string> ReportCommentLines(const std::string& text)
{
    if (text.empty())
        return {};
    const CommentLabel label = CommentLabelOf(text);
    std::vector<std::string> lines = label.Shown ? label.Lines : std::vector<std::string>{text};
    // Blank lines at the end of a typed comment carry nothing.
    while (!lines.empty() && lines.back().find_first_not_of(' ') == std::string::npos)
        lines.pop_back();
    return lines;
}

ReportContent BuildReportContent(const TAufzeichnung& rec,
                                 const std::array<bool, kMaxChannels>& visible)
{
    ReportContent c;
    c.TitleLines = rec.TitleLines();
    c.FileName = rec.FileName;
    c.From = rec.ViewFrom;
    c.To = rec.ViewTo;
    c.PeakValues = rec.PeakValues;
    c.Channels = VisibleChannels(rec, visible);

    // The range is checked before Times is indexed. Title, file name, range and channels are
    // filled even when it fails.
    const bool inRange =
        rec.ViewFrom >= 0 && rec.ViewFrom <= rec.ViewTo && rec.ViewTo < rec.SampleCount();
    if (!inRange)
        return c;
    c.FirstTime = rec.Times[static_cast<size_t>(rec.ViewFrom)];
    c.LastTime = rec.Times[static_cast<size_t>(rec.ViewTo)];

    // Comments outside the range, and comments with no lines left, are skipped.
    for (const TKommentar& k : rec.Comments)
    {
        if (k.SampleIndex < rec.ViewFrom || k.SampleIndex > rec.ViewTo)
            continue;
        std::vector<std::string> lines = ReportCommentLines(k.Text);
        if (lines.empty())
            continue;
        c.Comments.push_back(
            {k.SampleIndex, rec.Times[static_cast<size_t>(k.SampleIndex)], std::move(lines)});
    }
    // A stable sort keeps the model's order among comments at the same sample.
    std::stable_sort(c.Comments.begin(), c.Comments.end(),
                     [](const ReportCommentRow& a, const ReportCommentRow& b)
                     { return a.SampleIndex < b.SampleIndex; });

    // Null entries are skipped. Both ends are inclusive, so an audio comment that only touches the
    // range at one end is still listed.
    for (const auto& a : rec.AudioComments)
        if (a && c.FirstTime <= a->EndTime && c.LastTime >= a->StartTime)
            c.Audio.push_back({a->StartTime, a->EndTime,
                               std::filesystem::path(a->WaveFileName).filename().string()});
    return c;
}

} // namespace vurodor
