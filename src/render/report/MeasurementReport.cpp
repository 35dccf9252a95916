// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/report/MeasurementReport.h"

#include "analysis/BandVerdict.h"
#include "analysis/compare/RangeFigures.h"
#include "core/Formats.h"
#include "core/OutputFile.h"
#include "core/Statistics.h"
#include "render/StatsPanel.h"
#include "render/graph/PaintGraph.h"
#include "render/graph/UnitStrips.h"
#include "render/periods/PeriodTexts.h"
#include "render/report/BandBar.h"
#include "render/report/PdfOutline.h"
#include "render/report/PeriodsBlock.h"
#include "render/report/ReportContent.h"
#include "render/report/ReportDates.h"
#include "render/report/ReportPageFrame.h"
#include "render/report/ReportSentences.h"
#include "render/report/ReportTexts.h"
#include "text/ClientReportTexts.h"
#include "text/Texte.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace vurodor
{

namespace
{

// Gaps, the histogram's plot height and the swatch size, in the page frame's units.
constexpr int kColumnGap = 16;
constexpr int kHistogramHeight = 64;
constexpr int kSectionGap = 14;
constexpr int kSwatch = 10;

// Rows of the text table that T reads. Several share their number with the periods' texts:
// kTextChannel, kTextSamples, kTextStart and kTextEnd.
constexpr int kTextFile = 0;
constexpr int kTextChannels = 48;
constexpr int kTextComment = 31;
constexpr int kTextEdgeCriterion = 58;
constexpr int kTextCriterionNames = 54; // 54..57, the dialog's names of criteria 0..3
constexpr int kTextDate = 105;
constexpr int kTextTime = 106;
constexpr int kTextPeakValue = 187;
constexpr int kTextReport = 318;
constexpr int kTextTimeRange = 319;
constexpr int kTextSamples = 320;
constexpr int kTextComments = 321;
constexpr int kTextAudioComments = 322;
constexpr int kTextStart = 323;
constexpr int kTextEnd = 324;
constexpr int kTextThreshold = 325;
constexpr int kTextNoComments = 327;
constexpr int kTextChannel = 26;

QString T(int id) { return QString::fromStdString(Txt(id)); }

QString Label(int id) { return T(id) + QLatin1Char(':'); }

// %0 and %1 of a text replaced.
QString Fill(int id, const QString& a, const QString& b = QString())
{
    return T(id).replace(QLatin1String("%0"), a).replace(QLatin1String("%1"), b);
}

// One recording of the report with what is picked from it.
struct ReportPart
{
    // Points into the caller's ReportDocument::Recordings, which must live as long as the parts
    // are used.
    const ReportOptions* Options = nullptr;
    ReportContent Content;
};

// How a recording is named in the table of contents and the bookmarks: its title, or the name of
// its file when it has none.
QString PartTitle(const ReportContent& c)
{
    QStringList title;
    for (const std::string& line : c.TitleLines)
        title << QString::fromStdString(line);
    // Several title lines are joined with an en dash into one line.
    return title.isEmpty() ? QFileInfo(QString::fromStdString(c.FileName)).fileName()
                           : title.join(QStringLiteral(" – "));
}

// The time range of a recording's view with its duration, "–" for an empty view.
QString RangeText(const ReportContent& c, const QLocale& dates, char sep)
{
    // From not below To means the range has fewer than two samples, and the range text is a dash.
    if (c.From >= c.To)
        return QStringLiteral("–");
    return ReportDateTimeText(c.FirstTime, dates) + QStringLiteral(" – ") +
           ReportDateTimeText(c.LastTime, dates) + QStringLiteral("  (") +
           DurationText(c.LastTime - c.FirstTime, sep) + ')';
}

// The mean time from one sample to the next over the range, in words.
QString SampleIntervalText(const ReportContent& c, char sep)
{
    if (c.From >= c.To)
        return QStringLiteral("–");
    // Times are in days, so this is the span in seconds over To − From gaps. For example, 0.5 day
    // over 43200 gaps gives 1 s.
    const double seconds = (c.LastTime - c.FirstTime) * 86400.0 / (c.To - c.From);
    // Milliseconds are what the meter's clock gives.
    return SpanInWords(std::nearbyint(seconds * 1000) / 1000, sep);
}

// A channel's name with its unit as the report heads it.
QString ChannelTitle(const TKanal& k)
{
    QString name = QString::fromStdString(k.DisplayName());
    if (!k.UnitText.empty())
        name += QStringLiteral("  [") + QString::fromStdString(k.UnitText) + ']';
    return name;
}

// A step of 1, 2 or 5 times a power of ten, at least span / parts.
double NiceStep(double span, int parts)
{
    // A span that is zero, negative, NaN or infinite gives a step of 1.
    const double raw = span / parts;
    if (!(raw > 0) || !std::isfinite(raw))
        return 1;
    // Takes the power of ten at or below raw, then the first of 1, 2, 5 and 10 times it that
    // reaches raw. A span of 37 over 3 parts gives raw 12.3, power 10 and step 20.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw)
            return m * power;
    return 10 * power;
}

// Just enough decimals to print the step: 5 gives 0, 0.1 gives 1, and 0.05 gives 2. The 1e-9 keeps
// rounding noise in log10 from turning 0.1 into 2.
int DecimalsOf(double step) { return step >= 1 ? 0 : int(std::ceil(-std::log10(step) - 1e-9)); }

// Lays the report out page by page. Run once without a painter to count the pages and find where
// each recording starts, then with one to paint them: both runs place everything at the same
// positions, and the second knows the page numbers that the first found.
class ReportPages : ReportPageFrame
{
public:
    // The frame's font is taken from the first recording's options, so parts must not be empty.
    // startPages is empty in the counting run and is padded with zeros to one entry per part.
    ReportPages(QPdfWriter& writer, QPainter* painter, const ReportDocument& document,
                const std::vector<ReportPart>& parts, const ReportLogo& logo, int totalPages,
                std::vector<int> startPages)
        : ReportPageFrame(writer, painter, parts.front().Options->Font, totalPages, 15),
          document_(document), parts_(parts), logo_(logo), starts_(std::move(startPages))
    {
        starts_.resize(parts.size(), 0);
        // An invalid date means today.
        date_ = document.Date.isValid() ? document.Date : QDate::currentDate();
        Select(0);
    }

    int Run()
    {
        // With a cover, the footer is the report's title from the letterhead on. Without a cover,
        // it stays the first file's name, which the constructor's Select set.
        if (!document_.Header.IsEmpty())
        {
            if (document_.Cover)
                footer_ = T(kTextReport);
            Letterhead(document_.Header, logo_, dates_);
        }
        if (document_.Cover)
        {
            footer_ = T(kTextReport);
            Cover();
        }
        for (size_t i = 0; i < parts_.size(); ++i)
        {
            // Every recording after the first starts on a new page, and so does the first one when
            // a cover came before it.
            if (i > 0 || document_.Cover)
                NewPage();
            Select(i);
            // Recorded in both runs. The painting run's constructor already holds the counted
            // pages, which CoverEntry reads before this loop writes the same values again.
            starts_[i] = page_;
            Header();
            Summary();
            Graph();
            Channels();
            Periods();
            Comments();
            Audio();
        }
        Appendix();
        Footer();
        return page_;
    }

    // The page on which each recording starts, counted from 1.
    const std::vector<int>& StartPages() const { return starts_; }

private:
    // The widest info label in bold, plus 12. The header and the appendix share it, so their
    // values line up.
    int InfoLabelWidth() const
    {
        int w = 0;
        for (const int id :
             {kTextFile, kTextTimeRange, kTextSampleInterval, kTextReportDate, kTextSamples})
            w = std::max(w, Width(bold_, Label(id)));
        return w + 12;
    }

    void Header()
    {
        const int hs = Height(body_);
        // Room for the muted report line and the first title line together.
        Need(hs + 2 + Height(title_));
        Text(body_, QRect(0, y_, width_, hs), Qt::AlignLeft, T(kTextReport), kReportMuted);
        y_ += hs + 2;

        QStringList title;
        for (const std::string& line : content_->TitleLines)
            title << QString::fromStdString(line);
        if (title.isEmpty())
            title << QFileInfo(QString::fromStdString(content_->FileName)).fileName();
        for (const QString& line : title)
            FlowText(title_, 0, width_, line);
        y_ += 6;

        const int lw = InfoLabelWidth();
        FlowRow(lw, Label(kTextFile), QString::fromStdString(content_->FileName));
        FlowRow(lw, Label(kTextTimeRange), RangeText(*content_, dates_, sep_));
        FlowRow(lw, Label(kTextSampleInterval), SampleIntervalText(*content_, sep_));
        FlowRow(lw, Label(kTextReportDate), ReportDateText(date_, dates_));
        // A note without a label, shown when the recording holds peak values.
        if (content_->PeakValues)
            FlowRow(lw, QString(), T(kTextPeakValue));
        y_ += kSectionGap - 4;
    }

    // One sentence per channel with guidance levels: how long it stayed at or above which level,
    // its mean and its maximum.
    void Summary()
    {
        // The recording is reached through the options' graph input. The sentences cover the
        // content's range from From to To.
        TAufzeichnung& rec = *options_->Graph.Recording;
        std::vector<std::pair<int, QString>> lines;
        for (const int index : content_->Channels)
        {
            const QString s =
                MeasurementSentence(rec, index, content_->From, content_->To, dates_, sep_);
            if (!s.isEmpty())
                lines.emplace_back(index, s);
        }
        // No heading at all when no channel yields a sentence.
        if (lines.empty())
            return;
        Heading(T(kTextSummary));
        const int hb = Height(body_);
        for (const auto& [index, sentence] : lines)
        {
            const TKanal& k = rec.Channel(index);
            Need(hb);
            if (p_)
                p_->fillRect(QRect(0, y_ + (hb - kSwatch) / 2, kSwatch, kSwatch),
                             ColorFromRef(k.Color));
            FlowText(body_, 16, width_ - 16,
                     QString::fromStdString(k.DisplayName()) + QStringLiteral(": ") + sentence);
            y_ += 2;
        }
        y_ += kSectionGap - 2;
    }

    // One strip per distinct unit text, the empty one included. One unit gives 340, two give 90 +
    // 250 = 340 as well, and three give 465. No channels count as one.
    int GraphHeight() const
    {
        std::set<std::string> units;
        for (const int i : content_->Channels)
            units.insert(options_->Graph.Recording->Channel(i).UnitText);
        const int n = std::max<int>(1, int(units.size()));
        return n == 1 ? 340 : 90 + 125 * n;
    }

    void Graph()
    {
        const int h = GraphHeight();
        Need(h);
        const QRect r(0, y_, width_, h);
        if (p_)
        {
            GraphInput in = options_->Graph;
            in.OnScreen = false; // a copy: the hit rectangles of the screen stay as they are
            // Page layout with one strip per unit, which is what GraphHeight sized the room for.
            in.PageLayout = true;
            in.UnitStrips = true;
            p_->save();
            p_->setFont(graph_);
            PaintGraph(*p_, r, in);
            p_->restore();
        }
        y_ += h + kSectionGap;
    }

    // --- The block of a channel: a column of parts, each measured and then painted. ---------

    struct BlockPart
    {
        // A part's Height and Paint must agree. Painting a block advances y by Height after each
        // Paint, and BlockHeight sums the same heights to reserve the room.
        int (ReportPages::*Height)(const TKanal& k) const;
        void (ReportPages::*Paint)(TKanal& k, int x, int y, int w);
    };

    // The parts of a channel's block from the top. A further part is one more entry here.
    static const std::vector<BlockPart>& Parts()
    {
        // Built once, as a function-local static. The entries are painted from the top in this
        // order.
        static const std::vector<BlockPart> parts = {
            {&ReportPages::TitleHeight, &ReportPages::PaintTitle},
            {&ReportPages::FiguresHeight, &ReportPages::PaintFigures},
            {&ReportPages::HistogramHeight, &ReportPages::PaintHistogram},
            {&ReportPages::BandsHeight, &ReportPages::PaintBands},
        };
        return parts;
    }

    int BlockHeight(const TKanal& k) const
    {
        int h = 0;
        for (const BlockPart& part : Parts())
            h += (this->*part.Height)(k);
        return h;
    }

    void Channels()
    {
        if (content_->Channels.empty())
            return;
        TAufzeichnung& rec = *options_->Graph.Recording;
        // Two columns with kColumnGap between them. An odd last channel sits alone in the left
        // column.
        const int columnWidth = (width_ - kColumnGap) / 2;
        const size_t n = content_->Channels.size();
        // Channels go in rows of two. With three channels, the first row holds 0 and 1 and the
        // second holds only 2. Each row is as tall as its taller block plus a section gap, and is
        // kept on one page.
        for (size_t k = 0; k < n; k += 2)
        {
            int block = 0;
            for (size_t j = k; j < std::min(n, k + 2); ++j)
                block = std::max(block, BlockHeight(rec.Channel(content_->Channels[j])));
            block += kSectionGap;
            // The first row asks for room together with the heading, so the heading never ends a
            // page alone.
            if (k == 0)
            {
                Need(Height(heading_) + 4 + block);
                Heading(T(kTextChannels));
            }
            Need(block);
            for (size_t j = k; j < std::min(n, k + 2); ++j)
            {
                TKanal& channel = rec.Channel(content_->Channels[j]);
                // x is 0 for the left column and columnWidth + kColumnGap for the right one.
                const int x = static_cast<int>(j - k) * (columnWidth + kColumnGap);
                int y = y_;
                for (const BlockPart& part : Parts())
                {
                    (this->*part.Paint)(channel, x, y, columnWidth);
                    // Each part starts where the previous part's height ends, so both columns of a
                    // row stack their parts from the same y_.
                    y += (this->*part.Height)(channel);
                }
            }
            y_ += block;
        }
    }

    int TitleHeight(const TKanal&) const { return Height(bold_) + 4; }

    void PaintTitle(TKanal& k, int x, int y, int w)
    {
        const int hn = Height(bold_);
        if (p_)
            p_->fillRect(QRect(x, y + hn / 2 - 5, 10, 10), ColorFromRef(k.Color));
        Text(bold_, QRect(x + 16, y, w - 16, hn), Qt::AlignLeft, ChannelTitle(k));
    }

    // Per channel with guidance levels, when and how long the level of its verdict was exceeded.
    void Periods()
    {
        // Only channels with guidance levels and a range of at least two samples get a block. The
        // heading is written once, before the first block.
        const TAufzeichnung& rec = *options_->Graph.Recording;
        const PeriodsBlockStyle style = PeriodsStyle(sep_, dates_);
        bool headed = false;
        for (const int index : content_->Channels)
        {
            const TKanal& k = rec.Channel(index);
            if (!HasGuidanceLevels(k.UnitCode) || content_->From >= content_->To)
                continue;
            const ReportPeriods periods =
                ReportPeriodsOf(k, rec.Times, content_->From, content_->To,
                                ReportPeriodLevel(k, content_->From, content_->To));
            const int hn = Height(bold_);
            // The block is the title, 2, the periods block and 6 below it, all asked for at once,
            // so a channel's periods stay on one page.
            const int block = hn + 2 + PeriodsBlockHeight(periods, style) + 6;
            // The first block also asks for the heading's room, so the heading stays with it.
            Need((headed ? 0 : Height(heading_) + 4) + block);
            if (!headed)
                Heading(T(kTextExceedancePeriods));
            headed = true;
            if (p_)
                p_->fillRect(QRect(0, y_ + hn / 2 - 5, 10, 10), ColorFromRef(k.Color));
            Text(bold_, QRect(16, y_, width_ - 16, hn), Qt::AlignLeft, ChannelTitle(k));
            if (p_)
                PaintPeriodsBlock(*p_, QRect(16, y_ + hn + 2, width_ - 16, block - hn - 2), periods,
                                  style);
            y_ += block;
        }
        if (headed)
            y_ += kSectionGap - 6;
    }

    // The panel's figures; one that the statistics leave undefined over the range (the spread of
    // a flat range, a percentile the first class already holds, edges over equal time stamps)
    // is "—", as the comparison and the summary leave it out, not a value of another range.
    static std::vector<StatsRow> Figures(const TKanal& k, char sep)
    {
        const bool range = k.Params.FromIndex < k.Params.ToIndex; // else no figure at all
        // The figures that the statistics define over the channel's own range, given by its Params
        // indices.
        const RangeFigures defined = ComputedFigures(k, {k.Params.FromIndex, k.Params.ToIndex});
        std::vector<StatsRow> rows;
        for (StatsRow& r : ChannelStatsRows(k, sep))
        {
            // Technical rows are left out of the report.
            if (r.Technical)
                continue;
            // With no range, every row is a dash. Otherwise only a row tied to a figure by
            // DefinedWith, which FigureValue finds undefined, becomes a dash.
            if (!range || (r.DefinedWith && !FigureValue(defined, *r.DefinedWith)))
                r.Value = "—";
            rows.push_back(std::move(r));
        }
        return rows;
    }

    int FiguresHeight(const TKanal& k) const
    {
        // One row of the graph font per figure, plus 6. It calls Figures again, so it counts the
        // same rows that PaintFigures draws.
        return int(Figures(k, sep_).size()) * Height(graph_) + 6;
    }

    // The figures of the statistics panel, as a table of two columns; the edge criterion is in
    // the appendix.
    void PaintFigures(TKanal& k, int x, int y, int w)
    {
        // Statistics are computed on demand before the rows are read.
        if (!k.StatsValid)
            k.EnsureStats();
        const int h = Height(graph_);
        int row = 0;
        for (const StatsRow& r : Figures(k, sep_))
        {
            // Odd rows get the stripe, so the first row stays white.
            if (p_ && row % 2 == 1)
                p_->fillRect(QRect(x, y, w, h), kReportStripe);
            // The label sits in the left half and the value right-aligned in the right half, 4 in
            // from each edge.
            Text(graph_, QRect(x + 4, y, w / 2, h), Qt::AlignLeft | Qt::AlignVCenter,
                 QString::fromStdString(r.Label));
            Text(graph_, QRect(x + w / 2, y, w / 2 - 4, h), Qt::AlignRight | Qt::AlignVCenter,
                 QString::fromStdString(r.Value));
            y += h;
            ++row;
        }
    }

    // The plot, a line of small labels under it, 4 between them and 8 below.
    int HistogramHeight(const TKanal&) const { return kHistogramHeight + Height(small_) + 4 + 8; }

    // The histogram with its axes: the values with the unit along the bottom, the share of the
    // samples in a class up the left.
    void PaintHistogram(TKanal& k, int x, int y, int w)
    {
        const int hs = Height(small_);
        // The left margin fits the widest share label, "100 %", so every tick label fits beside
        // the box.
        const int labelWidth = Width(small_, QStringLiteral("100 %")) + 6;
        // The box starts half a small line down, so the label of its top tick is not cut at the
        // block's top.
        const QRect box(x + labelWidth, y + hs / 2, w - labelWidth - 4, kHistogramHeight);
        int64_t total = 0;
        int32_t largest = 0;
        for (const int32_t c : k.Histogram)
        {
            total += c;
            largest = std::max(largest, c);
        }
        // Bars need valid statistics, samples in the histogram and a spread of values. Otherwise
        // the empty box gets a dash and no axes.
        const bool bars = k.StatsValid && total > 0 && largest > 0 && k.MaxValue > k.MinValue;
        if (p_)
        {
            p_->fillRect(box, Qt::white);
            if (bars)
                DrawHistogramBars(*p_, box.adjusted(1, 1, -1, -1), k);
            p_->setPen(QPen(kReportRule, 1));
            p_->setBrush(Qt::NoBrush);
            p_->drawRect(box.adjusted(0, 0, -1, -1));
        }
        if (!bars)
        {
            Text(small_, box, Qt::AlignCenter, QStringLiteral("—"), kReportMuted);
            return;
        }
        // Up the left: the tallest class is the share of the samples it holds.
        const double top = 100.0 * largest / double(total);
        // At least one step above 0: a third of the top rounds up to no more than the top.
        const double step = NiceStep(top, 3);
        // Example: a largest class of 300 out of 1200 samples gives a top of 25 % and a step of
        // 10, so ticks at 0, 10 and 20 % with no decimals. The 1e-9 keeps a tick that lands
        // exactly on top after repeated additions.
        for (double v = 0; v <= top * (1 + 1e-9); v += step)
        {
            // 0 maps to the box's bottom edge, and top maps to one unit below the box's top edge.
            const int ty = box.bottom() - int(std::lround(v / top * (box.height() - 2)));
            const QString label = QString::fromStdString(FormatFixed(v, DecimalsOf(step), sep_)) +
                                  QStringLiteral(" %");
            Text(small_, QRect(x, ty - hs / 2, labelWidth - 4, hs),
                 Qt::AlignRight | Qt::AlignVCenter, label, kReportMuted);
            if (p_)
            {
                p_->setPen(QPen(kReportRule, 1));
                p_->drawLine(box.left() - 3, ty, box.left(), ty);
            }
        }
        // Along the bottom: the values in the channel's unit, the unit at the right end.
        const QString unit = QString::fromStdString(k.UnitText);
        // The unit text keeps its own space at the right end, and the value labels stay out of it.
        const int unitWidth = unit.isEmpty() ? 0 : Width(small_, unit) + 6;
        const double span = k.MaxValue - k.MinValue;
        const double vstep = NiceStep(span, 4);
        const int ly = box.bottom() + 3;
        // Starts far to the left, so the first label never counts as overlapping.
        int lastRight = box.left() - 100;
        // Ticks start at the first multiple of the step not below the minimum. A minimum of 3.2
        // and a maximum of 47.9 give a span of 44.7, a step of 20 and ticks at 20 and 40.
        for (double v = std::ceil(k.MinValue / vstep) * vstep; v <= k.MaxValue + vstep * 1e-9;
             v += vstep)
        {
            // A value's x is its share of the span across the box's width.
            const int tx = box.left() + int(std::lround((v - k.MinValue) / span * box.width()));
            const QString label = QString::fromStdString(FormatFixed(v, DecimalsOf(vstep), sep_));
            const int lw = Width(small_, label);
            // A label is centred on its tick but never starts left of the box.
            const int left = std::max(box.left(), tx - lw / 2);
            if (p_)
            {
                p_->setPen(QPen(kReportRule, 1));
                p_->drawLine(tx, box.bottom(), tx, box.bottom() + 2);
            }
            // Every tick is drawn. Its label is skipped when it would come within 6 of the
            // previous label or run into the unit's space.
            if (left < lastRight + 6 || left + lw > box.right() - unitWidth)
                continue;
            Text(small_, QRect(left, ly, lw + 2, hs), Qt::AlignLeft, label, kReportMuted);
            lastRight = left + lw;
        }
        if (!unit.isEmpty())
            Text(small_, QRect(box.right() - unitWidth, ly, unitWidth, hs), Qt::AlignRight, unit,
                 kReportMuted);
    }

    // The bar line with 2 above and 2 below, then two small lines of legend, two bands to a line.
    int BandsHeight(const TKanal&) const { return 2 + Height(body_) + 2 * Height(small_) + 2; }

    // The shares of the guidance bands over the range: a bar in the bands' colours, and under it
    // each band's span and share beside its colour, two to a row across the block.
    void PaintBands(TKanal& k, int x, int y, int w)
    {
        const int hb = Height(body_);
        const int hs = Height(small_);
        const int lw = Width(bold_, Label(kTextGuidanceBands)) + 8;
        y += 2;
        Text(bold_, QRect(x, y, lw, hb), Qt::AlignLeft, Label(kTextGuidanceBands));
        // Shares over the content's range. Without them, a dash stands where the bar would be.
        const auto shares = GuidanceBandShares(k, content_->From, content_->To);
        if (!shares)
        {
            Text(body_, QRect(x + lw, y, w - lw, hb), Qt::AlignLeft, QStringLiteral("–"));
            return;
        }
        if (p_)
            DrawBandBar(*p_, QRect(x + lw, y + 2, w - lw, hb - 4), k.UnitCode, *shares);
        y += hb;
        const int cell = w / 2;
        for (int b = 0; b < kGuidanceBandCount; ++b)
        {
            // Band b sits in column b % 2 and on line b / 2: bands 0 and 1 on the first line, 2
            // and 3 on the second.
            const int cx = x + (b % 2) * cell;
            const int cy = y + (b / 2) * hs;
            if (p_)
            {
                const QRect swatch(cx, cy + (hs - 8) / 2, 8, 8);
                p_->fillRect(swatch, GuidanceBandColor(k.UnitCode, b));
                p_->setPen(QPen(kReportMuted, 1));
                p_->setBrush(Qt::NoBrush);
                p_->drawRect(swatch.adjusted(0, 0, -1, -1));
            }
            Text(small_, QRect(cx + 12, cy, cell - 12, hs), Qt::AlignLeft,
                 BandRangeText(k.UnitCode, b, sep_) + QStringLiteral(": ") +
                     PerCentText((*shares)[size_t(b)], sep_));
        }
    }

    // The cover: the report's title, how many recordings it holds, and for each its title, file,
    // time range, the page it starts on and one line per channel with the highest guidance band
    // it reached.
    void Cover()
    {
        const int ht = Height(title_);
        // Each line of the cover asks for its own room before it is drawn.
        Need(ht + 2);
        Text(title_, QRect(0, y_, width_, ht), Qt::AlignLeft, T(kTextReport));
        y_ += ht + 2;
        const int hb = Height(body_);
        Need(hb);
        Text(body_, QRect(0, y_, width_, hb), Qt::AlignLeft,
             Fill(kTextRecordingCount, QString::number(parts_.size())) + QStringLiteral(" · ") +
                 Label(kTextReportDate) + ' ' + ReportDateText(date_, dates_),
             kReportMuted);
        y_ += hb + kSectionGap;
        Heading(T(kTextContents));
        for (size_t i = 0; i < parts_.size(); ++i)
            CoverEntry(i);
    }

    void CoverEntry(size_t i)
    {
        const ReportPart& part = parts_[i];
        const ReportContent& c = part.Content;
        // Each entry uses the decimal separator and date locale of its own recording, not those of
        // the recording that is selected.
        const char sep = DecimalSeparatorOf(part.Options->Graph.Locale);
        const QLocale dates = ReportDateLocale(part.Options->Graph.Locale);
        const int hb = Height(body_);
        const int hs = Height(small_);
        const int hbold = Height(bold_);
        // An entry is kept together: its title, file and range lines, one line per channel, and
        // the gap after it.
        Need(hbold + hs + hb + int(c.Channels.size()) * hb + kSectionGap);

        // In the counting run the start pages are still 0, so the page column stays blank. The
        // painting run has the counted pages.
        const QString page = starts_[i] > 0 ? QString::number(starts_[i]) : QString();
        // Sized for at least three digits, so the counting run, where the total is 0, still
        // reserves a full page column.
        const int pageWidth = Width(bold_, QString::number(std::max(totalPages_, 100))) + 8;
        // Long titles are cut at the end. File names are cut in the middle, so both the start of
        // the path and the end of the name still show.
        const QString title = QFontMetrics(bold_, &writer_)
                                  .elidedText(PartTitle(c), Qt::ElideRight, width_ - pageWidth);
        Text(bold_, QRect(0, y_, width_ - pageWidth, hbold), Qt::AlignLeft, title);
        Text(bold_, QRect(width_ - pageWidth, y_, pageWidth, hbold), Qt::AlignRight, page);
        y_ += hbold;
        const QString file = QFontMetrics(small_, &writer_)
                                 .elidedText(QString::fromStdString(c.FileName), Qt::ElideMiddle,
                                             width_ - pageWidth);
        Text(small_, QRect(0, y_, width_ - pageWidth, hs), Qt::AlignLeft, file, kReportMuted);
        y_ += hs;
        Text(body_, QRect(0, y_, width_ - pageWidth, hb), Qt::AlignLeft, RangeText(c, dates, sep));
        y_ += hb;
        const TAufzeichnung& rec = *part.Options->Graph.Recording;
        for (const int index : c.Channels)
        {
            const TKanal& k = rec.Channel(index);
            const auto shares = GuidanceBandShares(k, c.From, c.To);
            QString verdict = T(kTextNoGuidanceLevels);
            if (shares)
            {
                // Band 0 reports the share below the lowest level. A higher band b reports the
                // share at or above level b − 1, its lower edge; for example, band 2 speaks of
                // level 1.
                const int band = HighestBandReached(*shares);
                verdict = band == 0
                              ? Fill(kTextTimeBelow,
                                     QString::fromStdString(FormatFixed((*shares)[0], 1, sep)),
                                     LevelText(k.UnitCode, 0, sep))
                              : Fill(kTextTimeAtOrAbove,
                                     QString::fromStdString(
                                         FormatFixed(ShareAtOrAbove(*shares, band), 1, sep)),
                                     LevelText(k.UnitCode, band - 1, sep));
                if (p_)
                {
                    const QRect swatch(16, y_ + (hb - kSwatch) / 2, kSwatch, kSwatch);
                    p_->fillRect(swatch, GuidanceBandColor(k.UnitCode, band));
                    p_->setPen(QPen(kReportMuted, 1));
                    p_->setBrush(Qt::NoBrush);
                    p_->drawRect(swatch.adjusted(0, 0, -1, -1));
                }
            }
            Text(body_, QRect(32, y_, width_ - pageWidth - 32, hb), Qt::AlignLeft,
                 ChannelTitle(k) + QStringLiteral(": ") + verdict);
            y_ += hb;
        }
        y_ += kSectionGap;
    }

    // A table whose first columns have fixed widths and whose last takes the rest and wraps.
    struct Table
    {
        QStringList Headings;
        std::vector<int> Widths; // all but the last column
    };

    // Fixed columns take their widths and the last column the rest of the line. A rule goes under
    // the header, with 3 before the first row.
    void TableHeader(const Table& t)
    {
        const int h = Height(bold_);
        int x = 0;
        for (int c = 0; c < t.Headings.size(); ++c)
        {
            const int w = c < static_cast<int>(t.Widths.size()) ? t.Widths[size_t(c)] : width_ - x;
            Text(bold_, QRect(x + 4, y_, w - 8, h), Qt::AlignLeft, t.Headings[c]);
            x += w;
        }
        y_ += h + 2;
        if (p_)
        {
            p_->setPen(QPen(kReportRule, 1));
            p_->drawLine(0, y_, width_, y_);
        }
        y_ += 3;
    }

    // One row; a row that does not fit goes onto a new page under the section's heading and the
    // table's header again.
    void TableRow(const Table& t, const QString& heading, const QStringList& cells, int row)
    {
        // The last column's text width is whatever the fixed columns leave, less its padding of 8.
        int last = 0;
        for (int w : t.Widths)
            last += w;
        const int lastWidth = width_ - last - 8;
        int h = Height(body_);
        // The row is as tall as its tallest wrapped cell, at least one body line, plus 4.
        for (int c = 0; c < cells.size(); ++c)
        {
            const int w =
                c < static_cast<int>(t.Widths.size()) ? t.Widths[size_t(c)] - 8 : lastWidth;
            h = std::max(h, Wrapped(body_, w, cells[c]));
        }
        h += 4;
        // A row that overflows the page starts a new page and repeats the section heading and the
        // table header. A row taller than a whole page is still drawn there.
        if (y_ + h > bottom_)
        {
            NewPage();
            Heading(heading);
            TableHeader(t);
        }
        // Stripes go on odd rows, counted by the caller across page breaks.
        if (p_ && row % 2 == 1)
            p_->fillRect(QRect(0, y_, width_, h), kReportStripe);
        int x = 0;
        for (int c = 0; c < cells.size(); ++c)
        {
            const int w = c < static_cast<int>(t.Widths.size()) ? t.Widths[size_t(c)] : width_ - x;
            Text(body_, QRect(x + 4, y_ + 2, w - 8, h - 4), Qt::AlignLeft | Qt::TextWordWrap,
                 cells[c]);
            x += w;
        }
        y_ += h;
    }

    int TimeColumnWidth() const
    {
        // Wide enough for the first time of the range or the bold column heading, whichever is
        // wider, plus 16 of padding.
        return std::max(Width(body_, ReportDateTimeText(content_->FirstTime, dates_)),
                        Width(bold_, T(kTextDate) + ' ' + T(kTextTime))) +
               16;
    }

    void Comments()
    {
        const QString heading = T(kTextComments);
        // The heading asks for room for three body lines with it, so it is not left alone at the
        // foot of a page.
        Need(Height(heading_) + 4 + 3 * Height(body_));
        Heading(heading);
        // Without comments the section still appears, with an italic note.
        if (content_->Comments.empty())
        {
            const int h = Height(italic_);
            Text(italic_, QRect(0, y_, width_, h), Qt::AlignLeft, T(kTextNoComments), kReportMuted);
            y_ += h + kSectionGap;
            return;
        }
        const Table t{{T(kTextDate) + ' ' + T(kTextTime), T(kTextComment)}, {TimeColumnWidth()}};
        TableHeader(t);
        int row = 0;
        for (const ReportCommentRow& c : content_->Comments)
        {
            QStringList lines;
            for (const std::string& line : c.Lines)
                lines << QString::fromStdString(line);
            // A comment's lines are joined with newlines and wrap within the last column.
            TableRow(t, heading, {ReportDateTimeText(c.Time, dates_), lines.join('\n')}, row++);
        }
        y_ += kSectionGap;
    }

    void Audio()
    {
        // Unlike the comments section, the audio section is left out entirely when there is
        // nothing to show.
        if (content_->Audio.empty())
            return;
        const QString heading = T(kTextAudioComments);
        Need(Height(heading_) + 4 + 3 * Height(body_));
        Heading(heading);
        const int w = TimeColumnWidth();
        // Start and end both get the width of the time column, and the file name takes the rest.
        const Table t{{T(kTextStart), T(kTextEnd), T(kTextFile)}, {w, w}};
        TableHeader(t);
        int row = 0;
        for (const ReportAudioRow& a : content_->Audio)
            TableRow(t, heading,
                     {ReportDateTimeText(a.Start, dates_), ReportDateTimeText(a.End, dates_),
                      QString::fromStdString(a.File)},
                     row++);
        y_ += kSectionGap;
    }

    // The appendix: for every recording the samples of its range and, per channel, the edge
    // criterion and threshold its edges were counted with.
    void Appendix()
    {
        // The appendix always starts a new page, with its own title in the footer.
        NewPage();
        footer_ = T(kTextAppendix);
        const int ht = Height(title_);
        Text(title_, QRect(0, y_, width_, ht), Qt::AlignLeft, T(kTextAppendix));
        y_ += ht + kSectionGap;
        for (size_t i = 0; i < parts_.size(); ++i)
        {
            Select(i);
            // Set again after Select, which puts the recording's file name into the footer.
            footer_ = T(kTextAppendix);
            const ReportContent& c = *content_;
            Need(Height(heading_) + 4 + 4 * Height(body_));
            Heading(PartTitle(c));
            QString samples = QStringLiteral("–");
            // The count includes both ends: From 10 and To 19 give "10  (10 … 19)".
            if (c.From < c.To)
                samples = QString::number(c.To - c.From + 1) + QStringLiteral("  (") +
                          QString::number(c.From) + QStringLiteral(" … ") + QString::number(c.To) +
                          ')';
            const int lw = InfoLabelWidth();
            FlowRow(lw, Label(kTextFile), QString::fromStdString(c.FileName));
            FlowRow(lw, Label(kTextSamples), samples);
            y_ += 6;
            if (c.Channels.empty())
                continue;
            const QString heading = PartTitle(c);
            // The channel and criterion columns each take a third of the width less 8, and the
            // threshold column takes the rest.
            const int w = (width_ - 8) / 3;
            const Table t{{T(kTextChannel), T(kTextEdgeCriterion), T(kTextThreshold)}, {w, w}};
            TableHeader(t);
            int row = 0;
            for (const int index : c.Channels)
            {
                const TKanal& k = options_->Graph.Recording->Channel(index);
                const int criterion = k.Params.EdgeCriterion;
                // A criterion is named only when a threshold of 0 or more is set and the criterion
                // is one of the four named at kTextCriterionNames + criterion. Otherwise both
                // cells are dashes.
                const bool chosen = k.Params.EdgeThreshold >= 0 && criterion >= 0 && criterion <= 3;
                TableRow(t, heading,
                         {ChannelTitle(k),
                          chosen ? T(kTextCriterionNames + criterion) : QStringLiteral("–"),
                          chosen ? QString::fromStdString(EdgeThresholdText(k, sep_))
                                 : QStringLiteral("–")},
                         row++);
            }
            y_ += kSectionGap;
        }
    }

    // The recording whose pages are laid out now.
    void Select(size_t i)
    {
        // Both pointers point into parts_, which outlives the pages object. The separator and the
        // date locale follow the recording's own locale.
        options_ = parts_[i].Options;
        content_ = &parts_[i].Content;
        sep_ = DecimalSeparatorOf(options_->Graph.Locale);
        dates_ = ReportDateLocale(options_->Graph.Locale);
        footer_ = QString::fromStdString(content_->FileName);
    }

    const ReportDocument& document_;
    const std::vector<ReportPart>& parts_;
    const ReportLogo& logo_;
    const ReportOptions* options_ = nullptr;
    const ReportContent* content_ = nullptr;
    std::vector<int> starts_;
    char sep_ = '.';
    QLocale dates_;
    QDate date_;
};

bool Fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

bool WriteReport(const QString& path, const ReportDocument& document, QString* error,
                 int* pageCount)
{
    // Every recording must have its graph's recording. The check runs before anything is computed
    // or opened.
    if (document.Recordings.empty())
        return Fail(error, QStringLiteral("no recording"));
    for (const ReportOptions& o : document.Recordings)
        if (!o.Graph.Recording)
            return Fail(error, QStringLiteral("no recording"));
    ReportLogo logo;
    QString why;
    if (!document.Header.Logo.isEmpty() && !logo.Load(document.Header.Logo, &why))
        return Fail(error, Fill(kTextLogoUnreadable, why));

    std::vector<ReportPart> parts;
    for (const ReportOptions& o : document.Recordings)
    {
        TAufzeichnung& rec = *o.Graph.Recording;
        // The figures of the panels and of the graph's scale and edge strip belong to this range.
        makestats(rec, o.Graph.ChannelVisible, o.Graph.EdgeDisplay, std::max(1, o.StatsColumns));
        // The part keeps a pointer to o, an element of document.Recordings, which stays in place
        // for the whole call.
        parts.push_back({&o, BuildReportContent(rec, o.Graph.ChannelVisible)});
    }

    // Opened before the pages are made, so that a file that cannot be written is told at once;
    // never over a file that was read for the report.
    std::vector<std::string> inputs;
    for (const ReportOptions& o : document.Recordings)
        for (std::string& input : InputsOf(*o.Graph.Recording))
            inputs.push_back(std::move(input));
    // The logo file is among the inputs as well.
    if (!document.Header.Logo.isEmpty())
        inputs.push_back(QFile::encodeName(document.Header.Logo).toStdString());
    // An optional, so the file can be opened inside try and still be used after it.
    std::optional<OutputFile> file;
    try
    {
        // Opening may throw, and its failure ends the call before any page is made.
        file.emplace(QFile::encodeName(path).toStdString(), inputs);
    }
    catch (const std::exception& e)
    {
        return Fail(error, QString::fromStdString(OutputFailureText(e)));
    }
    // Made in memory first: the bookmarks are added to the finished PDF.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    int pages = 0;
    {
        QPdfWriter writer(&buffer);
        // A single recording without a cover is titled by its own title; anything else is titled
        // by the report's title.
        SetUpReportWriter(writer, parts.size() == 1 && !document.Cover ? PartTitle(parts[0].Content)
                                                                       : T(kTextReport));

        // The counting run, with no total and no start pages. Its StartPages feed both the
        // painting run and the outline.
        ReportPages counting(writer, nullptr, document, parts, logo, 0, {});
        pages = counting.Run();
        const std::vector<int> starts = counting.StartPages();
        QPainter painter;
        // Returning here leaves the output file uncommitted.
        if (!painter.begin(&writer))
            return Fail(error, QStringLiteral("cannot start the PDF"));
        ReportPages(writer, &painter, document, parts, logo, pages, starts).Run();
        painter.end();

        // A copy of the buffer's bytes, which the outline step may replace.
        QByteArray pdf = buffer.data();
        if (document.Cover)
        {
            std::vector<OutlineEntry> outline{{T(kTextContents), 0}};
            for (size_t i = 0; i < parts.size(); ++i)
                outline.push_back({PartTitle(parts[i].Content), starts[i] - 1});
            QByteArray withOutline;
            // A failure to add the bookmarks ends the call with AddPdfOutline's reason.
            if (!AddPdfOutline(pdf, outline, withOutline, &why))
                return Fail(error, why);
            pdf = withOutline;
        }
        // Write and Commit may throw, and either failure comes back as the text from
        // OutputFailureText.
        try
        {
            file->Write(pdf.constData(), static_cast<size_t>(pdf.size()));
            file->Commit();
        }
        catch (const std::exception& e)
        {
            return Fail(error, QString::fromStdString(OutputFailureText(e)));
        }
    }
    // The page count is reported only after the file has been committed.
    if (pageCount)
        *pageCount = pages;
    return true;
}

bool WriteMeasurementReport(const QString& path, const ReportOptions& options, QString* error,
                            int* pageCount)
{
    // A document of just this one recording, with every other member of ReportDocument left at its
    // default.
    ReportDocument document;
    document.Recordings.push_back(options);
    return WriteReport(path, document, error, pageCount);
}

} // namespace vurodor
