// SPDX-License-Identifier: GPL-3.0-or-later
// zuvtool summary over a folder as a measurer brings it home from a day's work: nested folders, a
// recording that breaks off, notes that are no recording, links. The rows are read back as a
// spreadsheet and a script read them, and compared with zuvtool stats of the same files.
#include "app/ZuvtoolRun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>
#include <vector>

namespace vurodor
{
namespace
{

namespace fs = std::filesystem;
using test::ToolRun;

ToolRun Summary(const QStringList& args)
{
    return test::Zuvtool(QStringList{QStringLiteral("summary")} + args);
}

const QString kKitchen = QStringLiteral(VURODOR_EXAMPLES "/spitzenwert_kueche.txt");
const QString kNight = QStringLiteral(VURODOR_EXAMPLES "/nacht_schlafzimmer.txt");
const QString kWalk = QStringLiteral(VURODOR_EXAMPLES "/rundweg_freileitung.txt");
const QString kColumns = QStringLiteral("file,title,first_time,last_time,duration_s,index,channel,"
                                        "unit,min,max,mean,stddev,p95,edges_per_hour,band_0,"
                                        "band_1,band_2,band_3,error");

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

void WriteFileAt(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

using CsvRow = std::vector<QString>;

// RFC 4180 read independently of the writer: CR LF ends a record, a quoted field may hold commas,
// line breaks and doubled double quotes. Fails the test on anything else.
std::vector<CsvRow> ReadCsv(const QByteArray& bytes)
{
    const QString text = QString::fromUtf8(bytes);
    std::vector<CsvRow> rows;
    CsvRow row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i)
    {
        const QChar c = text[i];
        if (quoted)
        {
            if (c != QLatin1Char('"'))
                field += c;
            else if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"'))
                field += text[++i];
            else
                quoted = false;
        }
        else if (c == QLatin1Char('"'))
        {
            EXPECT_TRUE(field.isEmpty()) << "a quote inside an unquoted field";
            quoted = true;
        }
        else if (c == QLatin1Char(','))
            row.push_back(std::exchange(field, QString()));
        else if (c == QLatin1Char('\r'))
        {
            EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) << "bare CR";
            ++i;
            row.push_back(std::exchange(field, QString()));
            rows.push_back(std::exchange(row, CsvRow()));
        }
        else
        {
            EXPECT_NE(c, QLatin1Char('\n')) << "bare LF";
            field += c;
        }
    }
    EXPECT_FALSE(quoted);
    EXPECT_TRUE(field.isEmpty() && row.empty()) << "the last record has no line end";
    return rows;
}

// The rows after the header, each as column name -> cell, checking the header on the way.
std::vector<std::map<QString, QString>> Records(const QByteArray& csv)
{
    const std::vector<CsvRow> rows = ReadCsv(csv);
    std::vector<std::map<QString, QString>> records;
    if (rows.empty())
    {
        ADD_FAILURE() << "no header";
        return records;
    }
    const QStringList names = kColumns.split(QLatin1Char(','));
    EXPECT_EQ(rows[0], CsvRow(names.begin(), names.end()));
    for (size_t r = 1; r < rows.size(); ++r)
    {
        EXPECT_EQ(rows[r].size(), static_cast<size_t>(names.size())) << "row " << r;
        std::map<QString, QString> record;
        for (size_t i = 0; i < rows[r].size() && i < static_cast<size_t>(names.size()); ++i)
            record[names[static_cast<qsizetype>(i)]] = rows[r][i];
        records.push_back(record);
    }
    return records;
}

// The fixture folder copied into a fresh folder, with links that lead back up and in a circle,
// and an empty sub-folder.
class CardFolder
{
public:
    CardFolder()
    {
        root_ = fs::path(dir_.path().toStdString()) / "karte";
        fs::copy(VURODOR_FIXTURES "/summary", root_, fs::copy_options::recursive);
        fs::create_directory_symlink("../..", root_ / "nested/office/zurueck");
        fs::create_directory_symlink(".", root_ / "nested/hier");
        fs::create_directories(root_ / "leer/auch leer");
    }
    QString Root() const { return QString::fromStdString(root_.string()); }
    QString At(const char* relative) const
    {
        return QString::fromStdString((root_ / relative).string());
    }
    QString Scratch(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }

private:
    QTemporaryDir dir_;
    fs::path root_;
};

TEST(ZuvtoolSummary, FolderWithABrokenFileNotesAndNestedFolders)
{
    const CardFolder card;
    const ToolRun r = Summary({card.Root(), QStringLiteral("--range"), QStringLiteral("all")});
    EXPECT_EQ(r.exitCode, 2) << "a file could not be read";
    EXPECT_EQ(r.err, QStringLiteral("zuvtool summary: %1: Invalid date (4 samples read; line: "
                                    "01.13.2021 22:00:04,0;1,0;2,0;)\n")
                         .arg(card.At("nested/kaputt.txt")));

    const auto rows = Records(r.out);
    std::vector<QString> files;
    for (const auto& row : rows)
        files.push_back(row.at(QStringLiteral("file")));
    // The notes are no recording; the links lead nowhere new; the order is that of the paths.
    EXPECT_EQ(files, (std::vector<QString>{
                         card.At("nested/kaputt.txt"), card.At("nested/office/buero.log"),
                         card.At("nested/office/buero.log"), card.At("schlafzimmer.txt"),
                         card.At("schlafzimmer.txt")}));
    ASSERT_EQ(rows.size(), 5u);

    // The broken file: its row holds the reader's message and nothing else.
    for (const auto& [column, cell] : rows[0])
        EXPECT_TRUE(column == QStringLiteral("file") || column == QStringLiteral("error") ||
                    cell.isEmpty())
            << column.toStdString();
    EXPECT_TRUE(rows[0].at(QStringLiteral("error")).startsWith(QStringLiteral("Invalid date")));

    // An older logger's Latin-1 name, and a mains frequency that never moves: minimum, maximum
    // and mean, but no spread, percentile or edges of a flat range, and no bands for Hz.
    const auto& body = rows[1];
    EXPECT_EQ(body.at(QStringLiteral("title")), QString::fromUtf8("Büro"));
    EXPECT_EQ(body.at(QStringLiteral("channel")), QString::fromUtf8("Körperspannung"));
    EXPECT_EQ(body.at(QStringLiteral("unit")), QStringLiteral("mV"));
    EXPECT_EQ(body.at(QStringLiteral("first_time")), QStringLiteral("2021-03-12T09:00:00.500"));
    EXPECT_EQ(body.at(QStringLiteral("last_time")), QStringLiteral("2021-03-12T09:00:29.500"));
    EXPECT_EQ(body.at(QStringLiteral("duration_s")), QStringLiteral("29"));
    EXPECT_EQ(body.at(QStringLiteral("error")), QString());
    const auto& mains = rows[2];
    EXPECT_EQ(mains.at(QStringLiteral("index")), QStringLiteral("1"));
    EXPECT_EQ(mains.at(QStringLiteral("unit")), QStringLiteral("Hz"));
    for (const char* column : {"min", "max", "mean"})
        EXPECT_EQ(mains.at(QString::fromUtf8(column)), QStringLiteral("50")) << column;
    for (const char* column :
         {"stddev", "p95", "edges_per_hour", "band_0", "band_1", "band_2", "band_3", "error"})
        EXPECT_TRUE(mains.at(QString::fromUtf8(column)).isEmpty()) << column;

    // A title of two lines, one with a comma and quotes, as the viewer stores it; a channel name
    // with a semicolon.
    const auto& bed = rows[3];
    EXPECT_EQ(bed.at(QStringLiteral("title")),
              QString::fromUtf8("Schlafzimmer, \"Bett\" Kopfende \u2013 Nacht 12./13.03."));
    EXPECT_EQ(bed.at(QStringLiteral("channel")), QStringLiteral("B-Feld"));
    EXPECT_EQ(rows[4].at(QStringLiteral("channel")), QString::fromUtf8("HF; Feldstärke"));
    // Of the 60 samples in nT, 12 lie below 20 (20.00 itself counts to the band above), 45 from
    // 20 to below 100, 1 from 100 to below 500, 2 above.
    const double expected[] = {20, 75, 100.0 / 60, 200.0 / 60};
    for (int b = 0; b < 4; ++b)
        EXPECT_DOUBLE_EQ(bed.at(QStringLiteral("band_%1").arg(b)).toDouble(), expected[b]);
    for (int b = 0; b < 4; ++b)
        EXPECT_TRUE(rows[4].at(QStringLiteral("band_%1").arg(b)).isEmpty()) << "mV/m has none";
}

// The figures of stats for the same file and range, channel by channel.
QJsonArray StatsChannels(const QString& file, const QString& range, QJsonObject* whole = nullptr)
{
    const ToolRun r =
        test::Zuvtool({QStringLiteral("stats"), file, QStringLiteral("--range"), range});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    if (whole)
        *whole = o;
    return o[QStringLiteral("channels")].toArray();
}

TEST(ZuvtoolSummary, FiguresAreThoseOfStatsBitForBit)
{
    const CardFolder card;
    const QStringList files = {card.At("schlafzimmer.txt"), card.At("nested/office/buero.log"),
                               kKitchen, kNight, kWalk};
    for (const QString& range : {QStringLiteral("view"), QStringLiteral("all")})
    {
        SCOPED_TRACE(range.toStdString());
        const ToolRun r = Summary(files + QStringList{QStringLiteral("--range"), range});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const auto rows = Records(r.out);
        // Each file's rows one after the other, channel by channel.
        std::map<QString, size_t> firstRow;
        for (size_t i = rows.size(); i-- > 0;)
            firstRow[rows[i].at(QStringLiteral("file"))] = i;
        size_t compared = 0;
        for (const QString& file : files)
        {
            QJsonObject whole;
            const QJsonArray channels = StatsChannels(file, range, &whole);
            ASSERT_EQ(firstRow.count(file), 1u) << file.toStdString();
            size_t next = firstRow[file];
            for (const QJsonValue c : channels)
            {
                ASSERT_LT(next, rows.size());
                const auto& row = rows[next++];
                ++compared;
                SCOPED_TRACE(row.at(QStringLiteral("file")).toStdString() + " " +
                             row.at(QStringLiteral("channel")).toStdString());
                ASSERT_EQ(row.at(QStringLiteral("file")), file);
                EXPECT_EQ(row.at(QStringLiteral("index")).toInt(),
                          c[QStringLiteral("index")].toInt());
                EXPECT_EQ(row.at(QStringLiteral("channel")),
                          c[QStringLiteral("display_name")].toString());
                EXPECT_EQ(row.at(QStringLiteral("unit")),
                          c[QStringLiteral("unit_text")].toString());
                // A figure stats names undefined is an empty cell; the others are its numbers.
                const QJsonArray undefined = c[QStringLiteral("undefined")].toArray();
                for (const char* name : {"min", "max", "mean", "stddev", "p95", "edges_per_hour"})
                {
                    const QString f = QString::fromUtf8(name);
                    if (undefined.contains(f))
                    {
                        EXPECT_TRUE(row.at(f).isEmpty()) << name;
                        continue;
                    }
                    bool ok = false;
                    EXPECT_EQ(row.at(f).toDouble(&ok), c[f].toDouble()) << name;
                    EXPECT_TRUE(ok) << name;
                }
                const QJsonArray bands = c[QStringLiteral("bands")].toArray();
                for (int b = 0; b < 4; ++b)
                {
                    const QString cell = row.at(QStringLiteral("band_%1").arg(b));
                    if (bands.isEmpty())
                        EXPECT_TRUE(cell.isEmpty());
                    else
                        EXPECT_EQ(cell.toDouble(), bands[b].toDouble()) << b;
                }
                if (range == QStringLiteral("all"))
                {
                    EXPECT_EQ(row.at(QStringLiteral("first_time")),
                              whole[QStringLiteral("first_time")].toString());
                    EXPECT_EQ(row.at(QStringLiteral("last_time")),
                              whole[QStringLiteral("last_time")].toString());
                }
            }
        }
        EXPECT_EQ(compared, rows.size());
    }
}

// A recording of one nT channel "B" with the given values, a sample a second or all at one time.
QByteArray OneChannel(const std::vector<double>& values, bool oneInstant = false)
{
    QByteArray log = "Br Date;\"B\";User\r\n";
    for (size_t i = 0; i < values.size(); ++i)
    {
        const size_t s = oneInstant ? 0 : i;
        log += QStringLiteral("01.02.2021 10:%1:%2,0;%3;\r\n")
                   .arg(s / 60, 2, 10, QLatin1Char('0'))
                   .arg(s % 60, 2, 10, QLatin1Char('0'))
                   .arg(QString::number(values[i], 'f', 1).replace('.', ','))
                   .toLatin1();
    }
    return log;
}

TEST(ZuvtoolSummary, UndefinedFiguresAreEmptyAsCompareLeavesThemOut)
{
    const CardFolder card;
    std::vector<double> rarePeaks(100, 5.0);
    rarePeaks[30] = rarePeaks[70] = 400.0;
    std::vector<double> rising;
    for (int i = 0; i < 20; ++i)
        rising.push_back(10.0 + i);
    struct Case
    {
        const char* name;
        QByteArray log;
        std::vector<const char*> undefined; // at least these
    };
    const Case cases[] = {
        {"flat.txt", OneChannel(std::vector<double>(10, 7.0)), {"stddev", "p95", "edges_per_hour"}},
        {"peaks.txt", OneChannel(rarePeaks), {"p95"}},
        {"instant.txt", OneChannel(rising, true), {"edges_per_hour"}},
        {"two.txt", OneChannel({1.0, 2.0}), {}},
    };
    const QString json = card.Scratch("summe.json");
    QStringList files;
    for (const Case& c : cases)
    {
        files << card.Scratch(c.name);
        WriteFileAt(files.back(), c.log);
    }
    const ToolRun r = Summary(files + QStringList{QStringLiteral("--range"), QStringLiteral("all"),
                                                  QStringLiteral("-o"), json});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(ReadFile(json)).array();
    ASSERT_EQ(rows.size(), 4);
    for (int i = 0; i < 4; ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        QJsonObject row;
        for (const QJsonValue r : rows)
            if (r[QStringLiteral("file")].toString() == files[i])
                row = r.toObject();
        ASSERT_FALSE(row.isEmpty());
        const QJsonObject stats = StatsChannels(files[i], QStringLiteral("all"))[0].toObject();
        const ToolRun compared = test::Zuvtool({QStringLiteral("compare"), files[i], files[i]});
        ASSERT_EQ(compared.exitCode, 0) << compared.err.toStdString();
        const QJsonObject figures =
            QJsonDocument::fromJson(compared.out)
                .object()[QStringLiteral("pairs")][0][QStringLiteral("whole")][QStringLiteral("a")]
                .toObject();
        const QJsonArray undefined = stats[QStringLiteral("undefined")].toArray();
        for (const char* name : c.undefined)
            EXPECT_TRUE(undefined.contains(QString::fromUtf8(name))) << name;
        for (const char* name : {"min", "max", "mean", "stddev", "p95", "edges_per_hour"})
        {
            const QString f = QString::fromUtf8(name);
            SCOPED_TRACE(name);
            // Empty (null) in the summary exactly where compare has none and stats names it.
            EXPECT_EQ(row[f].isNull(), figures[f].isNull());
            EXPECT_EQ(row[f].isNull(), undefined.contains(f));
            if (!row[f].isNull())
            {
                EXPECT_EQ(row[f].toDouble(), stats[f].toDouble());
            }
        }
        // Below the minimum a percentile never lies: the one of 0 that was written before.
        if (!row[QStringLiteral("p95")].isNull())
        {
            EXPECT_GE(row[QStringLiteral("p95")].toDouble(), row[QStringLiteral("min")].toDouble());
        }
    }
}

TEST(ZuvtoolSummary, JsonHoldsTheRowsOfTheCsv)
{
    const CardFolder card;
    const QString csvFile = card.Scratch("summe.csv");
    const QString jsonFile = card.Scratch("summe.JSON"); // the extension in any case
    const ToolRun csvRun = Summary({card.Root(), kNight, QStringLiteral("-o"), csvFile});
    const ToolRun jsonRun = Summary({card.Root(), kNight, QStringLiteral("-o"), jsonFile});
    EXPECT_EQ(csvRun.exitCode, 2);
    EXPECT_EQ(jsonRun.exitCode, 2);
    EXPECT_TRUE(csvRun.out.isEmpty() && jsonRun.out.isEmpty()) << "the rows go to the files";
    EXPECT_EQ(csvRun.err, jsonRun.err);

    const auto rows = Records(ReadFile(csvFile));
    QJsonParseError error;
    const QJsonArray objects = QJsonDocument::fromJson(ReadFile(jsonFile), &error).array();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    ASSERT_EQ(static_cast<size_t>(objects.size()), rows.size());
    ASSERT_GT(rows.size(), 5u);
    const QStringList names = kColumns.split(QLatin1Char(','));
    for (size_t r = 0; r < rows.size(); ++r)
    {
        const QJsonObject o = objects[static_cast<qsizetype>(r)].toObject();
        EXPECT_EQ(o.keys().size(), names.size());
        for (const QString& name : names)
        {
            SCOPED_TRACE(std::to_string(r) + " " + name.toStdString());
            const QString cell = rows[r].at(name);
            const QJsonValue v = o[name];
            if (cell.isEmpty())
                EXPECT_TRUE(v.isNull());
            else if (v.isDouble())
                EXPECT_EQ(cell.toDouble(), v.toDouble());
            else
                EXPECT_EQ(cell, v.toString());
        }
    }
}

TEST(ZuvtoolSummary, AnyNumberOfJobsGivesTheSameOutput)
{
    const CardFolder card;
    // Enough files for every job to take several, in folders of their own.
    for (int i = 0; i < 6; ++i)
    {
        const fs::path folder = fs::path(card.Root().toStdString()) / ("tag" + std::to_string(i));
        fs::create_directories(folder);
        for (const QString& example : {kKitchen, kNight, kWalk})
            fs::copy_file(example.toStdString(),
                          folder / fs::path(example.toStdString()).filename());
    }
    const ToolRun one = Summary({card.Root(), QStringLiteral("--jobs"), QStringLiteral("1")});
    EXPECT_EQ(one.exitCode, 2);
    EXPECT_EQ(Records(one.out).size(), 5 + 6 * (4 + 4 + 4)) << "four channels in every example";
    for (const char* jobs : {"2", "3", "64"})
    {
        const ToolRun more =
            Summary({card.Root(), QStringLiteral("--jobs"), QString::fromUtf8(jobs)});
        EXPECT_EQ(more.exitCode, one.exitCode) << jobs;
        EXPECT_TRUE(more.out == one.out) << jobs;
        EXPECT_EQ(more.err, one.err) << jobs;
    }
}

TEST(ZuvtoolSummary, WritesTheFileWholeOrNotAtAll)
{
    const CardFolder card;
    const QString out = card.Scratch("summe.csv");
    WriteFileAt(out, "alter Inhalt, viel länger als die neue Tabelle ..........\r\n");
    const ToolRun toFile = Summary({kNight, QStringLiteral("-o"), out});
    ASSERT_EQ(toFile.exitCode, 0) << toFile.err.toStdString();
    EXPECT_TRUE(toFile.err.isEmpty()) << "nothing to say, and no progress off a terminal";
    const ToolRun toStdout = Summary({kNight});
    EXPECT_TRUE(ReadFile(out) == toStdout.out) << "CSV on standard output without -o";

    const QString nowhere = card.Scratch("fehlt/summe.csv");
    const ToolRun failed = Summary({kNight, QStringLiteral("-o"), nowhere});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.err.contains(QStringLiteral("No such file or directory")))
        << failed.err.toStdString();
    EXPECT_FALSE(QFile::exists(nowhere));
}

TEST(ZuvtoolSummary, ExitCodesAndMessages)
{
    const CardFolder card;
    struct Case
    {
        QStringList args;
        int exitCode;
        const char* err;
    };
    const Case cases[] = {
        {{}, 64, "no file or folder"},
        {{kNight, QStringLiteral("--jobs"), QStringLiteral("0")}, 64, "--jobs"},
        {{kNight, QStringLiteral("--jobs"), QStringLiteral("zwei")}, 64, "--jobs"},
        {{kNight, QStringLiteral("--range"), QStringLiteral("0:5")}, 64, "--range"},
        {{kNight, QStringLiteral("-o"), card.Scratch("summe.txt")}, 64, ".csv or .json"},
        {{kNight, QStringLiteral("--lang"), QStringLiteral("de")}, 64, "unknown option"},
        // Nothing to summarise is a failure, not an empty success: a card not mounted, a typing
        // error in the folder's name.
        {{card.At("leer")}, 1, "no recording found"},
        {{card.At("notizen.txt")}, 2, "notizen.txt: Invalid file"},
        {{card.At("nested/office/buero.log"), card.At("gibtsnicht.txt")}, 2, "Cannot open file"},
        {{QStringLiteral(VURODOR_EXAMPLES "/Bett.9PM")}, 2, "multi-point"},
        {{kNight, QStringLiteral(VURODOR_EXAMPLES)}, 0, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const ToolRun r = Summary(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.err))) << r.err.toStdString();
        // Rows whenever there was anything to read, none after a usage error or nothing found.
        EXPECT_EQ(r.out.startsWith(kColumns.toUtf8() + "\r\n"), c.exitCode == 0 || c.exitCode == 2);
    }
}

// zuvtool run with args and its standard error on a terminal: its exit code, its standard output
// and the text the terminal got.
struct TerminalRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray shown;
};

TerminalRun OnATerminal(const QStringList& args)
{
    TerminalRun run;
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(terminal, 0);
    EXPECT_EQ(grantpt(terminal), 0);
    EXPECT_EQ(unlockpt(terminal), 0);
    QProcess p;
    p.setStandardErrorFile(QString::fromLocal8Bit(ptsname(terminal)));
    p.start(QStringLiteral(VURODOR_ZUVTOOL), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    run.exitCode = p.exitCode();
    run.out = p.readAllStandardOutput();
    fcntl(terminal, F_SETFL, O_NONBLOCK);
    char buffer[4096];
    for (ssize_t n; (n = read(terminal, buffer, sizeof buffer)) > 0;)
        run.shown.append(buffer, n);
    close(terminal);
    return run;
}

TEST(ZuvtoolSummary, ShowsProgressOnATerminalOnly)
{
    const CardFolder card;
    const TerminalRun run =
        OnATerminal({QStringLiteral("summary"), kNight, kKitchen, card.At("nested/kaputt.txt"),
                     QStringLiteral("--jobs"), QStringLiteral("1")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.startsWith(kColumns.toUtf8())) << "the rows are not disturbed";
    const QByteArray& shown = run.shown;

    // The files in the tool's order, by path component by component, wherever the checkout and
    // the temporary folder lie.
    std::vector<std::filesystem::path> order = {kNight.toStdString(), kKitchen.toStdString(),
                                                card.At("nested/kaputt.txt").toStdString()};
    std::sort(order.begin(), order.end());
    const QByteArray clear = "\r\x1b[K";
    for (const QByteArray& step : {clear + "0/3 " + QByteArray::fromStdString(order.front()),
                                   clear + "3/3 " + QByteArray::fromStdString(order.back())})
        EXPECT_TRUE(shown.contains(step)) << step.toStdString() << " in\n" << shown.toStdString();
    // Cleared before the unreadable file is listed, on a line of its own.
    const qsizetype listed = shown.indexOf("zuvtool summary: ");
    ASSERT_GT(listed, 0) << shown.toStdString();
    EXPECT_TRUE(shown.left(listed).endsWith(clear)) << shown.toStdString();
    EXPECT_EQ(shown.count(clear), 2 * 3 + 1) << "each file begun and done, then cleared";
}

TEST(ZuvtoolSummary, ProgressShowsTheControlCharactersOfANameAsQuestionMarks)
{
    const CardFolder card;
    // A name that would set the terminal's title, ring its bell and (as a C1 character in
    // Latin-1) clear its screen.
    const fs::path folder = card.Scratch("odd").toStdString();
    fs::create_directory(folder);
    fs::copy_file(kNight.toStdString(), folder / "nacht\x1b]0;title\x07\x9b"
                                                 "2J.txt");
    const QByteArray shown =
        OnATerminal({QStringLiteral("summary"), QString::fromStdString(folder.string())}).shown;
    EXPECT_TRUE(shown.contains("nacht?]0;title??2J.txt")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("\x1b]")) << shown.toStdString();
    EXPECT_FALSE(shown.contains('\x07')) << shown.toStdString();
}

TEST(ZuvtoolSummary, AFolderReachedTwiceIsListedUnderItsFirstPath)
{
    // Each folder both directly and through a link, the link sorting first in one pair and last
    // in the other: whatever order the system lists them in, the first path is kept.
    const CardFolder card;
    const fs::path root = card.Scratch("zwei").toStdString();
    fs::create_directories(root / "b");
    fs::create_directories(root / "m");
    fs::copy_file(kNight.toStdString(), root / "b/nacht.txt");
    fs::copy_file(kKitchen.toStdString(), root / "m/kueche.txt");
    fs::create_directory_symlink("b", root / "a");
    fs::create_directory_symlink("m", root / "z");
    const ToolRun r = Summary(
        {QString::fromStdString((root / "z").string()), QString::fromStdString(root.string())});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    std::vector<QString> files;
    for (const auto& row : Records(r.out))
        if (files.empty() || files.back() != row.at(QStringLiteral("file")))
            files.push_back(row.at(QStringLiteral("file")));
    EXPECT_EQ(files,
              (std::vector<QString>{QString::fromStdString((root / "a/nacht.txt").string()),
                                    QString::fromStdString((root / "m/kueche.txt").string())}));
}

} // namespace
} // namespace vurodor
