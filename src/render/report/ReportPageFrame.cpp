// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/report/ReportPageFrame.h"

#include "render/report/ReportDates.h"
#include "render/report/ReportHeader.h"
#include "render/report/ReportTexts.h"
#include "text/ClientReportTexts.h"
#include "text/Texte.h"

#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRect>
#include <QTextLayout>
#include <algorithm>

namespace vurodor
{

namespace
{

constexpr int kTextPage = 326;
constexpr int kResolution = 96;
constexpr qreal kMarginMm = 15;
constexpr int kLogoHeight = 64; // the letterhead's logo, at most this high
constexpr int kSectionGap = 14;

QString Label(int id) { return QString::fromStdString(Txt(id)) + QLatin1Char(':'); }

} // namespace

// The page layout set here decides writer.width() and writer.height(), which the ReportPageFrame
// constructor reads once, so the writer must be set up before a frame is built on it.
void SetUpReportWriter(QPdfWriter& writer, const QString& title)
{
    writer.setResolution(kResolution);
    writer.setCreator(QStringLiteral("VURodor"));
    writer.setTitle(title);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                     QPageLayout::Millimeter));
}

// Works on a copy, so base keeps its size and style; PeriodsStyle also uses this to make a bold
// copy of small_ at small_'s own size.
QFont SizedFont(const QFont& base, qreal points, bool bold, bool italic)
{
    QFont f = base;
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// The footer's line starts at writer.height() - Height(small_); bottom_ ends the body 8 units
// above that line, so body text stays clear of the footer's rule, which is drawn 4 units above it.
ReportPageFrame::ReportPageFrame(QPdfWriter& writer, QPainter* painter, const QFont& base,
                                 int totalPages, qreal titlePoints)
    : writer_(writer), p_(painter), totalPages_(totalPages), small_(SizedFont(base, 7.5)),
      body_(SizedFont(base, 9)), bold_(SizedFont(base, 9, true)),
      italic_(SizedFont(base, 9, false, true)), heading_(SizedFont(base, 11, true)),
      title_(SizedFont(base, titlePoints, true)), graph_(SizedFont(base, 8))
{
    width_ = writer.width();
    bottom_ = writer.height() - Height(small_) - 8;
}

// All measures ask the writer rather than the painter, so both layout passes measure alike,
// including the first one, which has no painter.
int ReportPageFrame::Height(const QFont& f) const { return QFontMetrics(f, &writer_).height(); }

int ReportPageFrame::Width(const QFont& f, const QString& s) const
{
    return QFontMetrics(f, &writer_).horizontalAdvance(s);
}

// The 1 << 20 high box only keeps the measured height from being clipped; its width is the wrap
// width.
int ReportPageFrame::Wrapped(const QFont& f, int width, const QString& s) const
{
    return QFontMetrics(f, &writer_)
        .boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, s)
        .height();
}

// Each paragraph between line breaks is laid out on its own. A paragraph that yields no line still
// adds an empty entry, so "a\n\nb" gives three lines and the blank one keeps its height. Lines are
// trimmed of the spaces at which they broke, and a width below 1 is raised to 1.
QStringList ReportPageFrame::WrapLines(const QFont& f, int width, const QString& s) const
{
    QStringList lines;
    for (const QString& paragraph : s.split(QLatin1Char('\n')))
    {
        QTextLayout layout(paragraph, f, &writer_);
        layout.beginLayout();
        bool any = false;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        {
            line.setLineWidth(std::max(1, width));
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
            any = true;
        }
        layout.endLayout();
        if (!any)
            lines << QString();
    }
    return lines;
}

// Without a painter (the page-counting pass) nothing is drawn, while callers still move y_ as if
// it were.
void ReportPageFrame::Text(const QFont& f, const QRect& r, int flags, const QString& s,
                           const QColor& colour)
{
    if (!p_)
        return;
    p_->setFont(f);
    p_->setPen(colour);
    p_->drawText(r, flags, s);
}

// The y_ > 0 test keeps a block taller than a whole page from breaking forever: at the top of a
// page it is placed anyway, even past bottom_.
void ReportPageFrame::Need(int h)
{
    if (y_ + h > bottom_ && y_ > 0)
        NewPage();
}

// The footer is drawn for the page being left, before the break. page_ is counted in both passes,
// so the pass without a painter ends with the page total that the painting pass gets as
// totalPages.
void ReportPageFrame::NewPage()
{
    Footer();
    if (p_)
        writer_.newPage();
    ++page_;
    y_ = 0;
}

// The page text gets its own width plus 4. footer_ is shortened in the middle to fit the rest less
// a 16-unit gap: with a page text 60 wide, pageWidth is 64 and footer_ gets width_ - 80.
void ReportPageFrame::Footer()
{
    const int top = writer_.height() - Height(small_);
    if (p_)
    {
        p_->setPen(QPen(kReportRule, 1));
        p_->drawLine(0, top - 4, width_, top - 4);
    }
    // Txt's text for kTextPage carries %0 for this page and %1 for the total.
    const QString page = QString::fromStdString(Txt(kTextPage))
                             .replace(QLatin1String("%0"), QString::number(page_))
                             .replace(QLatin1String("%1"), QString::number(totalPages_));
    const int pageWidth = Width(small_, page) + 4;
    const QString text = QFontMetrics(small_, &writer_)
                             .elidedText(footer_, Qt::ElideMiddle, width_ - pageWidth - 16);
    Text(small_, QRect(0, top, width_ - pageWidth - 16, Height(small_)), Qt::AlignLeft, text,
         kReportMuted);
    Text(small_, QRect(width_ - pageWidth, top, pageWidth, Height(small_)), Qt::AlignRight, page,
         kReportMuted);
}

// Reserving the heading plus two body lines keeps a heading from being left alone at the foot of a
// page.
void ReportPageFrame::Heading(const QString& s)
{
    const int h = Height(heading_);
    Need(h + 4 + 2 * Height(body_));
    Text(heading_, QRect(0, y_, width_, h), Qt::AlignLeft, s);
    y_ += h + 4;
}

// Every wrapped line checks for room on its own, so a value may break across pages; the label is
// drawn only beside the first line.
void ReportPageFrame::FlowRow(int labelWidth, const QString& label, const QString& value,
                              const QColor& colour)
{
    const int h = Height(body_);
    const QStringList lines = WrapLines(body_, width_ - labelWidth, value);
    for (int i = 0; i < lines.size(); ++i)
    {
        Need(h);
        if (i == 0)
            Text(bold_, QRect(0, y_, labelWidth, h), Qt::AlignLeft, label);
        Text(body_, QRect(labelWidth, y_, width_ - labelWidth, h), Qt::AlignLeft, lines[i], colour);
        y_ += h;
    }
    y_ += 2;
}

void ReportPageFrame::FlowText(const QFont& f, int x, int width, const QString& text,
                               const QColor& colour)
{
    const int h = Height(f);
    for (const QString& line : WrapLines(f, width, text))
    {
        Need(h);
        Text(f, QRect(x, y_, width, h), Qt::AlignLeft, line, colour);
        y_ += h;
    }
}

// The logo is scaled to at most kLogoHeight high and 40 % of the width, right-aligned at the top.
// A 200 × 100 logo on a 680-unit page gets min(0.64, 1.36) and becomes 128 × 64; a 1000 × 100 logo
// gets min(0.64, 0.272) and becomes 272 × 27.
void ReportPageFrame::Letterhead(const ReportHeader& h, const ReportLogo& logo,
                                 const QLocale& dateLocale)
{
    const int top = y_;
    int logoWidth = 0;
    int logoHeight = 0;
    if (!logo.IsEmpty())
    {
        const QSizeF size = logo.Size();
        const double scale = std::min(kLogoHeight / size.height(), 0.4 * width_ / size.width());
        logoWidth = int(size.width() * scale);
        logoHeight = int(size.height() * scale);
        if (p_)
            logo.Paint(*p_, QRectF(width_ - logoWidth, top, logoWidth, logoHeight));
    }
    // Company and address wrap in the width left of the logo, less a 16-unit gap.
    const int textWidth = width_ - (logoWidth > 0 ? logoWidth + 16 : 0);
    if (!h.Company.trimmed().isEmpty())
    {
        FlowText(heading_, 0, textWidth, h.Company.trimmed());
        y_ += 2;
    }
    if (!h.Address.trimmed().isEmpty())
        FlowText(body_, 0, textWidth, h.Address.trimmed());
    // Below the logo, unless the address ran onto another page already.
    if (page_ == 1)
        y_ = std::max(y_, top + logoHeight);
    y_ += 8;

    // The serial number joins the instrument row; ", " is put in only when there is an instrument,
    // so a serial alone gives just the label and the number.
    QString instrument = h.Instrument.trimmed();
    const QString serial = h.SerialNumber.trimmed();
    if (!serial.isEmpty())
        instrument += (instrument.isEmpty() ? QString() : QStringLiteral(", ")) +
                      QString::fromStdString(Txt(kTextSerialNumber)) + ' ' + serial;
    QString calibrated;
    // An empty or unparsable calibration date leaves calibrated empty, and that row is then
    // skipped.
    if (const QDate date = QDate::fromString(h.CalibrationDate, Qt::ISODate); date.isValid())
        calibrated = ReportDateText(date, dateLocale);
    QStringList client;
    // Client and address share one row, joined by a line break, so WrapLines starts the address on
    // a line of its own.
    for (const QString* s : {&h.Client, &h.ClientAddress})
        if (!s->trimmed().isEmpty())
            client << s->trimmed();
    const std::pair<int, QString> rows[] = {
        {kTextClient, client.join('\n')},  {kTextSite, h.Site.trimmed()},
        {kTextRemark, h.Remark.trimmed()}, {kTextInstrument, instrument},
        {kTextCalibrated, calibrated},     {kTextOperator, h.Operator.trimmed()},
    };
    // The label column is as wide as the widest label among the rows that are shown, plus 12, so
    // the values line up in one column.
    int labelWidth = 0;
    for (const auto& [id, value] : rows)
        if (!value.isEmpty())
            labelWidth = std::max(labelWidth, Width(bold_, Label(id)));
    for (const auto& [id, value] : rows)
        if (!value.isEmpty())
            FlowRow(labelWidth + 12, Label(id), value);
    y_ += 4;
    // Makes sure the closing rule lands on a page with room rather than below bottom_.
    Need(1);
    if (p_)
    {
        p_->setPen(QPen(kReportRule, 1));
        p_->drawLine(0, y_, width_, y_);
    }
    y_ += kSectionGap;
}

// The date lambda holds its own copy of dateLocale, so the style stays usable after this call
// returns.
PeriodsBlockStyle ReportPageFrame::PeriodsStyle(char decimalSeparator,
                                                const QLocale& dateLocale) const
{
    return {bold_,
            body_,
            small_,
            SizedFont(small_, small_.pointSizeF(), true),
            &writer_,
            decimalSeparator,
            [dateLocale](double t) { return ReportDateTimeText(t, dateLocale); }};
}

} // namespace vurodor
