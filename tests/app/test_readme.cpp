// SPDX-License-Identifier: GPL-3.0-or-later
// The README's examples, run as a newcomer types them after ./run.sh: every shell block in a copy
// of the project folder whose release build is this build (./run.sh's own build step left out),
// each block's output against the text shown after it, and the table shown after a command that
// writes a CSV file against that file.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

const QString kSource = QStringLiteral(VURODOR_SOURCE_DIR);

// A fenced block ("sh", "text") or a table, in the README's order.
struct Block
{
    QString kind;
    QString text;
};

std::vector<Block> Blocks(const QString& markdown)
{
    std::vector<Block> blocks;
    const QStringList lines = markdown.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i)
    {
        if (lines[i].startsWith(QLatin1String("```")))
        {
            Block block{lines[i].mid(3).trimmed(), {}};
            while (++i < lines.size() && !lines[i].startsWith(QLatin1String("```")))
                block.text += lines[i] + QLatin1Char('\n');
            blocks.push_back(block);
        }
        else if (lines[i].startsWith(QLatin1Char('|')))
        {
            Block table{QStringLiteral("table"), {}};
            for (; i < lines.size() && lines[i].startsWith(QLatin1Char('|')); ++i)
                table.text += lines[i] + QLatin1Char('\n');
            blocks.push_back(table);
        }
    }
    return blocks;
}

// The cells of a table row "| a | b |".
QStringList Cells(const QString& row)
{
    QStringList cells = row.trimmed().split(QLatin1Char('|'));
    cells = cells.mid(1, cells.size() - 2);
    for (QString& c : cells)
        c = c.trimmed();
    return cells;
}

// The records of a CSV file after RFC 4180.
std::vector<QStringList> CsvRecords(const QString& text)
{
    std::vector<QStringList> records(1);
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i)
    {
        const QChar c = text[i];
        if (quoted && c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == c)
            cell += text[++i];
        else if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char(','))
            records.back() << std::exchange(cell, QString());
        else if (!quoted && c == QLatin1Char('\n'))
        {
            records.back() << std::exchange(cell, QString());
            records.emplace_back();
        }
        else if (quoted || c != QLatin1Char('\r'))
            cell += c;
    }
    if (records.back().isEmpty())
        records.pop_back();
    return records;
}

// Whether the README shows the CSV's cell: the same text, or the number as rounded to the
// decimals shown.
bool Shows(const QString& shown, const QString& cell)
{
    if (shown == cell)
        return true;
    bool number = false;
    const double value = cell.toDouble(&number);
    const qsizetype point = shown.indexOf(QLatin1Char('.'));
    const int decimals = point < 0 ? 0 : int(shown.size() - point - 1);
    return number && std::isfinite(value) && QString::number(value, 'f', decimals) == shown;
}

void WriteScript(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

TEST(Readme, ExamplesRunAsWrittenAndShowWhatTheyGive)
{
    QFile readme(kSource + QStringLiteral("/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const std::vector<Block> blocks = Blocks(QString::fromUtf8(readme.readAll()));

    // The project folder as ./run.sh leaves it: the sample files, run.sh itself, and the release
    // build (this one); installing packages and building are done already.
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString project = temp.filePath(QStringLiteral("vurodor"));
    const QString tools = QFileInfo(QStringLiteral(VURODOR_ZUVTOOL)).absolutePath();
    ASSERT_TRUE(QDir().mkpath(project + "/scripts") &&
                QDir().mkpath(project + "/build/release/src"));
    ASSERT_TRUE(QDir().mkpath(temp.filePath(QStringLiteral("bin"))));
    ASSERT_TRUE(QFile::link(kSource + "/examples", project + "/examples"));
    ASSERT_TRUE(QFile::link(tools, project + "/build/release/src/app"));
    ASSERT_TRUE(QFile::copy(kSource + "/run.sh", project + "/run.sh"));
    WriteScript(project + "/scripts/install-deps.sh", "#!/bin/sh\nexit 0\n");
    WriteScript(temp.filePath(QStringLiteral("bin/cmake")), "#!/bin/sh\nexit 0\n");

    // Every shell block but the one that sets up (./test.sh is this suite), one after the other
    // in one shell, each announced by a mark in the output.
    QByteArray script = "set -euo pipefail\n";
    std::vector<size_t> run;
    for (size_t b = 0; b < blocks.size(); ++b)
    {
        if (blocks[b].kind != QLatin1String("sh") || blocks[b].text.contains("./test.sh"))
            continue;
        script += "printf '@@%s\\n' " + QByteArray::number(run.size()) + '\n';
        script += blocks[b].text.toUtf8();
        run.push_back(b);
    }
    ASSERT_GE(run.size(), 3u) << "the three examples";

    QProcess bash;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("PATH"),
               temp.filePath(QStringLiteral("bin")) + QLatin1Char(':') + env.value("PATH"));
    bash.setProcessEnvironment(env);
    bash.setWorkingDirectory(project);
    bash.start(QStringLiteral("bash"), {QStringLiteral("-c"), QString::fromUtf8(script)});
    ASSERT_TRUE(bash.waitForFinished(300000));
    const QString out = QString::fromUtf8(bash.readAllStandardOutput());
    ASSERT_EQ(bash.exitCode(), 0) << script.toStdString() << out.toStdString()
                                  << bash.readAllStandardError().toStdString();

    for (size_t r = 0; r < run.size(); ++r)
    {
        const size_t b = run[r];
        SCOPED_TRACE(blocks[b].text.toStdString());
        const QString mark = QStringLiteral("@@%1\n").arg(r);
        const qsizetype from = out.indexOf(mark) + mark.size();
        const qsizetype to =
            r + 1 < run.size() ? out.indexOf(QStringLiteral("@@%1\n").arg(r + 1)) : out.size();
        if (b + 1 == blocks.size())
            continue;
        const Block& shown = blocks[b + 1];
        if (shown.kind == QLatin1String("text"))
        {
            EXPECT_EQ(out.mid(from, to - from).toStdString(), shown.text.toStdString());
        }
        if (shown.kind != QLatin1String("table"))
            continue;
        // A table after a command that writes a CSV file shows rows of that file.
        const QRegularExpressionMatch csv =
            QRegularExpression(QStringLiteral("-o (\\S+\\.csv)")).match(blocks[b].text);
        ASSERT_TRUE(csv.hasMatch()) << "a table after a command that writes no CSV file";
        QFile written(project + QLatin1Char('/') + csv.captured(1));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const std::vector<QStringList> records = CsvRecords(QString::fromUtf8(written.readAll()));
        ASSERT_FALSE(records.empty());
        const QStringList rows = shown.text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QStringList columns = Cells(rows[0]);
        ASSERT_GE(rows.size(), 3);
        for (const QString& row : rows.mid(2))
        {
            const QStringList cells = Cells(row);
            bool found = false;
            for (size_t i = 1; i < records.size() && !found; ++i)
            {
                found = true;
                for (qsizetype c = 0; c < columns.size() && found; ++c)
                {
                    const qsizetype column = records[0].indexOf(columns[c]);
                    found = column >= 0 && c < cells.size() &&
                            Shows(cells[c], records[i].value(column));
                }
            }
            EXPECT_TRUE(found) << row.toStdString() << " is no row of "
                               << csv.captured(1).toStdString();
        }
    }
}

} // namespace
} // namespace vurodor
