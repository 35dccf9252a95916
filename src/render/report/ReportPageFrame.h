// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/report/PeriodsBlock.h"

#include <QColor>
#include <QFont>
#include <QLocale>
#include <QString>
#include <QStringList>

class QPainter;
class QPdfWriter;
class QRect;

namespace vurodor
{

struct ReportHeader;
class ReportLogo;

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

// What the PDF reports share as they lay out their pages: the writer's text measures, the fonts,
// text that flows on from page to page line by line, the letterhead, the page break when a block
// does not fit, and the footer with a text and "page n of m". A report is laid out twice, once
// without a painter to count the pages and once with one to paint them, so text is only drawn when
// there is a painter, while every position is worked out both times.
class ReportPageFrame
{
protected:
    ReportPageFrame(QPdfWriter& writer, QPainter* painter, const QFont& base, int totalPages,
                    qreal titlePoints);

    int Height(const QFont& f) const;
    int Width(const QFont& f, const QString& s) const;
    // The height of text wrapped at width.
    int Wrapped(const QFont& f, int width, const QString& s) const;
    // The lines that text wrapped at width makes; every line break of s starts a line.
    QStringList WrapLines(const QFont& f, int width, const QString& s) const;
    void Text(const QFont& f, const QRect& r, int flags, const QString& s,
              const QColor& colour = Qt::black);

    // Starts a new page when h units do not fit below the current position any more.
    void Need(int h);
    void NewPage();
    // The rule, footer_ on the left (shortened in the middle when long) and the page number.
    void Footer();

    void Heading(const QString& s);
    // A label and its value, the value wrapped at the page's width less labelWidth and set line by
    // line, each on the page it fits: a long value goes on onto the next page instead of off this
    // one.
    void FlowRow(int labelWidth, const QString& label, const QString& value,
                 const QColor& colour = Qt::black);
    // Text wrapped at width from x, line by line as FlowRow sets it.
    void FlowText(const QFont& f, int x, int width, const QString& text,
                  const QColor& colour = Qt::black);
    // The letterhead at the top of the first page: the measurer's company, address and logo, then
    // the job (client and address, site, remark, instrument, serial number, calibration date,
    // operator), closed by a rule. Everything flows onto further pages where it is long.
    void Letterhead(const ReportHeader& header, const ReportLogo& logo, const QLocale& dateLocale);
    // The exceedance periods' block in these pages' fonts, with the report's decimal separator and
    // its one form of dates.
    PeriodsBlockStyle PeriodsStyle(char decimalSeparator, const QLocale& dateLocale) const;

    QPdfWriter& writer_;
    QPainter* p_;
    int totalPages_;
    QFont small_, body_, bold_, italic_, heading_, title_, graph_;
    QString footer_;
    int width_ = 0;
    int bottom_ = 0; // where the footer's band begins, less a gap
    int y_ = 0;
    int page_ = 1;
};

} // namespace vurodor
