// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QPainter;
class QPdfWriter;
class QRect;

namespace vurodor
{

// The colours of the report pages: rules, shaded rows and quiet text.
inline const QColor kReportRule(160, 160, 160);
inline const QColor kReportStripe(242, 242, 242);
inline const QColor kReportMuted(90, 90, 90);

// A report's writer set up: A4 portrait with margins of 15 mm, 96 units to the inch (the screen's
// pixels, so that the graph and the statistics panels are laid out exactly as on the screen and
// then printed at the paper's resolution), the program as creator and the document's title.
void SetUpReportWriter(QPdfWriter& writer, const QString& title);

// base at that size in points, bold or italic as asked.
QFont SizedFont(const QFont& base, qreal points, bool bold = false, bool italic = false);

// What the PDF reports share as they lay out their pages: the writer's text measures, the page
// break when a block does not fit, and the footer with a text and "page n of m". A report is laid
// out twice, once without a painter to count the pages and once with one to paint them, so text
// is only drawn when there is a painter, while every position is worked out both times.
class ReportPageFrame
{
protected:
    ReportPageFrame(QPdfWriter& writer, QPainter* painter, const QFont& base, int totalPages);

    int Height(const QFont& f) const;
    int Width(const QFont& f, const QString& s) const;
    // The height of text wrapped at width.
    int Wrapped(const QFont& f, int width, const QString& s) const;
    void Text(const QFont& f, const QRect& r, int flags, const QString& s,
              const QColor& colour = Qt::black);

    // Starts a new page when h units do not fit below the current position any more.
    void Need(int h);
    void NewPage();
    // The rule, footer_ on the left (shortened in the middle when long) and the page number.
    void Footer();

    QPdfWriter& writer_;
    QPainter* p_;
    int totalPages_;
    QFont small_;
    QString footer_;
    int width_ = 0;
    int bottom_ = 0; // where the footer's band begins, less a gap
    int y_ = 0;
    int page_ = 1;
};

} // namespace vurodor
