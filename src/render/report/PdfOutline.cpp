// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/report/PdfOutline.h"

// qpdf's old smart pointer is not used here: without it its headers compile without a warning.
#define POINTERHOLDER_TRANSITION 4
#include <exception>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace vurodor
{

// The PDF is loaded into memory, a flat chain of bookmark dictionaries is hung under one outline
// dictionary in the document root, and the whole file is written back to memory. out is assigned
// only when every step succeeds, so on failure it keeps what it held.
bool AddPdfOutline(const QByteArray& pdf, const std::vector<OutlineEntry>& entries, QByteArray& out,
                   QString* error)
{
    try
    {
        QPDF doc;
        doc.setSuppressWarnings(true);
        // The name is only what qpdf calls the input in its messages.
        doc.processMemoryFile("report", pdf.constData(), size_t(pdf.size()));
        const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(doc).getAllPages();

        // It is made indirect so that every item can point back to this one object through
        // /Parent.
        QPDFObjectHandle outlines = doc.makeIndirectObject(QPDFObjectHandle::newDictionary());
        outlines.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
        std::vector<QPDFObjectHandle> items;
        for (const OutlineEntry& e : entries)
        {
            // A bad page makes the whole call fail rather than leaving that bookmark out. For
            // example, a three-page PDF with Page 3 reports "names page 4 of 3".
            if (e.Page < 0 || size_t(e.Page) >= pages.size())
            {
                if (error)
                    *error = QStringLiteral("bookmark \"%1\" names page %2 of %3")
                                 .arg(e.Title)
                                 .arg(e.Page + 1)
                                 .arg(pages.size());
                return false;
            }
            // Each item is made indirect so that the /Prev, /Next and /Parent links all refer to
            // the same object.
            QPDFObjectHandle item = doc.makeIndirectObject(QPDFObjectHandle::newDictionary());
            item.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(e.Title.toStdString()));
            item.replaceKey("/Parent", outlines);
            item.replaceKey("/Dest",
                            QPDFObjectHandle::newArray({pages[size_t(e.Page)].getObjectHandle(),
                                                        QPDFObjectHandle::newName("/Fit")}));
            // Each new item links back to the previous one, and the previous one links forward to
            // it. Together they form the doubly linked sibling list a PDF outline expects.
            if (!items.empty())
            {
                item.replaceKey("/Prev", items.back());
                items.back().replaceKey("/Next", item);
            }
            items.push_back(item);
        }
        // With no entries, the document is rewritten without an outline and its page mode is left
        // as it was.
        if (!items.empty())
        {
            outlines.replaceKey("/First", items.front());
            outlines.replaceKey("/Last", items.back());
            // The count is the number of items, because the list has only one level.
            outlines.replaceKey("/Count", QPDFObjectHandle::newInteger(int64_t(items.size())));
            QPDFObjectHandle root = doc.getRoot();
            root.replaceKey("/Outlines", outlines);
            // This makes the reader open with its bookmark panel shown.
            root.replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));
        }

        QPDFWriter writer(doc);
        writer.setOutputMemory();
        writer.write();
        const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
        out = QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()),
                         qsizetype(buffer->getSize()));
        return true;
    }
    catch (const std::exception& e)
    {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
}

} // namespace vurodor
