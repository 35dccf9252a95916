// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace vurodor
{

// One bookmark of a PDF: its title and the page it opens (counted from 0).
struct OutlineEntry
{
    QString Title;
    int Page = 0;
};

// The PDF pdf with a flat outline (the reader's bookmarks) of entries, in their order, shown when
// the file is opened. QPdfWriter writes none; qpdf rewrites the finished file with one. False and
// the reason in error when pdf cannot be read or an entry names a page it does not have.
bool AddPdfOutline(const QByteArray& pdf, const std::vector<OutlineEntry>& entries, QByteArray& out,
                   QString* error);

} // namespace vurodor
