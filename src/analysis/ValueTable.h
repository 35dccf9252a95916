// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/TAufzeichnung.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace vurodor
{

// A table of the values at the events of the viewed span: one row per text comment or audio
// comment, one value per shown channel, each taken over a range of samples at a delay from the
// event. Besides the numbers it keeps the delimited text that the user copies into a report.
//
// Locale lookups stay with the caller: the date-time text of a row comes from a function, the
// column and decimal separators are settings.
class ValueTable
{
public:
    // What each value is made of (the order of the window's choice).
    enum WertArt
    {
        CurrentValue = 0, // the sample at the start of the range
        Maximum = 1,      // the sample of largest magnitude, sign kept
        Average = 2,
        Minimum = 3 // the sample of smallest magnitude, sign kept
    };

    // Which events give rows (the order of the window's choice).
    enum Zeitpunkt
    {
        NoEvents = -1,
        Comments = 0,
        AudioStart = 1,
        AudioMiddle = 2,
        AudioEnd = 3
    };

    struct Settings
    {
        int Value = Maximum;
        int Events = Comments;
        double Offset = -3.0; // seconds from the event to the start of the range
        double Dauer = 2.9;   // seconds the range lasts; ignored for the current value
        char ColumnSeparator = '\t';
        char DecimalSeparator = '.';
    };

    struct Row
    {
        int32_t RangeFirst = 0;
        int32_t RangeLast = 0;
        std::string RowLabel; // the text of the last column: the event's comment on one line
    };

    // The date-time text of a time stamp, as the user's locale writes it.
    using DateTimeTextFn = std::function<std::string(double)>;

    std::vector<Row> Rows;
    // One array per shown channel (ascending channel index), one value per row.
    std::vector<std::vector<double>> RowValues;
    // The channels the columns show, by index.
    std::vector<int> ShownChannels;
    // The header line and one line per row, each already joined.
    std::vector<std::string> Lines;

    // Builds everything above from the recording's view, the visibility flags (indexed by
    // channel, a missing entry counts as hidden) and the settings. A view that does not lie
    // within the recording has no events.
    void ComputeTable(const TAufzeichnung& rec, std::span<const bool> channelVisible,
                      const Settings& settings, const DateTimeTextFn& dateTimeText);

    // Appends the row of an event at date-time t: the samples nearest to t + delay and to t +
    // (delay + duration), counted in whole milliseconds, cut to the view. Only valid during
    // ComputeTable, which sets the context.
    void AddRow(const std::string& label, double t);

    // The lines, each followed by a line break: what the window shows and the user copies.
    std::string Text() const;

    // "Werte" in the user's language, preceded by the row count when there is more than one row.
    std::string GroupCaption() const;

    // Whether the rows can become the points of a multi-point measurement (4, 6 or 9 of them).
    bool HandOverPossible() const;

    // How many comments and audio comments lie in the view; the window starts with the audio
    // comments when there are more of them.
    static int CommentsInView(const TAufzeichnung& rec);
    static int AudioCommentsInView(const TAufzeichnung& rec);

    // The text of a value: the smaller the value the more decimals (5 below 0.1, negative
    // values included, 4 below 1, 3 below 10, 2 below 100, else 1), with s as decimal separator;
    // a value that rounds to zero without a sign.
    static std::string FormatTableValue(char s, double x);

    // The fields joined by sep; a field holding a blank or control character, a double quote or
    // sep is enclosed in double quotes with its double quotes doubled.
    static std::string JoinLine(const std::vector<std::string>& fields, char sep);

private:
    double ValueOf(const TKanal& k, const Row& row, int value) const;

    const TAufzeichnung* Rec = nullptr;
    int64_t OffsetMs = 0;    // from the event to the range's start
    int64_t EndOffsetMs = 0; // from the event to the range's end
};

} // namespace vurodor
