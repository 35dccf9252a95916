// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The batch tool run as a script runs it, for the tests of its commands.
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vurodor::test
{

struct ToolRun
{
    int exitCode = -1;
    QByteArray out;
    QString err;
};

inline ToolRun Zuvtool(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(VURODOR_ZUVTOOL), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError())};
}

inline QString WriteFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

} // namespace vurodor::test
