// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>
#include <memory>

class QPainter;
class QRectF;
class QSvgRenderer;

namespace vurodor
{

// The letterhead of a report that a consultant hands to a client: who measured (company, address,
// logo) and for whom (client, address), and a free remark. Texts may hold line breaks. An empty
// header leaves the report as it is without one.
struct ReportHeader
{
    QString Company;
    QString Address;
    QString Logo; // the path of a PNG or SVG file (or any picture Qt reads); empty for none
    QString Client;
    QString ClientAddress;
    QString Remark;

    bool IsEmpty() const;
    bool operator==(const ReportHeader&) const = default;
};

// Reads a header from a JSON file of this shape (every key optional, every value a string):
//     {"company": "...", "address": "...", "logo": "logo.svg", "client": "...",
//      "client_address": "...", "remark": "..."}
// A logo path relative to the file is taken relative to the file's folder. A file that cannot be
// read, is no JSON object, holds a value that is no string, a key not listed (a typing error
// would otherwise vanish from the report unnoticed) or a key twice (one of the texts would
// vanish): false and the reason in error.
bool ReadReportHeader(const QString& jsonPath, ReportHeader& header, QString* error);

// A logo ready to paint: a bitmap, or a vector drawing that stays vectors in the PDF.
class ReportLogo
{
public:
    ReportLogo();
    ~ReportLogo();
    ReportLogo(ReportLogo&&) noexcept;
    ReportLogo& operator=(ReportLogo&&) noexcept;

    // Loads path: an SVG file (by its name or its first bytes) as vectors, anything else as a
    // picture. False and the reason in error when it cannot be read; the logo is empty then.
    bool Load(const QString& path, QString* error);

    bool IsEmpty() const;
    // The logo's own size, in its own units; the aspect ratio is what counts.
    QSizeF Size() const;
    // Paints the logo into target (keep the aspect ratio when choosing target).
    void Paint(QPainter& p, const QRectF& target) const;

private:
    QImage image_;
    std::unique_ptr<QSvgRenderer> svg_;
};

} // namespace vurodor
