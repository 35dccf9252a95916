// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/ValueTable.h"

#include "core/CommentText.h"
#include "core/DateTime.h"
#include "core/Formats.h"
#include "core/TimeIndex.h"
#include "text/Texte.h"

#include <cmath>
#include <filesystem>

namespace vurodor
{

namespace
{

constexpr int kTextValues = 162;

// The view as indices into the time axis, or false when it does not lie within it (no file yet,
// or an emptied recording).
bool ViewInRecording(const TAufzeichnung& rec)
{
    return rec.ViewFrom >= 0 && rec.ViewFrom <= rec.ViewTo && rec.ViewTo < rec.SampleCount();
}

bool AudioInView(const TAufzeichnung& rec, const TWaveFile& a)
{
    return a.EndTime >= rec.Times[static_cast<size_t>(rec.ViewFrom)] &&
           a.StartTime <= rec.Times[static_cast<size_t>(rec.ViewTo)];
}

bool CommentInView(const TAufzeichnung& rec, const TKommentar& c)
{
    return rec.ViewFrom <= c.SampleIndex && c.SampleIndex <= rec.ViewTo;
}

} // namespace

void ValueTable::ComputeTable(const TAufzeichnung& rec, std::span<const bool> channelVisible,
                              const Settings& settings, const DateTimeTextFn& dateTimeText)
{
    Rows.clear();
    RowValues.clear();
    ShownChannels.clear();
    Lines.clear();
    if (settings.Events < Comments || settings.Events > AudioEnd)
        return;

    Rec = &rec;
    OffsetMs = static_cast<int64_t>(std::nearbyint(settings.Offset * 1000));
    EndOffsetMs = static_cast<int64_t>(std::nearbyint(
        (settings.Offset + (settings.Value != CurrentValue ? settings.Dauer : 0)) * 1000));
    if (ViewInRecording(rec))
    {
        if (settings.Events == Comments)
        {
            // The comment as its label in the graph reads, on one line: the table goes into
            // spreadsheets, where the stored form ("c" and hexadecimal digits) means nothing. A
            // deleted comment gives an empty label.
            for (const TKommentar& c : rec.Comments)
                if (CommentInView(rec, c))
                    AddRow(CommentOneLine(c.Text), rec.Times[static_cast<size_t>(c.SampleIndex)]);
        }
        else
        {
            for (const auto& a : rec.AudioComments)
            {
                if (!AudioInView(rec, *a))
                    continue;
                const double t = settings.Events == AudioStart    ? a->StartTime
                                 : settings.Events == AudioMiddle ? (a->StartTime + a->EndTime) / 2
                                                                  : a->EndTime;
                AddRow(std::filesystem::path(a->WaveFileName).filename().string(), t);
            }
        }
    }
    Rec = nullptr;

    for (int i = 0; i < rec.ChannelCount(); ++i)
        if (static_cast<size_t>(i) < channelVisible.size() &&
            channelVisible[static_cast<size_t>(i)])
            ShownChannels.push_back(i);

    std::vector<std::string> header{"Datum Uhrzeit"};
    for (int i : ShownChannels)
        header.push_back(rec.Channel(i).DisplayName());
    Lines.push_back(JoinLine(header, settings.ColumnSeparator));

    for (int i : ShownChannels)
    {
        std::vector<double> values;
        values.reserve(Rows.size());
        for (const Row& row : Rows)
            values.push_back(ValueOf(rec.Channel(i), row, settings.Value));
        RowValues.push_back(std::move(values));
    }

    for (size_t r = 0; r < Rows.size(); ++r)
    {
        // The time written is that of the range's first sample, not the event's own.
        std::vector<std::string> fields{
            dateTimeText(rec.Times[static_cast<size_t>(Rows[r].RangeFirst)])};
        for (const std::vector<double>& values : RowValues)
            fields.push_back(FormatTableValue(settings.DecimalSeparator, values[r]));
        fields.push_back(Rows[r].RowLabel);
        Lines.push_back(JoinLine(fields, settings.ColumnSeparator));
    }
}

void ValueTable::AddRow(const std::string& label, double t)
{
    const TAufzeichnung& rec = *Rec;
    const int32_t last = rec.SampleCount() - 1;
    // The search stays inside the view, so a range reaching beyond it is cut to its edge. The
    // moments are whole milliseconds, as the stamps are, so that one half a sample away is an
    // exact tie and goes to the earlier sample, as every tie of the search does.
    const auto index = [&](int64_t ms)
    {
        const int32_t i = IndexOfTimeMs(rec.Times, rec.ViewFrom, rec.ViewTo, ms);
        return i < 0 ? 0 : i > last ? last : i;
    };
    const auto eventMs = static_cast<int64_t>(std::nearbyint(t * kMsPerDay));
    Row row;
    row.RangeFirst = index(eventMs + OffsetMs);
    row.RangeLast = index(eventMs + EndOffsetMs);
    // Times that run backwards (a clock set during the recording) can turn the range round;
    // then the value is the one at its start.
    if (row.RangeLast < row.RangeFirst)
        row.RangeLast = row.RangeFirst;
    row.RowLabel = label;
    Rows.push_back(std::move(row));
}

double ValueTable::ValueOf(const TKanal& k, const Row& row, int value) const
{
    const int32_t f = row.RangeFirst;
    const int32_t e = row.RangeLast;
    const auto x = [&](int32_t i)
    { return static_cast<double>(k.Samples[static_cast<size_t>(i)]); };
    if (value == CurrentValue || f == e)
        return x(f);
    if (value == Maximum)
    {
        // On equal magnitudes the later sample wins.
        double v = 0;
        for (int32_t i = f; i <= e; ++i)
            if (!(std::fabs(v) > std::fabs(x(i))))
                v = x(i);
        return v;
    }
    if (value == Minimum)
    {
        double v = x(f);
        for (int32_t i = f; i <= e; ++i)
            if (std::fabs(v) >= std::fabs(x(i)))
                v = x(i);
        return v;
    }
    double sum = 0;
    for (int32_t i = f; i <= e; ++i)
        sum += x(i);
    return sum / (e - f + 1);
}

std::string ValueTable::Text() const
{
    std::string text;
    for (const std::string& line : Lines)
        text += line + '\n';
    return text;
}

std::string ValueTable::GroupCaption() const
{
    if (Rows.size() > 1)
        return std::to_string(Rows.size()) + " " + Txt(kTextValues);
    return Txt(kTextValues);
}

bool ValueTable::HandOverPossible() const
{
    return Rows.size() == 4 || Rows.size() == 6 || Rows.size() == 9;
}

int ValueTable::CommentsInView(const TAufzeichnung& rec)
{
    int n = 0;
    for (const TKommentar& c : rec.Comments)
        n += CommentInView(rec, c) ? 1 : 0;
    return n;
}

int ValueTable::AudioCommentsInView(const TAufzeichnung& rec)
{
    if (!ViewInRecording(rec))
        return 0;
    int n = 0;
    for (const auto& a : rec.AudioComments)
        n += AudioInView(rec, *a) ? 1 : 0;
    return n;
}

std::string ValueTable::FormatTableValue(char s, double x)
{
    const int d = x < 0.1 ? 5 : x < 1 ? 4 : x < 10 ? 3 : x < 100 ? 2 : 1;
    std::string text = FormatFixed(x, d, s);
    // A value that rounds to zero has no sign: "-0.00000" would read as a negative number.
    if (!text.empty() && text[0] == '-' &&
        text.find_first_not_of(std::string("0") + s, 1) == std::string::npos)
        text.erase(0, 1);
    return text;
}

std::string ValueTable::JoinLine(const std::vector<std::string>& fields, char sep)
{
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i)
    {
        if (i > 0)
            line += sep;
        const std::string& f = fields[i];
        bool quote = false;
        for (const char c : f)
            quote = quote || static_cast<unsigned char>(c) <= 32 || c == '"' || c == sep;
        if (!quote)
        {
            line += f;
            continue;
        }
        line += '"';
        for (const char c : f)
        {
            line += c;
            if (c == '"')
                line += '"';
        }
        line += '"';
    }
    return line;
}

} // namespace vurodor
