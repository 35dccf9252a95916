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

// What heads a report that a consultant hands to a client. The letterhead says who measured
// (company, address, logo) and belongs to the user; the job says for whom, where, with what and
// by whom (client and address, site, remark, instrument, its serial number and calibration date,
// operator) and belongs to the recordings it was made for. Texts may hold line breaks. An empty
// header leaves the report as it is without one.
struct ReportHeader
{
    // The letterhead.
    QString Company;
    QString Address;
    QString Logo; // the path of a PNG or SVG file (or any picture Qt reads); empty for none
    // The job.
    QString Client;
    QString ClientAddress;
    QString Site;
    QString Remark;
    QString Instrument;
    QString SerialNumber;
    QString CalibrationDate; // ISO 8601, YYYY-MM-DD; empty for none
    QString Operator;

    bool IsEmpty() const;
    bool HasJob() const;
    // The job's fields of other in place of this one's; the letterhead stays.
    void TakeJob(const ReportHeader& other);
    bool operator==(const ReportHeader&) const = default;
};

// The file that keeps a job with its recordings, in their folder.
inline constexpr const char* kJobFileName = "vurodor-job.json";
// The job file of the folder a recording lies in.
QString JobFileOf(const QString& recordingPath);

// Header and job files are small; anything larger is refused unread.
constexpr qint64 kHeaderFileLimit = 1 << 20;
constexpr qint64 kLogoFileLimit = 20 << 20;

// Reads a header from a JSON file of this shape (every key optional, every value a string):
//     {"company": "...", "address": "...", "logo": "logo.svg", "client": "...",
//      "client_address": "...", "site": "...", "remark": "...", "instrument": "...",
//      "serial_number": "...", "calibration_date": "2021-02-01", "operator": "..."}
// A logo path relative to the file is taken relative to the file's folder. A file that cannot be
// read, is larger than 1 MB, is no JSON object, holds a value that is no string, a calibration
// date that is not one, a key not listed (a typing error would otherwise vanish from the report
// unnoticed) or a key twice (one of the texts would vanish): false and the reason in error.
bool ReadReportHeader(const QString& jsonPath, ReportHeader& header, QString* error);

// Reads a job file, the job's keys of the header file only, into the job's fields of job (its
// letterhead stays). False and the reason as ReadReportHeader gives it.
bool ReadReportJob(const QString& jsonPath, ReportHeader& job, QString* error);

// Writes the job's fields of job as a job file (the keys of the fields that are not empty),
// replacing the file only once it is written whole. False and the system's reason in error.
bool WriteReportJob(const QString& jsonPath, const ReportHeader& job, QString* error);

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
