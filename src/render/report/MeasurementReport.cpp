#include "render/report/MeasurementReport.h"

#include "core/Formats.h"
#include "core/Statistics.h"
#include "render/StatsPanel.h"
#include "render/graph/PaintGraph.h"
#include "render/report/ReportContent.h"
#include "text/Texte.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>

namespace vurodor
{

namespace
{

// The page counts 96 units to the inch, the screen's pixels, so that the graph and the statistics
// panels are laid out exactly as on the screen and then printed at the paper's resolution.
constexpr int kResolution = 96;
constexpr qreal kMarginMm = 15;
constexpr int kGraphHeight = 340;
constexpr int kColumnGap = 16;
constexpr int kHistogramHeight = 60;
constexpr int kSectionGap = 14;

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
constexpr int kTextPage = 326;
constexpr int kTextNoComments = 327;

const QColor kRule(160, 160, 160);
const QColor kStripe(242, 242, 242);
const QColor kMuted(90, 90, 90);

QString T(int id) { return QString::fromStdString(Txt(id)); }

QString Label(int id) { return T(id) + QLatin1Char(':'); }

QFont Sized(const QFont& base, qreal points, bool bold = false, bool italic = false)
{
    QFont f = base;
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// Lays the report out page by page. Run once without a painter to count the pages, then with one
// to paint them: both runs place everything at the same positions.
class ReportPages
{
public:
    ReportPages(QPdfWriter& writer, QPainter* painter, const ReportOptions& options,
                const ReportContent& content, int totalPages)
        : writer_(writer), p_(painter), options_(options), content_(content),
          totalPages_(totalPages), sep_(DecimalSeparatorOf(options.Graph.Locale))
    {
        const QFont& base = options.Font;
        body_ = Sized(base, 9);
        bold_ = Sized(base, 9, true);
        small_ = Sized(base, 7.5);
        italic_ = Sized(base, 9, false, true);
        heading_ = Sized(base, 11, true);
        title_ = Sized(base, 15, true);
        graph_ = Sized(base, 8);
        width_ = writer.width();
        bottom_ = writer.height() - Height(small_) - 8; // the footer's band stays free
    }

    int Run()
    {
        Header();
        Graph();
        Channels();
        Comments();
        Audio();
        Footer();
        return page_;
    }

private:
    int Height(const QFont& f) const { return QFontMetrics(f, &writer_).height(); }
    int Width(const QFont& f, const QString& s) const
    {
        return QFontMetrics(f, &writer_).horizontalAdvance(s);
    }
    // The height of text wrapped at width.
    int Wrapped(const QFont& f, int width, const QString& s) const
    {
        return QFontMetrics(f, &writer_)
            .boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, s)
            .height();
    }

    void Text(const QFont& f, const QRect& r, int flags, const QString& s,
              const QColor& colour = Qt::black)
    {
        if (!p_)
            return;
        p_->setFont(f);
        p_->setPen(colour);
        p_->drawText(r, flags, s);
    }

    // Starts a new page when h units do not fit below the current position any more.
    void Need(int h)
    {
        if (y_ + h > bottom_ && y_ > 0)
            NewPage();
    }

    void NewPage()
    {
        Footer();
        if (p_)
            writer_.newPage();
        ++page_;
        y_ = 0;
    }

    void Footer()
    {
        const int top = writer_.height() - Height(small_);
        if (p_)
        {
            p_->setPen(QPen(kRule, 1));
            p_->drawLine(0, top - 4, width_, top - 4);
        }
        QString page = T(kTextPage);
        page.replace(QLatin1String("%0"), QString::number(page_))
            .replace(QLatin1String("%1"), QString::number(totalPages_));
        const int pageWidth = Width(small_, page) + 4;
        const QString file = QFontMetrics(small_, &writer_)
                                 .elidedText(QString::fromStdString(content_.FileName),
                                             Qt::ElideMiddle, width_ - pageWidth - 16);
        Text(small_, QRect(0, top, width_ - pageWidth - 16, Height(small_)), Qt::AlignLeft, file,
             kMuted);
        Text(small_, QRect(width_ - pageWidth, top, pageWidth, Height(small_)), Qt::AlignRight,
             page, kMuted);
    }

    void Heading(const QString& s)
    {
        const int h = Height(heading_);
        Text(heading_, QRect(0, y_, width_, h), Qt::AlignLeft, s);
        y_ += h + 4;
    }

    void Header()
    {
        const int hs = Height(body_);
        Text(body_, QRect(0, y_, width_, hs), Qt::AlignLeft, T(kTextReport), kMuted);
        y_ += hs + 2;

        QStringList title;
        for (const std::string& line : content_.TitleLines)
            title << QString::fromStdString(line);
        if (title.isEmpty())
            title << QFileInfo(QString::fromStdString(content_.FileName)).fileName();
        const int ht = Height(title_);
        for (const QString& line : title)
        {
            Text(title_, QRect(0, y_, width_, ht), Qt::AlignLeft, line);
            y_ += ht;
        }
        y_ += 6;

        QString range = QStringLiteral("–");
        QString samples = QStringLiteral("–");
        if (content_.From < content_.To)
        {
            range = options_.DateTimeText(content_.FirstTime) + QStringLiteral(" – ") +
                    options_.DateTimeText(content_.LastTime);
            const std::string duration =
                FormatDuration(content_.LastTime - content_.FirstTime, sep_);
            if (!duration.empty())
                range += QStringLiteral("  (") + QString::fromStdString(duration) + ')';
            samples = QString::number(content_.To - content_.From + 1) + QStringLiteral("  (") +
                      QString::number(content_.From) + QStringLiteral(" … ") +
                      QString::number(content_.To) + ')';
        }
        InfoRow(Label(kTextFile), QString::fromStdString(content_.FileName));
        InfoRow(Label(kTextTimeRange), range);
        InfoRow(Label(kTextSamples), samples);
        if (content_.PeakValues)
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
            GraphInput in = options_.Graph;
            in.OnScreen = false; // a copy: the hit rectangles of the screen stay as they are
            p_->save();
            p_->setFont(graph_);
            PaintGraph(*p_, r, in);
            p_->restore();
            p_->setPen(QPen(kRule, 1));
            p_->setBrush(Qt::NoBrush);
            p_->drawRect(r.adjusted(0, 0, -1, -1));
        }
        y_ += kGraphHeight + kSectionGap;
    }

    void Channels()
    {
        if (content_.Channels.empty())
            return;
        const int columnWidth = (width_ - kColumnGap) / 2;
        const int hn = Height(bold_);
        const int panel = 8 * Height(graph_) + kHistogramHeight;
        const int block = hn + 2 + panel + 4 + 2 * Height(body_) + kSectionGap;
        Need(Height(heading_) + 4 + block);
        Heading(T(kTextChannels));
        const size_t n = content_.Channels.size();
        for (size_t k = 0; k < n; k += 2)
        {
            Need(block);
            for (size_t j = k; j < std::min(n, k + 2); ++j)
                ChannelBlock(content_.Channels[j],
                             static_cast<int>(j - k) * (columnWidth + kColumnGap), columnWidth,
                             panel);
            y_ += block;
        }
    }

    void ChannelBlock(int index, int x, int w, int panel)
    {
        TAufzeichnung& rec = *options_.Graph.Recording;
        TKanal& k = rec.Channel(index);
        const int hn = Height(bold_);
        int y = y_;
        QString name = QString::fromStdString(k.DisplayName());
        if (!k.UnitText.empty())
            name += QStringLiteral("  [") + QString::fromStdString(k.UnitText) + ']';
        if (p_)
            p_->fillRect(QRect(x, y + hn / 2 - 5, 10, 10), ColorFromRef(k.Color));
        Text(bold_, QRect(x + 16, y, w - 16, hn), Qt::AlignLeft, name);
        y += hn + 2;
        if (p_)
        {
            p_->save();
            p_->setFont(graph_);
            DrawChannelStats(*p_, QRect(x, y, w, panel), rec, index, true, options_.Graph.Locale);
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
            std::max(Width(bold_, Label(kTextEdgeCriterion)), Width(bold_, Label(kTextThreshold))) +
            8;
        Text(bold_, QRect(x, y, lw, hb), Qt::AlignLeft, Label(kTextEdgeCriterion));
        Text(body_, QRect(x + lw, y, w - lw, hb), Qt::AlignLeft, criterionName);
        y += hb;
        Text(bold_, QRect(x, y, lw, hb), Qt::AlignLeft, Label(kTextThreshold));
        Text(body_, QRect(x + lw, y, w - lw, hb), Qt::AlignLeft, threshold);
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
            p_->setPen(QPen(kRule, 1));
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
            p_->fillRect(QRect(0, y_, width_, h), kStripe);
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
        const double sample = content_.FirstTime;
        return std::max(Width(body_, options_.DateTimeText(sample)),
                        Width(bold_, T(kTextDate) + ' ' + T(kTextTime))) +
               16;
    }

    void Comments()
    {
        const QString heading = T(kTextComments);
        Need(Height(heading_) + 4 + 3 * Height(body_));
        Heading(heading);
        if (content_.Comments.empty())
        {
            const int h = Height(italic_);
            Text(italic_, QRect(0, y_, width_, h), Qt::AlignLeft, T(kTextNoComments), kMuted);
            y_ += h + kSectionGap;
            return;
        }
        const Table t{{T(kTextDate) + ' ' + T(kTextTime), T(kTextComment)}, {TimeColumnWidth()}};
        TableHeader(t);
        int row = 0;
        for (const ReportCommentRow& c : content_.Comments)
        {
            QStringList lines;
            for (const std::string& line : c.Lines)
                lines << QString::fromStdString(line);
            TableRow(t, heading, {options_.DateTimeText(c.Time), lines.join('\n')}, row++);
        }
        y_ += kSectionGap;
    }

    void Audio()
    {
        if (content_.Audio.empty())
            return;
        const QString heading = T(kTextAudioComments);
        Need(Height(heading_) + 4 + 3 * Height(body_));
        Heading(heading);
        const int w = TimeColumnWidth();
        const Table t{{T(kTextStart), T(kTextEnd), T(kTextFile)}, {w, w}};
        TableHeader(t);
        int row = 0;
        for (const ReportAudioRow& a : content_.Audio)
            TableRow(t, heading,
                     {options_.DateTimeText(a.Start), options_.DateTimeText(a.End),
                      QString::fromStdString(a.File)},
                     row++);
    }

    QPdfWriter& writer_;
    QPainter* p_;
    const ReportOptions& options_;
    const ReportContent& content_;
    int totalPages_;
    char sep_;
    QFont body_, bold_, small_, italic_, heading_, title_, graph_;
    int width_ = 0;
    int bottom_ = 0;
    int y_ = 0;
    int page_ = 1;
};

bool Fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

bool WriteMeasurementReport(const QString& path, const ReportOptions& options, QString* error,
                            int* pageCount)
{
    if (!options.Graph.Recording || !options.DateTimeText)
        return Fail(error, QStringLiteral("no recording"));
    TAufzeichnung& rec = *options.Graph.Recording;
    // The figures of the panels and of the graph's scale and edge strip belong to this range.
    makestats(rec, options.Graph.ChannelVisible, options.Graph.EdgeDisplay,
              std::max(1, options.StatsColumns));
    const ReportContent content = BuildReportContent(rec, options.Graph.ChannelVisible);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Fail(error, file.errorString());
    QPdfWriter writer(&file);
    writer.setResolution(kResolution);
    writer.setCreator(QStringLiteral("VURodor"));
    QStringList title;
    for (const std::string& line : content.TitleLines)
        title << QString::fromStdString(line);
    writer.setTitle(title.isEmpty() ? QFileInfo(QString::fromStdString(content.FileName)).fileName()
                                    : title.join(QStringLiteral(" – ")));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                     QPageLayout::Millimeter));

    const int pages = ReportPages(writer, nullptr, options, content, 0).Run();
    QPainter painter;
    if (!painter.begin(&writer))
    {
        file.cancelWriting();
        return Fail(error, QStringLiteral("cannot start the PDF"));
    }
    ReportPages(writer, &painter, options, content, pages).Run();
    painter.end();
    if (file.error() != QFileDevice::NoError)
    {
        const QString why = file.errorString();
        file.cancelWriting();
        return Fail(error, why);
    }
    if (!file.commit())
        return Fail(error, file.errorString());
    if (pageCount)
        *pageCount = pages;
    return true;
}

} // namespace vurodor
