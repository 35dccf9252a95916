// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the batch tool says it takes, read from its own usage texts (zuvtool --help and
// zuvtool COMMAND --help), so that the manual page and the completion are checked against the
// tool as it is built, whatever commands it has.
#include "app/ZuvtoolRun.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

namespace vurodor::test
{

struct CommandUsage
{
    QString name;
    QStringList options;                // "-o", "--range", ... in the order of the usage
    QMap<QString, QStringList> choices; // an option's fixed values: "--lang" -> de, en, fr, es
};

// The usage lines of one --help answer without their descriptions (after two or more blanks).
inline QStringList UsageLines(const QByteArray& help)
{
    QStringList lines;
    static const QRegularExpression description(QStringLiteral("\\s{2,}.*$"));
    for (QString line : QString::fromUtf8(help).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    {
        line = line.trimmed();
        if (line.startsWith(QLatin1String("usage: ")))
            line = line.mid(7);
        lines.push_back(line.remove(description));
    }
    return lines;
}

// The commands that zuvtool --help lists.
inline QStringList ToolCommands()
{
    const ToolRun r = Zuvtool({QStringLiteral("--help")});
    EXPECT_EQ(r.exitCode, 0);
    static const QRegularExpression command(QStringLiteral("^zuvtool ([a-z][a-z0-9-]*)"));
    QStringList commands;
    for (const QString& line : UsageLines(r.out))
        if (const QRegularExpressionMatch m = command.match(line);
            m.hasMatch() && !commands.contains(m.captured(1)))
            commands.push_back(m.captured(1));
    return commands;
}

// The options of one command and the fixed (lower-case) values that follow them.
inline CommandUsage UsageOf(const QString& command)
{
    const ToolRun r = Zuvtool({command, QStringLiteral("--help")});
    EXPECT_EQ(r.exitCode, 0) << command.toStdString();
    CommandUsage usage{command, {}, {}};
    static const QRegularExpression option(QStringLiteral("^--?[a-z][a-z0-9-]*$"));
    static const QRegularExpression upper(QStringLiteral("[A-Z]"));
    // The synopsis: the lines before the first empty one, which start the options' descriptions.
    for (const QString& line : UsageLines(r.out.left(r.out.indexOf("\n\n"))))
    {
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (qsizetype i = 0; i < words.size(); ++i)
        {
            QString word = words[i];
            word.remove(QLatin1Char('[')).remove(QLatin1Char(']')).remove(QLatin1String("..."));
            if (!option.match(word).hasMatch())
                continue;
            if (!usage.options.contains(word))
                usage.options.push_back(word);
            if (i + 1 == words.size() || words[i].endsWith(QLatin1Char(']')) ||
                words[i + 1].startsWith(QLatin1Char('[')) ||
                words[i + 1].startsWith(QLatin1Char('-')))
                continue;
            QString value = words[i + 1];
            value.remove(QLatin1Char(']')).remove(QLatin1String("..."));
            for (const QString& alternative : value.split(QLatin1Char('|')))
                if (!alternative.contains(upper) && !usage.choices[word].contains(alternative))
                    usage.choices[word].push_back(alternative);
        }
    }
    return usage;
}

} // namespace vurodor::test
