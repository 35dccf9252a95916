// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/report/ReportHeader.h"

#include "core/OutputFile.h"
#include "core/VError.h"
#include "text/ClientReportTexts.h"
#include "text/Texte.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>
#include <QXmlStreamReader>

namespace vurodor
{

namespace
{

bool Fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

// An SVG file by its name, or by an <svg> root element whatever the name.
bool IsSvg(const QString& path)
{
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive) ||
        path.endsWith(QLatin1String(".svgz"), Qt::CaseInsensitive))
        return true;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(f.read(1 << 16));
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement)
            return xml.name() == QLatin1String("svg");
    return false;
}

// The raw JSON string token that starts at bytes[at] (a double quote), with its quotes; at moves
// past it.
QByteArray StringToken(const QByteArray& bytes, qsizetype& at)
{
    const qsizetype start = at++;
    while (at < bytes.size() && bytes[at] != '"')
        at += bytes[at] == '\\' ? 2 : 1;
    ++at;
    return bytes.mid(start, at - start);
}

void SkipBlanks(const QByteArray& bytes, qsizetype& at)
{
    while (at < bytes.size() &&
           (bytes[at] == ' ' || bytes[at] == '\t' || bytes[at] == '\n' || bytes[at] == '\r'))
        ++at;
}

// The first key that the object in bytes names twice, or nothing. The JSON reader keeps the last
// value of a key given twice without a word, and a letterhead would lose a line unseen. bytes is
// an object whose members are all texts (checked before), so that it reads as key, colon, text,
// comma; the keys are decoded by the JSON reader, so that escapes compare as what they stand for.
QString DuplicatedKey(const QByteArray& bytes)
{
    QSet<QString> seen;
    qsizetype at = bytes.indexOf('{') + 1;
    for (;;)
    {
        SkipBlanks(bytes, at);
        if (at >= bytes.size() || bytes[at] != '"')
            return {};
        const QByteArray token = StringToken(bytes, at);
        const QString key = QJsonDocument::fromJson("[" + token + "]").array().at(0).toString();
        if (seen.contains(key))
            return key;
        seen.insert(key);
        SkipBlanks(bytes, at);
        ++at; // the colon
        SkipBlanks(bytes, at);
        StringToken(bytes, at);
        SkipBlanks(bytes, at);
        ++at; // a comma, or the closing brace
    }
}

QString TooLarge(const QString& path, qint64 limit)
{
    return path + QStringLiteral(": ") +
           QString::fromStdString(Txt(kTextLargerThanMb))
               .replace(QLatin1String("%0"), QString::number(limit >> 20));
}

struct Field
{
    const char* key;
    QString ReportHeader::*field;
    bool job;
};

constexpr Field kFields[] = {
    {"company", &ReportHeader::Company, false},
    {"address", &ReportHeader::Address, false},
    {"logo", &ReportHeader::Logo, false},
    {"client", &ReportHeader::Client, true},
    {"client_address", &ReportHeader::ClientAddress, true},
    {"site", &ReportHeader::Site, true},
    {"remark", &ReportHeader::Remark, true},
    {"instrument", &ReportHeader::Instrument, true},
    {"serial_number", &ReportHeader::SerialNumber, true},
    {"calibration_date", &ReportHeader::CalibrationDate, true},
    {"operator", &ReportHeader::Operator, true},
};

QString KnownKeys(bool jobOnly)
{
    QStringList keys;
    for (const Field& f : kFields)
        if (f.job || !jobOnly)
            keys << QLatin1String(f.key);
    return keys.join(QStringLiteral(", "));
}

// Reads the keys of a header or job file into h; only the job's keys when jobOnly.
bool ReadFields(const QString& jsonPath, ReportHeader& h, bool jobOnly, QString* error)
{
    QFile file(jsonPath);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(error, jsonPath + QStringLiteral(": ") + file.errorString());
    // Refused unread when larger than any header: a file named by mistake is not parsed for
    // seconds into a gigabyte of memory. A pipe has no size; it is read up to the limit.
    if (file.size() > kHeaderFileLimit)
        return Fail(error, TooLarge(jsonPath, kHeaderFileLimit));
    QByteArray bytes = file.read(kHeaderFileLimit + 1);
    if (bytes.size() > kHeaderFileLimit)
        return Fail(error, TooLarge(jsonPath, kHeaderFileLimit));
    // A byte order mark, as some editors on other systems write one.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parse);
    if (parse.error != QJsonParseError::NoError)
        return Fail(error, QStringLiteral("%1: not JSON at character %2: %3")
                               .arg(jsonPath)
                               .arg(parse.offset)
                               .arg(parse.errorString()));
    if (!doc.isObject())
        return Fail(error, jsonPath + QStringLiteral(": not a JSON object"));

    const QJsonObject o = doc.object();
    for (auto it = o.begin(); it != o.end(); ++it)
    {
        bool known = false;
        for (const Field& f : kFields)
        {
            if (it.key() != QLatin1String(f.key) || (jobOnly && !f.job))
                continue;
            known = true;
            if (!it.value().isString())
                return Fail(error,
                            QStringLiteral("%1: \"%2\" is not a text").arg(jsonPath, it.key()));
            h.*(f.field) = it.value().toString();
        }
        if (!known)
            return Fail(error, QStringLiteral("%1: unknown key \"%2\" (known: %3)")
                                   .arg(jsonPath, it.key(), KnownKeys(jobOnly)));
    }
    const QString date = h.CalibrationDate.trimmed();
    if (!date.isEmpty() && !QDate::fromString(date, Qt::ISODate).isValid())
        return Fail(error, QStringLiteral("%1: \"calibration_date\" is not a date "
                                          "(YYYY-MM-DD): %2")
                               .arg(jsonPath, date));
    h.CalibrationDate = date;
    if (const QString twice = DuplicatedKey(bytes); !twice.isEmpty())
        return Fail(error, QStringLiteral("%1: \"%2\" is given twice").arg(jsonPath, twice));
    if (!h.Logo.isEmpty() && QFileInfo(h.Logo).isRelative())
        h.Logo = QDir::cleanPath(QFileInfo(jsonPath).absoluteDir().filePath(h.Logo));
    return true;
}

} // namespace

bool ReportHeader::IsEmpty() const
{
    for (const Field& f : kFields)
        if (!(this->*(f.field)).trimmed().isEmpty())
            return false;
    return true;
}

bool ReportHeader::HasJob() const
{
    for (const Field& f : kFields)
        if (f.job && !(this->*(f.field)).trimmed().isEmpty())
            return true;
    return false;
}

void ReportHeader::TakeJob(const ReportHeader& other)
{
    for (const Field& f : kFields)
        if (f.job)
            this->*(f.field) = other.*(f.field);
}

QString JobFileOf(const QString& recordingPath)
{
    return QFileInfo(recordingPath).absoluteDir().filePath(QLatin1String(kJobFileName));
}

bool ReadReportHeader(const QString& jsonPath, ReportHeader& header, QString* error)
{
    ReportHeader h;
    if (!ReadFields(jsonPath, h, false, error))
        return false;
    header = h;
    return true;
}

bool ReadReportJob(const QString& jsonPath, ReportHeader& job, QString* error)
{
    ReportHeader h;
    if (!ReadFields(jsonPath, h, true, error))
        return false;
    job.TakeJob(h);
    return true;
}

bool WriteReportJob(const QString& jsonPath, const ReportHeader& job, QString* error)
{
    QJsonObject o;
    for (const Field& f : kFields)
        if (f.job && !(job.*(f.field)).trimmed().isEmpty())
            o.insert(QLatin1String(f.key), job.*(f.field));
    const QByteArray bytes = QJsonDocument(o).toJson(QJsonDocument::Indented);
    try
    {
        OutputFile file(QFile::encodeName(jsonPath).toStdString());
        file.Write(bytes.constData(), size_t(bytes.size()));
        file.Commit();
    }
    catch (const VError& e)
    {
        return Fail(error, QString::fromUtf8(e.what()));
    }
    return true;
}

ReportLogo::ReportLogo() = default;
ReportLogo::~ReportLogo() = default;
ReportLogo::ReportLogo(ReportLogo&&) noexcept = default;
ReportLogo& ReportLogo::operator=(ReportLogo&&) noexcept = default;

bool ReportLogo::Load(const QString& path, QString* error)
{
    image_ = QImage();
    svg_.reset();
    const QFileInfo info(path);
    if (!info.isFile())
        return Fail(error, path + QStringLiteral(": no such file"));
    if (info.size() > kLogoFileLimit)
        return Fail(error, TooLarge(path, kLogoFileLimit));
    if (IsSvg(path))
    {
        auto svg = std::make_unique<QSvgRenderer>(path);
        if (!svg->isValid() || svg->defaultSize().isEmpty())
            return Fail(error, path + QStringLiteral(": not a readable SVG drawing"));
        svg_ = std::move(svg);
        return true;
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return Fail(error, path + QStringLiteral(": ") + reader.errorString());
    image_ = std::move(image);
    return true;
}

bool ReportLogo::IsEmpty() const { return !svg_ && image_.isNull(); }

QSizeF ReportLogo::Size() const
{
    if (svg_)
        return svg_->viewBoxF().isEmpty() ? QSizeF(svg_->defaultSize()) : svg_->viewBoxF().size();
    return image_.size();
}

void ReportLogo::Paint(QPainter& p, const QRectF& target) const
{
    if (svg_)
        svg_->render(&p, target);
    else if (!image_.isNull())
    {
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(target, image_);
        p.restore();
    }
}

} // namespace vurodor
