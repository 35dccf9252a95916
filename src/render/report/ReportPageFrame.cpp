// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/report/ReportPageFrame.h"

#include "text/Texte.h"

#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRect>

namespace vurodor
{

namespace
{

constexpr int kTextPage = 326;
constexpr int kResolution = 96;
constexpr qreal kMarginMm = 15;

} // namespace

void SetUpReportWriter(QPdfWriter& writer, const QString& title)
{
    writer.setResolution(kResolution);
    writer.setCreator(QStringLiteral("VURodor"));
    writer.setTitle(title);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                     QPageLayout::Millimeter));
}

QFont SizedFont(const QFont& base, qreal points, bool bold, bool italic)
{
    QFont f = base;
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

ReportPageFrame::ReportPageFrame(QPdfWriter& writer, QPainter* painter, const QFont& base,
                                 int totalPages)
    : writer_(writer), p_(painter), totalPages_(totalPages), small_(SizedFont(base, 7.5))
{
    width_ = writer.width();
    bottom_ = writer.height() - Height(small_) - 8;
}

int ReportPageFrame::Height(const QFont& f) const { return QFontMetrics(f, &writer_).height(); }

int ReportPageFrame::Width(const QFont& f, const QString& s) const
{
    return QFontMetrics(f, &writer_).horizontalAdvance(s);
}

int ReportPageFrame::Wrapped(const QFont& f, int width, const QString& s) const
{
    return QFontMetrics(f, &writer_)
        .boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, s)
        .height();
}

void ReportPageFrame::Text(const QFont& f, const QRect& r, int flags, const QString& s,
                           const QColor& colour)
{
    if (!p_)
        return;
    p_->setFont(f);
    p_->setPen(colour);
    p_->drawText(r, flags, s);
}

void ReportPageFrame::Need(int h)
{
    if (y_ + h > bottom_ && y_ > 0)
        NewPage();
}

void ReportPageFrame::NewPage()
{
    Footer();
    if (p_)
        writer_.newPage();
    ++page_;
    y_ = 0;
}

void ReportPageFrame::Footer()
{
    const int top = writer_.height() - Height(small_);
    if (p_)
    {
        p_->setPen(QPen(kReportRule, 1));
        p_->drawLine(0, top - 4, width_, top - 4);
    }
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

} // namespace vurodor
