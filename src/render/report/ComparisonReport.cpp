// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/report/ComparisonReport.h"

#include "core/Formats.h"
#include "core/OutputFile.h"
#include "core/Units.h"
#include "render/StatsPanel.h"
#include "render/compare/BandShareBar.h"
#include "render/compare/CompareGraph.h"
#include "render/compare/CompareTexts.h"
#include "render/compare/FigureTexts.h"
#include "render/periods/PeriodTexts.h"
#include "render/report/BandBar.h"
#include "render/report/PeriodsBlock.h"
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
#include <tuple>

namespace vurodor
{

namespace
{

// Heights and gaps in the page frame's units. kGraphHeight is the height of each pair's
// before-and-after graph.
constexpr int kGraphHeight = 330;
constexpr int kSectionGap = 14;
constexpr int kBarHeight = 18;

QString T(int id) { return QString::fromStdString(Txt(id)); }

QString Label(int id) { return T(id) + QLatin1Char(':'); }

// Lays the report out page by page; run once without a painter to count the pages, then with
// one to paint them at the same positions.
class ComparisonPages : ReportPageFrame
{
public:
    // totalPages is 0 in the counting run and the counted number in the painting run. The footer
    // names both files, A's first and then B's.
    ComparisonPages(QPdfWriter& writer, QPainter* painter, const ComparisonReportOptions& options,
                    const ReportLogo& logo, int totalPages)
        : ReportPageFrame(writer, painter, options.Font, totalPages, 13), o_(options),
          a_(*options.A), b_(*options.B), c_(*options.Result), logo_(logo),
          sep_(DecimalSeparatorOf(options.Locale)), dates_(ReportDateLocale(options.Locale))
    {
        footer_ = FileName(a_) + QStringLiteral(" \u2013 ") + FileName(b_);
    }

    // The order of the calls is the order on the page. The page count that the counting run
    // returns is what the painting run receives as totalPages.
    int Run()
    {
        if (!o_.Header.IsEmpty())
            Letterhead(o_.Header, logo_, dates_);
        Header();
        Result();
        // Pairs are taken from WholeFigures. Whenever there is a common span, CommonFigures is
        // read with the same index, so the two lists must run in parallel.
        for (size_t i = 0; i < c_.WholeFigures.size(); ++i)
            Pair(i);
        Footer();
        return page_;
    }

private:
    static QString FileName(const TAufzeichnung& rec)
    {
        return QFileInfo(QString::fromStdString(rec.FileName)).fileName();
    }

    // The widest of the header's labels in bold, plus 12, so that every info row starts its value
    // at the same x.
    int LabelWidth() const
    {
        int w = 0;
        for (const int id : {kTextFileLabel, kTextTimeRangeLabel, kTextSampleInterval,
                             kTextAlignment, kTextCommonSpan, kTextUnpaired, kTextReportDate})
            w = std::max(w, Width(bold_, Label(id)));
        return w + 12;
    }

    // r holds sample indices into rec.Times, and both ends are inclusive. The duration is the
    // difference of the two times.
    QString TimeRange(const TAufzeichnung& rec, SampleRange r) const
    {
        if (r.Empty())
            return QStringLiteral("–");
        const double first = rec.Times[size_t(r.From)];
        const double last = rec.Times[size_t(r.To)];
        return ReportDateTimeText(first, dates_) + QStringLiteral(" – ") +
               ReportDateTimeText(last, dates_) + QStringLiteral("  (") +
               DurationText(last - first, sep_) + ')';
    }

    QString Interval(const TAufzeichnung& rec) const
    {
        const int n = rec.SampleCount();
        if (n < 2)
            return QStringLiteral("–");
        // Times are in days, so the span times 86400 over n − 1 gaps is the mean interval in
        // seconds, rounded to milliseconds. For example, 101 samples over 100 s give 1 s.
        const double seconds = (rec.Times.back() - rec.Times.front()) * 86400.0 / (n - 1);
        return SpanInWords(std::nearbyint(seconds * 1000) / 1000, sep_);
    }

    void Recording(int textId, const TAufzeichnung& rec)
    {
        const int hb = Height(bold_);
        // Room for the muted label and the first title line is asked for together, so the label
        // never ends a page on its own.
        Need(hb + Height(title_));
        Text(bold_, QRect(0, y_, width_, hb), Qt::AlignLeft, T(textId), kReportMuted);
        y_ += hb;
        QStringList title;
        for (const std::string& line : rec.TitleLines())
            title << QString::fromStdString(line);
        if (title.isEmpty())
            title << FileName(rec);
        for (const QString& line : title)
            FlowText(title_, 0, width_, line);
        y_ += 2;
        const int lw = LabelWidth();
        FlowRow(lw, Label(kTextFileLabel), QString::fromStdString(rec.FileName));
        // The whole recording, from its first sample to its last.
        FlowRow(lw, Label(kTextTimeRangeLabel), TimeRange(rec, {0, rec.SampleCount() - 1}));
        FlowRow(lw, Label(kTextSampleInterval), Interval(rec));
        y_ += 8;
    }

    QString AlignmentText() const
    {
        // The shift of B is shown in every mode. Clock and Start put their own name before it and
        // the shift in brackets.
        const QString shift = ShiftText(c_.Offsets.ShiftSecondsOfB(), sep_);
        // A shift given in seconds says all by itself; the other two say what they made of it.
        switch (c_.Align.Mode)
        {
        case AlignMode::Clock:
            return T(kTextAlignClock) + QStringLiteral(" (") + shift + ')';
        case AlignMode::Start:
            return T(kTextAlignStart) + QStringLiteral(" (") + shift + ')';
        case AlignMode::Shift:
            break;
        }
        return shift;
    }

    QString Unpaired() const
    {
        QStringList parts;
        auto names = [](const TAufzeichnung& rec, const std::vector<int>& indices)
        {
            QStringList n;
            for (const int i : indices)
                n << QString::fromStdString(rec.Channel(i).DisplayName());
            return n.join(QStringLiteral(", "));
        };
        // A side without unpaired channels adds nothing. The text is therefore empty when every
        // channel has a partner, and Header then leaves the row out.
        if (!c_.Pairing.UnpairedA.empty())
            parts << QStringLiteral("A: ") + names(a_, c_.Pairing.UnpairedA);
        if (!c_.Pairing.UnpairedB.empty())
            parts << QStringLiteral("B: ") + names(b_, c_.Pairing.UnpairedB);
        return parts.join(QStringLiteral("; "));
    }

    void Header()
    {
        const int hs = Height(body_);
        Need(hs + 6);
        Text(body_, QRect(0, y_, width_, hs), Qt::AlignLeft, T(kTextComparisonReport),
             kReportMuted);
        y_ += hs + 6;
        Recording(kTextBefore, a_);
        Recording(kTextAfter, b_);
        const int lw = LabelWidth();
        FlowRow(lw, Label(kTextAlignment), AlignmentText());
        // With a common span, both of its sample ranges are shown, A's and B's on two lines of one
        // row.
        if (c_.Common)
            FlowRow(lw, Label(kTextCommonSpan),
                    QStringLiteral("A: ") + TimeRange(a_, c_.CommonA) + QStringLiteral("\nB: ") +
                        TimeRange(b_, c_.CommonB));
        else
            FlowRow(lw, Label(kTextCommonSpan), T(kTextNoCommonSpan));
        const QString unpaired = Unpaired();
        if (!unpaired.isEmpty())
            FlowRow(lw, Label(kTextUnpaired), unpaired);
        const QDate date = o_.Date.isValid() ? o_.Date : QDate::currentDate();
        FlowRow(lw, Label(kTextReportDate), ReportDateText(date, dates_));
        y_ += kSectionGap;
    }

    // The figures a pair's sentence and bars speak of: the common span's, the whole recordings'
    // without one.
    const PairFigures& Spoken(size_t i) const
    {
        return c_.Common ? c_.CommonFigures[i] : c_.WholeFigures[i];
    }

    // One sentence per pair that says what changed.
    void Result()
    {
        // Sentences are collected first, so the heading is written only when at least one pair has
        // something to say. Pairs whose sentence is empty are left out.
        std::vector<std::pair<size_t, QString>> lines;
        for (size_t i = 0; i < c_.WholeFigures.size(); ++i)
        {
            const QString s = ComparisonSentence(a_, b_, Spoken(i), sep_);
            if (!s.isEmpty())
                lines.emplace_back(i, s);
        }
        if (lines.empty())
            return;
        Heading(T(kTextResult) + QStringLiteral(" (") +
                T(c_.Common ? kTextCommonSpan : kTextWholeRecordings) + ')');
        const int hb = Height(body_);
        for (const auto& [i, sentence] : lines)
        {
            Need(hb);
            // The painter is null in the counting run. Every drawing is guarded while y_ still
            // moves, so both runs place everything at the same height.
            if (p_)
                p_->fillRect(QRect(0, y_ + (hb - 10) / 2, 10, 10),
                             ColorFromRef(a_.Channel(c_.WholeFigures[i].Pair.A).Color));
            FlowText(body_, 16, width_ - 16, sentence);
            y_ += 2;
        }
        y_ += kSectionGap;
    }

    // Column widths of a table of figures: the names, then four equal columns.
    std::vector<int> Columns() const
    {
        // Integer division: on a width of 1000 the columns are 300 and four of 175. Whatever the
        // division drops is left empty at the right.
        const int first = width_ * 30 / 100;
        const int rest = (width_ - first) / 4;
        return {first, rest, rest, rest, rest};
    }

    void TableRow(const QStringList& cells, const QFont& f, bool stripe)
    {
        const std::vector<int> widths = Columns();
        const int h = Height(f) + 4;
        if (p_ && stripe)
            p_->fillRect(QRect(0, y_, width_, h), kReportStripe);
        int x = 0;
        // Cells are placed against the widths of Columns. The first column is left-aligned and the
        // numbers are right-aligned.
        for (int c = 0; c < cells.size(); ++c)
        {
            const int w = widths[size_t(c)];
            const int align = c == 0 ? Qt::AlignLeft : Qt::AlignRight;
            Text(f, QRect(x + 4, y_ + 2, w - 8, h - 4), align | Qt::AlignVCenter, cells[c]);
            x += w;
        }
        y_ += h;
    }

    int TableHeight(size_t rows) const
    {
        // The height is the bold header row with its padding, the 3 under the rule, then one
        // padded body row per figure. Table adds the title above it, so a table is never split.
        return Height(bold_) + 4 + 3 + static_cast<int>(rows) * (Height(body_) + 4);
    }

    void Table(const QString& title, const PairFigures& p)
    {
        const std::vector<FigureRow> rows = FigureRows(a_, b_, p, o_.Locale);
        Need(Height(bold_) + 2 + TableHeight(rows.size()));
        Text(bold_, QRect(0, y_, width_, Height(bold_)), Qt::AlignLeft, title);
        y_ += Height(bold_) + 2;
        TableRow(
            {T(kTextFigure), T(kTextBefore), T(kTextAfter), T(kTextChange), T(kTextChangePerCent)},
            bold_, false);
        if (p_)
        {
            p_->setPen(QPen(kReportRule, 1));
            p_->drawLine(0, y_, width_, y_);
        }
        y_ += 3;
        // Rows after the header alternate: the second, fourth and so on get a stripe.
        int k = 0;
        for (const FigureRow& r : rows)
            TableRow({r.Name, r.A, r.B, r.Change, r.PerCent}, body_, k++ % 2 == 1);
        y_ += 10;
    }

    // The shares of the bands of A and of B as bars, and under them what each band spans.
    void Bars(const PairFigures& p, bool common)
    {
        // The section is skipped only when neither side has band shares. A side without them gets
        // the no-figure text beside its letter.
        if (!p.A.Bands && !p.B.Bands)
            return;
        const int hb = Height(bold_);
        const int hs = Height(small_);
        const int lw = Width(bold_, QStringLiteral("B ")) + 8;
        // The heading, both bars with their gaps and the legend line are kept on one page.
        Need(hb + 2 + 2 * (kBarHeight + 6) + hs + 4);
        Text(bold_, QRect(0, y_, width_, hb), Qt::AlignLeft,
             T(kTextBandShares) + QStringLiteral(" (") +
                 T(common ? kTextCommonSpan : kTextWholeRecordings) + ')');
        y_ += hb + 2;
        for (const auto& [name, f] :
             {std::pair{QStringLiteral("A"), &p.A}, std::pair{QStringLiteral("B"), &p.B}})
        {
            Text(bold_, QRect(0, y_, lw, kBarHeight), Qt::AlignLeft | Qt::AlignVCenter, name);
            if (p_ && f->Bands)
            {
                p_->setFont(small_);
                PaintBandShareBar(*p_, QRect(lw, y_, width_ - lw, kBarHeight), *f->Bands,
                                  o_.Locale);
            }
            else if (!f->Bands)
                Text(body_, QRect(lw, y_, width_ - lw, kBarHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, NoFigureText());
            y_ += kBarHeight + 6;
        }
        // The bands by the values they span, in the unit of the side that has levels.
        const char unit = GuidanceLevel(a_.Channel(p.Pair.A).UnitCode, 0) > 0
                              ? a_.Channel(p.Pair.A).UnitCode
                              : b_.Channel(p.Pair.B).UnitCode;
        int x = lw;
        // The legend of the four bands runs on one line. Each entry is a 12-wide swatch column,
        // its text and a gap of 20 before the next; nothing wraps.
        for (int band = 0; band < 4; ++band)
        {
            const QString text = BandRangeText(unit, band, sep_);
            if (p_)
            {
                const QRect swatch(x, y_ + (hs - 8) / 2, 8, 8);
                p_->fillRect(swatch, GuidanceBandColor(unit, band));
                p_->setPen(QPen(kReportMuted, 1));
                p_->setBrush(Qt::NoBrush);
                p_->drawRect(swatch.adjusted(0, 0, -1, -1));
            }
            Text(small_, QRect(x + 12, y_, Width(small_, text) + 4, hs), Qt::AlignLeft, text);
            x += 12 + Width(small_, text) + 20;
        }
        y_ += hs + 4;
    }

    // When and how long A and B exceeded a level, over the span the bars show: A's block, then
    // B's, each across the page so that start and end keep their dates and times. Both show the
    // same level, the higher of their verdicts, so that the two can be compared.
    void Periods(const ChannelPair& pair)
    {
        const TKanal& ka = a_.Channel(pair.A);
        const TKanal& kb = b_.Channel(pair.B);
        // Periods are shown only for a unit with guidance levels that both channels share, so that
        // one level means the same on both sides.
        if (!HasGuidanceLevels(ka.UnitCode) || ka.UnitCode != kb.UnitCode)
            return;
        const auto rangeOf = [&](const TAufzeichnung& rec, bool first)
        {
            if (c_.Common)
                return first ? std::pair{c_.CommonA.From, c_.CommonA.To}
                             : std::pair{c_.CommonB.From, c_.CommonB.To};
            return std::pair{0, rec.SampleCount() - 1};
        };
        const auto [fa, ta] = rangeOf(a_, true);
        const auto [fb, tb] = rangeOf(b_, false);
        // Each side needs at least two samples in its range, with From below To.
        if (fa >= ta || fb >= tb)
            return;
        const int level = std::max(ReportPeriodLevel(ka, fa, ta), ReportPeriodLevel(kb, fb, tb));
        const ReportPeriods pa = ReportPeriodsOf(ka, a_.Times, fa, ta, level);
        const ReportPeriods pb = ReportPeriodsOf(kb, b_.Times, fb, tb, level);
        const PeriodsBlockStyle style = PeriodsStyle(sep_, dates_);
        const int hb = Height(bold_);
        const int lw = Width(bold_, QStringLiteral("B ")) + 8;
        const int blockA = PeriodsBlockHeight(pa, style);
        // Need asks for the heading together with A's block only, so the heading stays with A. B's
        // block asks for its own room and may start a new page.
        Need(hb + 2 + blockA);
        Text(bold_, QRect(0, y_, width_, hb), Qt::AlignLeft,
             T(kTextExceedancePeriods) + QStringLiteral(" (") +
                 T(c_.Common ? kTextCommonSpan : kTextWholeRecordings) + ')');
        y_ += hb + 2;
        for (const auto& [name, periods] :
             {std::pair{QStringLiteral("A"), &pa}, std::pair{QStringLiteral("B"), &pb}})
        {
            const int block = PeriodsBlockHeight(*periods, style);
            Need(block);
            Text(bold_, QRect(0, y_, lw, hb), Qt::AlignLeft, name);
            if (p_)
                PaintPeriodsBlock(*p_, QRect(lw, y_, width_ - lw, block), *periods, style);
            y_ += block + 4;
        }
    }

    void Graph(const PairFigures& whole)
    {
        Need(kGraphHeight);
        const QRect r(0, y_, width_, kGraphHeight);
        if (p_)
        {
            CompareGraphInput in;
            in.A = &a_;
            in.B = &b_;
            in.Offsets = c_.Offsets;
            // The view spans both recordings, with B placed by the offsets. When there is no span
            // at all, the default TimeSpan is used.
            const auto all = UnionSpan(a_.Times, b_.Times, c_.Offsets);
            in.View = all.value_or(TimeSpan{});
            in.Pairs = {{whole.Pair, nullptr, nullptr, LargestValue(whole)}};
            // Before and after on one scale: the fall or the rise is what the eye is to see.
            in.YTop = CompareScaleTop({whole});
            in.OnScreen = false;
            in.Locale = o_.Locale;
            in.NameA = RecordingLabel(a_);
            in.NameB = RecordingLabel(b_);
            p_->save();
            p_->setFont(graph_);
            PaintBeforeAfter(*p_, r, in, T(kTextBefore), T(kTextAfter));
            p_->restore();
        }
        y_ += kGraphHeight + 10;
    }

    void Pair(size_t i)
    {
        const PairFigures& whole = c_.WholeFigures[i];
        // A pair starts on a page where at least its heading and graphs fit; each table keeps
        // together on its own.
        Need(Height(heading_) + 4 + kGraphHeight + 10);
        const QColor colour = ColorFromRef(a_.Channel(whole.Pair.A).Color);
        const int hh = Height(heading_);
        if (p_)
            p_->fillRect(QRect(0, y_ + hh / 2 - 5, 10, 10), colour);
        Text(heading_, QRect(16, y_, width_ - 16, hh), Qt::AlignLeft,
             PairLabel(a_, b_, whole.Pair));
        y_ += hh + 4;
        Graph(whole);
        // The common span's table comes first when there is one, then the whole recordings' table.
        // The bars follow the figures that Spoken picks, and the periods follow the pair of the
        // whole figures.
        if (c_.Common)
            Table(T(kTextCommonSpan), c_.CommonFigures[i]);
        Table(T(kTextWholeRecordings), whole);
        Bars(Spoken(i), c_.Common.has_value());
        Periods(whole.Pair);
        y_ += kSectionGap;
    }

    // These are references to the caller's options and data, so they must outlive the pages
    // object; WriteComparisonReport keeps it within its call.
    const ComparisonReportOptions& o_;
    const TAufzeichnung& a_;
    const TAufzeichnung& b_;
    const Comparison& c_;
    const ReportLogo& logo_;
    char sep_;
    QLocale dates_;
};

// Leaves error untouched when it is null. It always returns false, so callers can return its
// result directly.
bool Fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

bool WriteComparisonReport(const QString& path, const ComparisonReportOptions& options,
                           QString* error, int* pageCount)
{
    // All three pointers are dereferenced in the constructor, so a missing one ends the call here,
    // before anything is opened.
    if (!options.A || !options.B || !options.Result)
        return Fail(error, QStringLiteral("nothing to compare"));
    ReportLogo logo;
    QString why;
    // A logo is loaded only when a path is given. A load failure puts the reason into the text's
    // %0 and stops before the output file is opened.
    if (!options.Header.Logo.isEmpty() && !logo.Load(options.Header.Logo, &why))
        return Fail(error, T(kTextLogoUnreadable).replace(QLatin1String("%0"), why));

    try
    {
        // Opened before the pages are made, so that a file that cannot be written is told at once.
        std::vector<std::string> inputs = InputsOf(*options.A);
        // The inputs of both recordings go into one list, which is handed to OutputFile along with
        // the path.
        for (std::string& input : InputsOf(*options.B))
            inputs.push_back(std::move(input));
        OutputFile file(QFile::encodeName(path).toStdString(), inputs);
        // The PDF is made in memory and handed to the file whole, after both runs; Commit comes
        // last.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        int pages = 0;
        {
            // The writer lives in its own scope, so it is gone before the buffer's bytes are read.
            QPdfWriter writer(&buffer);
            SetUpReportWriter(writer, T(kTextComparisonReport) + QStringLiteral(": ") +
                                          RecordingLabel(*options.A) + QStringLiteral(" – ") +
                                          RecordingLabel(*options.B));
            // The counting run has no painter and no total; it yields only the number of pages,
            // which the painting run is then given.
            pages = ComparisonPages(writer, nullptr, options, logo, 0).Run();
            QPainter painter;
            // If painting cannot begin, nothing has been written to the file, and false is
            // returned without a Commit.
            if (!painter.begin(&writer))
                return Fail(error, QStringLiteral("cannot start the PDF"));
            ComparisonPages(writer, &painter, options, logo, pages).Run();
            painter.end();
        }
        const QByteArray& pdf = buffer.data();
        file.Write(pdf.constData(), static_cast<size_t>(pdf.size()));
        file.Commit();
        if (pageCount)
            *pageCount = pages;
    }
    catch (const std::exception& e)
    {
        // Any std::exception from the inputs, the output file or writing to it becomes the text
        // that OutputFailureText gives for it.
        return Fail(error, QString::fromStdString(OutputFailureText(e)));
    }
    return true;
}

} // namespace vurodor
