// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/report/MeasurementReport.h"

#include "analysis/BandVerdict.h"
#include "core/Formats.h"
#include "core/Statistics.h"
#include "render/StatsPanel.h"
#include "render/graph/PaintGraph.h"
#include "render/report/BandBar.h"
#include "render/periods/PeriodTexts.h"
#include "render/report/PdfOutline.h"
#include "render/report/PeriodsBlock.h"
#include "render/report/ReportContent.h"
#include "render/report/ReportPageFrame.h"
#include "render/report/ReportTexts.h"
#include "text/Texte.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>

namespace vurodor
{

namespace
{

constexpr int kGraphHeight = 340;
constexpr int kColumnGap = 16;
constexpr int kHistogramHeight = 60;
constexpr int kSectionGap = 14;
constexpr int kLogoHeight = 64; // the letterhead's logo, at most this high
constexpr int kSwatch = 10;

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
    return title.isEmpty() ? QFileInfo(QString::fromStdString(c.FileName)).fileName()
                           : title.join(QStringLiteral(" – "));
}

// The time range of a recording's view with its duration, "–" for an empty view.
QString RangeText(const ReportContent& c, const ReportOptions& o, char sep)
{
    if (c.From >= c.To)
        return QStringLiteral("–");
    QString range =
        o.DateTimeText(c.FirstTime) + QStringLiteral(" – ") + o.DateTimeText(c.LastTime);
    const std::string duration = FormatDuration(c.LastTime - c.FirstTime, sep);
    if (!duration.empty())
        range += QStringLiteral("  (") + QString::fromStdString(duration) + ')';
    return range;
}

// A channel's name with its unit as the report heads it.
QString ChannelTitle(const TKanal& k)
{
    QString name = QString::fromStdString(k.DisplayName());
    if (!k.UnitText.empty())
        name += QStringLiteral("  [") + QString::fromStdString(k.UnitText) + ']';
    return name;
}

// Lays the report out page by page. Run once without a painter to count the pages and find where
// each recording starts, then with one to paint them: both runs place everything at the same
// positions, and the second knows the page numbers that the first found.
class ReportPages : ReportPageFrame
{
public:
    ReportPages(QPdfWriter& writer, QPainter* painter, const ReportDocument& document,
                const std::vector<ReportPart>& parts, const ReportLogo& logo, int totalPages,
                std::vector<int> startPages)
        : ReportPageFrame(writer, painter, parts.front().Options->Font, totalPages),
          document_(document), parts_(parts), logo_(logo), starts_(std::move(startPages))
    {
        starts_.resize(parts.size(), 0);
        const QFont& base = parts.front().Options->Font;
        body_ = SizedFont(base, 9);
        bold_ = SizedFont(base, 9, true);
        italic_ = SizedFont(base, 9, false, true);
        heading_ = SizedFont(base, 11, true);
        title_ = SizedFont(base, 15, true);
        graph_ = SizedFont(base, 8);
        Select(0);
    }

    int Run()
    {
        const bool letterhead = !document_.Header.IsEmpty();
        if (document_.Cover)
        {
            footer_ = T(kTextReport);
            if (letterhead)
                Letterhead();
            Cover();
        }
        else if (letterhead)
            Letterhead();
        for (size_t i = 0; i < parts_.size(); ++i)
        {
            if (i > 0 || document_.Cover)
                NewPage();
            Select(i);
            starts_[i] = page_;
            Header();
            Graph();
            Channels();
            Periods();
            Comments();
            Audio();
        }
        Footer();
        return page_;
    }

    // The page on which each recording starts, counted from 1.
    const std::vector<int>& StartPages() const { return starts_; }

private:
    void Heading(const QString& s)
    {
        const int h = Height(heading_);
        Text(heading_, QRect(0, y_, width_, h), Qt::AlignLeft, s);
        y_ += h + 4;
    }

    void Header()
    {
        const int hs = Height(body_);
        Text(body_, QRect(0, y_, width_, hs), Qt::AlignLeft, T(kTextReport), kReportMuted);
        y_ += hs + 2;

        QStringList title;
        for (const std::string& line : content_->TitleLines)
            title << QString::fromStdString(line);
        if (title.isEmpty())
            title << QFileInfo(QString::fromStdString(content_->FileName)).fileName();
        const int ht = Height(title_);
        for (const QString& line : title)
        {
            Text(title_, QRect(0, y_, width_, ht), Qt::AlignLeft, line);
            y_ += ht;
        }
        y_ += 6;

        const QString range = RangeText(*content_, *options_, sep_);
        QString samples = QStringLiteral("–");
        if (content_->From < content_->To)
        {
            samples = QString::number(content_->To - content_->From + 1) + QStringLiteral("  (") +
                      QString::number(content_->From) + QStringLiteral(" … ") +
                      QString::number(content_->To) + ')';
        }
        InfoRow(Label(kTextFile), QString::fromStdString(content_->FileName));
        InfoRow(Label(kTextTimeRange), range);
        InfoRow(Label(kTextSamples), samples);
        if (content_->PeakValues)
            InfoRow(QString(), T(kTextPeakValue));
        y_ += kSectionGap - 4;
    }

    void InfoRow(const QString& label, const QString& value)
    {
        const int labelWidth =
            std::max({Width(bold_, Label(kTextFile)), Width(bold_, Label(kTextTimeRange)),
                      Width(bold_, Label(kTextSamples))}) +
            12;
        const int h = Wrapped(body_, width_ - labelWidth, value);
        Text(bold_, QRect(0, y_, labelWidth, h), Qt::AlignLeft, label);
        Text(body_, QRect(labelWidth, y_, width_ - labelWidth, h), Qt::AlignLeft | Qt::TextWordWrap,
             value);
        y_ += h + 2;
    }

    void Graph()
    {
        Need(kGraphHeight);
        const QRect r(0, y_, width_, kGraphHeight);
        if (p_)
        {
            GraphInput in = options_->Graph;
            in.OnScreen = false; // a copy: the hit rectangles of the screen stay as they are
            in.PageLayout = true;
            p_->save();
            p_->setFont(graph_);
            PaintGraph(*p_, r, in);
            p_->restore();
            p_->setPen(QPen(kReportRule, 1));
            p_->setBrush(Qt::NoBrush);
            p_->drawRect(r.adjusted(0, 0, -1, -1));
        }
        y_ += kGraphHeight + kSectionGap;
    }

    void Channels()
    {
        if (content_->Channels.empty())
            return;
        const int columnWidth = (width_ - kColumnGap) / 2;
        const int hn = Height(bold_);
        const int panel = 8 * Height(graph_) + kHistogramHeight;
        const int block = hn + 2 + panel + 4 + 2 * Height(body_) + BandRowsHeight() + kSectionGap;
        Need(Height(heading_) + 4 + block);
        Heading(T(kTextChannels));
        const size_t n = content_->Channels.size();
        for (size_t k = 0; k < n; k += 2)
        {
            Need(block);
            for (size_t j = k; j < std::min(n, k + 2); ++j)
                ChannelBlock(content_->Channels[j],
                             static_cast<int>(j - k) * (columnWidth + kColumnGap), columnWidth,
                             panel);
            y_ += block;
        }
    }

    void ChannelBlock(int index, int x, int w, int panel)
    {
        TAufzeichnung& rec = *options_->Graph.Recording;
        TKanal& k = rec.Channel(index);
        const int hn = Height(bold_);
        int y = y_;
        if (p_)
            p_->fillRect(QRect(x, y + hn / 2 - 5, 10, 10), ColorFromRef(k.Color));
        Text(bold_, QRect(x + 16, y, w - 16, hn), Qt::AlignLeft, ChannelTitle(k));
        y += hn + 2;
        if (p_)
        {
            p_->save();
            p_->setFont(graph_);
            DrawChannelStats(*p_, QRect(x, y, w, panel), rec, index, true, options_->Graph.Locale);
            p_->restore();
        }
        y += panel + 4;

        const int hb = Height(body_);
        const int criterion = k.Params.EdgeCriterion;
        const bool chosen = k.Params.EdgeThreshold >= 0 && criterion >= 0 && criterion <= 3;
        const QString criterionName =
            chosen ? T(kTextCriterionNames + criterion) : QStringLiteral("–");
        const QString threshold =
            chosen ? QString::fromStdString(EdgeThresholdText(k, sep_)) : QStringLiteral("–");
        const int lw =
            std::max({Width(bold_, Label(kTextEdgeCriterion)), Width(bold_, Label(kTextThreshold)),
                      Width(bold_, Label(kTextGuidanceBands))}) +
            8;
        Text(bold_, QRect(x, y, lw, hb), Qt::AlignLeft, Label(kTextEdgeCriterion));
        Text(body_, QRect(x + lw, y, w - lw, hb), Qt::AlignLeft, criterionName);
        y += hb;
        Text(bold_, QRect(x, y, lw, hb), Qt::AlignLeft, Label(kTextThreshold));
        Text(body_, QRect(x + lw, y, w - lw, hb), Qt::AlignLeft, threshold);
        y += hb;
        BandRows(k, x, y, w, lw);
    }

    // Per channel with guidance levels, when and how long the level of its verdict was exceeded.
    void Periods()
    {
        const TAufzeichnung& rec = *options_->Graph.Recording;
        const PeriodsBlockStyle style{bold_, body_, small_, SizedFont(small_, small_.pointSizeF(), true),
                                      &writer_, sep_, options_->DateTimeText};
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
            const int block = hn + 2 + PeriodsBlockHeight(periods, style) + 6;
            Need((headed ? 0 : Height(heading_) + 4) + block);
            if (!headed)
                Heading(T(kTextExceedancePeriods));
            headed = true;
            if (p_)
                p_->fillRect(QRect(0, y_ + hn / 2 - 5, 10, 10), ColorFromRef(k.Color));
            Text(bold_, QRect(16, y_, width_ - 16, hn), Qt::AlignLeft, ChannelTitle(k));
            if (p_)
                PaintPeriodsBlock(*p_, QRect(16, y_ + hn + 2, width_ - 16, block - hn - 2),
                                  periods, style);
            y_ += block;
        }
        if (headed)
            y_ += kSectionGap - 6;
    }

    int BandRowsHeight() const { return 2 + Height(body_) + 2 * Height(small_); }

    // The shares of the guidance bands over the range: a bar in the bands' colours, and under it
    // each band's span and share beside its colour, two to a row across the block.
    void BandRows(const TKanal& k, int x, int y, int w, int lw)
    {
        const int hb = Height(body_);
        const int hs = Height(small_);
        y += 2;
        Text(bold_, QRect(x, y, lw, hb), Qt::AlignLeft, Label(kTextGuidanceBands));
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

    // The letterhead at the top of the first page: the measurer's company, address and logo, the
    // client and the remark, closed by a rule.
    void Letterhead()
    {
        const ReportHeader& h = document_.Header;
        const int top = y_;
        int logoWidth = 0;
        int logoHeight = 0;
        if (!logo_.IsEmpty())
        {
            const QSizeF size = logo_.Size();
            const double scale = std::min(kLogoHeight / size.height(), 0.4 * width_ / size.width());
            logoWidth = int(size.width() * scale);
            logoHeight = int(size.height() * scale);
            if (p_)
                logo_.Paint(*p_, QRectF(width_ - logoWidth, top, logoWidth, logoHeight));
        }
        const int textWidth = width_ - (logoWidth > 0 ? logoWidth + 16 : 0);
        int y = top;
        if (!h.Company.trimmed().isEmpty())
        {
            const int hc = Wrapped(heading_, textWidth, h.Company);
            Text(heading_, QRect(0, y, textWidth, hc), Qt::AlignLeft | Qt::TextWordWrap, h.Company);
            y += hc + 2;
        }
        if (!h.Address.trimmed().isEmpty())
        {
            const int ha = Wrapped(body_, textWidth, h.Address);
            Text(body_, QRect(0, y, textWidth, ha), Qt::AlignLeft | Qt::TextWordWrap, h.Address);
            y += ha;
        }
        y_ = std::max(y, top + logoHeight) + 8;

        const int labelWidth =
            std::max(Width(bold_, Label(kTextClient)), Width(bold_, Label(kTextRemark))) + 12;
        QStringList client;
        for (const QString* s : {&h.Client, &h.ClientAddress})
            if (!s->trimmed().isEmpty())
                client << *s;
        if (!client.isEmpty())
            LabelledRow(labelWidth, Label(kTextClient), client.join('\n'));
        if (!h.Remark.trimmed().isEmpty())
            LabelledRow(labelWidth, Label(kTextRemark), h.Remark);
        y_ += 4;
        if (p_)
        {
            p_->setPen(QPen(kReportRule, 1));
            p_->drawLine(0, y_, width_, y_);
        }
        y_ += kSectionGap;
    }

    void LabelledRow(int labelWidth, const QString& label, const QString& value)
    {
        const int h = Wrapped(body_, width_ - labelWidth, value);
        Text(bold_, QRect(0, y_, labelWidth, Height(bold_)), Qt::AlignLeft, label);
        Text(body_, QRect(labelWidth, y_, width_ - labelWidth, h), Qt::AlignLeft | Qt::TextWordWrap,
             value);
        y_ += h + 2;
    }

    // The cover: the report's title, how many recordings it holds, and for each its title, file,
    // time range, the page it starts on and one line per channel with the highest guidance band
    // it reached.
    void Cover()
    {
        const int ht = Height(title_);
        Text(title_, QRect(0, y_, width_, ht), Qt::AlignLeft, T(kTextReport));
        y_ += ht + 2;
        const int hb = Height(body_);
        Text(body_, QRect(0, y_, width_, hb), Qt::AlignLeft,
             Fill(kTextRecordingCount, QString::number(parts_.size())), kReportMuted);
        y_ += hb + kSectionGap;
        Heading(T(kTextContents));
        for (size_t i = 0; i < parts_.size(); ++i)
            CoverEntry(i);
    }

    void CoverEntry(size_t i)
    {
        const ReportPart& part = parts_[i];
        const ReportContent& c = part.Content;
        const char sep = DecimalSeparatorOf(part.Options->Graph.Locale);
        const int hb = Height(body_);
        const int hs = Height(small_);
        const int hbold = Height(bold_);
        Need(hbold + hs + hb + int(c.Channels.size()) * hb + kSectionGap);

        const QString page = starts_[i] > 0 ? QString::number(starts_[i]) : QString();
        const int pageWidth = Width(bold_, QString::number(std::max(totalPages_, 100))) + 8;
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
        Text(body_, QRect(0, y_, width_ - pageWidth, hb), Qt::AlignLeft,
             RangeText(c, *part.Options, sep));
        y_ += hb;
        const TAufzeichnung& rec = *part.Options->Graph.Recording;
        for (const int index : c.Channels)
        {
            const TKanal& k = rec.Channel(index);
            const auto shares = GuidanceBandShares(k, c.From, c.To);
            QString verdict = T(kTextNoGuidanceLevels);
            if (shares)
            {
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
        int last = 0;
        for (int w : t.Widths)
            last += w;
        const int lastWidth = width_ - last - 8;
        int h = Height(body_);
        for (int c = 0; c < cells.size(); ++c)
        {
            const int w =
                c < static_cast<int>(t.Widths.size()) ? t.Widths[size_t(c)] - 8 : lastWidth;
            h = std::max(h, Wrapped(body_, w, cells[c]));
        }
        h += 4;
        if (y_ + h > bottom_)
        {
            NewPage();
            Heading(heading);
            TableHeader(t);
        }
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
        const double sample = content_->FirstTime;
        return std::max(Width(body_, options_->DateTimeText(sample)),
                        Width(bold_, T(kTextDate) + ' ' + T(kTextTime))) +
               16;
    }

    void Comments()
    {
        const QString heading = T(kTextComments);
        Need(Height(heading_) + 4 + 3 * Height(body_));
        Heading(heading);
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
            TableRow(t, heading, {options_->DateTimeText(c.Time), lines.join('\n')}, row++);
        }
        y_ += kSectionGap;
    }

    void Audio()
    {
        if (content_->Audio.empty())
            return;
        const QString heading = T(kTextAudioComments);
        Need(Height(heading_) + 4 + 3 * Height(body_));
        Heading(heading);
        const int w = TimeColumnWidth();
        const Table t{{T(kTextStart), T(kTextEnd), T(kTextFile)}, {w, w}};
        TableHeader(t);
        int row = 0;
        for (const ReportAudioRow& a : content_->Audio)
            TableRow(t, heading,
                     {options_->DateTimeText(a.Start), options_->DateTimeText(a.End),
                      QString::fromStdString(a.File)},
                     row++);
    }

    // The recording whose pages are laid out now.
    void Select(size_t i)
    {
        options_ = parts_[i].Options;
        content_ = &parts_[i].Content;
        sep_ = DecimalSeparatorOf(options_->Graph.Locale);
        footer_ = QString::fromStdString(content_->FileName);
    }

    const ReportDocument& document_;
    const std::vector<ReportPart>& parts_;
    const ReportLogo& logo_;
    const ReportOptions* options_ = nullptr;
    const ReportContent* content_ = nullptr;
    std::vector<int> starts_;
    char sep_ = '.';
    QFont body_, bold_, italic_, heading_, title_, graph_;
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
    if (document.Recordings.empty())
        return Fail(error, QStringLiteral("no recording"));
    for (const ReportOptions& o : document.Recordings)
        if (!o.Graph.Recording || !o.DateTimeText)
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
        parts.push_back({&o, BuildReportContent(rec, o.Graph.ChannelVisible)});
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Fail(error, file.errorString());
    // Made in memory first: the bookmarks are added to the finished PDF.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    int pages = 0;
    {
        QPdfWriter writer(&buffer);
        SetUpReportWriter(writer, parts.size() == 1 && !document.Cover ? PartTitle(parts[0].Content)
                                                                       : T(kTextReport));

        ReportPages counting(writer, nullptr, document, parts, logo, 0, {});
        pages = counting.Run();
        const std::vector<int> starts = counting.StartPages();
        QPainter painter;
        if (!painter.begin(&writer))
        {
            file.cancelWriting();
            return Fail(error, QStringLiteral("cannot start the PDF"));
        }
        ReportPages(writer, &painter, document, parts, logo, pages, starts).Run();
        painter.end();

        QByteArray pdf = buffer.data();
        if (document.Cover)
        {
            std::vector<OutlineEntry> outline{{T(kTextContents), 0}};
            for (size_t i = 0; i < parts.size(); ++i)
                outline.push_back({PartTitle(parts[i].Content), starts[i] - 1});
            QByteArray withOutline;
            if (!AddPdfOutline(pdf, outline, withOutline, &why))
            {
                file.cancelWriting();
                return Fail(error, why);
            }
            pdf = withOutline;
        }
        if (file.write(pdf) != pdf.size())
        {
            why = file.errorString();
            file.cancelWriting();
            return Fail(error, why);
        }
    }
    if (!file.commit())
        return Fail(error, file.errorString());
    if (pageCount)
        *pageCount = pages;
    return true;
}

bool WriteMeasurementReport(const QString& path, const ReportOptions& options, QString* error,
                            int* pageCount)
{
    ReportDocument document;
    document.Recordings.push_back(options);
    return WriteReport(path, document, error, pageCount);
}

} // namespace vurodor
