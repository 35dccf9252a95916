// SPDX-License-Identifier: GPL-3.0-or-later
// zuvtool config and mp-render with the files a card and an editor leave: timers that cannot run,
// an old CONFIG.ZUV that is something else, multi-point files with a byte order mark or a blank
// last line.
#include "app/ZuvtoolRun.h"
#include "config/TConfigZUV.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace vurodor
{
namespace
{

using test::ToolRun;
using test::WriteFile;
using test::Zuvtool;

QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray KeepBlock(char fill)
{
    QByteArray block(16, fill);
    block[11] = char(CmdKeep);
    return block;
}

class ZuvtoolConfig : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    // A fixed clock, so that a switch-on can lie before it.
    ToolRun Write(const QString& path, const QStringList& more = {})
    {
        return Zuvtool(QStringList{"config", "write", path, "--clock", "2026-12-19T19:02:00"} +
                       more);
    }
    QTemporaryDir dir_;
};

TEST_F(ZuvtoolConfig, ASwitchOffNotAfterTheSwitchOnIsAUsageErrorAndWritesNothing)
{
    const QString path = Path("t.zuv");
    for (const char* off : {"2026-12-19T00:00:00", "2026-12-20T00:00:00"})
    {
        const ToolRun run = Write(path, {"--on", "2026-12-20T00:00:00", "--off", off});
        EXPECT_EQ(run.exitCode, 64) << off;
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("zuvtool config write: The switch-off (%1) "
                                                      "must come after the switch-on "
                                                      "(2026-12-20T00:00:00).\nusage:")
                                           .arg(QString::fromLatin1(off))))
            << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(path));
    }
    const ToolRun run =
        Write(path, {"--on", "2026-12-20T00:00:00", "--off", "2026-12-20T00:00:01"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(ReadBytes(path).size(), 16 * 12);
}

TEST_F(ZuvtoolConfig, ASwitchOnInThePastIsWrittenWithAWarning)
{
    const QString path = Path("past.zuv");
    const ToolRun run = Write(path, {"--on", "2026-12-19T00:59:00"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err,
              "zuvtool config write: warning: The switch-on (2026-12-19T00:59:00) lies before "
              "the time the meter's clock is set to (2026-12-19T19:02:00).\n");
    EXPECT_EQ(ReadBytes(path).size(), 16 * 9);
    EXPECT_EQ(Write(path, {"--on", "2026-12-19T19:02:01"}).err, "");
}

// The commands of other kinds that the old file held are carried over and counted.
TEST_F(ZuvtoolConfig, KeptCommandsAreCounted)
{
    const QByteArray old = KeepBlock('a') + KeepBlock('b') + KeepBlock('c') + QByteArray(7, 'x');
    const QString path = WriteFile(dir_, "CONFIG.ZUV", old);
    const ToolRun run = Write(path);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err,
              QStringLiteral("zuvtool config write: %1: 3 commands of this card's file are "
                             "kept unchanged.\n")
                  .arg(path));
    const QByteArray written = ReadBytes(path);
    EXPECT_EQ(written.size(), 48 + 128);
    EXPECT_EQ(written.left(48), old.left(48));
}

// 50 MB of random bytes by that name are no CONFIG.ZUV: refused, and left as they were. Before,
// they were read whole and 14 random blocks went to the meter as kept commands.
TEST_F(ZuvtoolConfig, ALargeFileIsRefusedAndLeftAsItWas)
{
    QByteArray noise(50 * 1000 * 1000, '\0');
    std::mt19937 random(28);
    for (char& c : noise)
        c = static_cast<char>(random());
    const QString path = WriteFile(dir_, "big.zuv", noise);
    const QByteArray before = QCryptographicHash::hash(noise, QCryptographicHash::Sha256);
    noise.clear();

    const ToolRun run = Write(path);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              QStringLiteral("zuvtool config write: %1 is not a CONFIG.ZUV: it holds 50000000 "
                             "bytes, at most 65536 are possible. It is left as it is.\n")
                  .arg(path));
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(QCryptographicHash::hash(ReadBytes(path), QCryptographicHash::Sha256), before);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"big.zuv"});

    const ToolRun show = Zuvtool({"config", "show", path});
    EXPECT_EQ(show.exitCode, 1);
    EXPECT_TRUE(show.err.contains("is not a CONFIG.ZUV")) << show.err.toStdString();
}

// What is no regular file is not read for kept commands: a pipe would wait for a writer (and a
// device such as /dev/zero never end). The pipe has a reader, so that what is written to it can
// go somewhere. (No test writes to a device of the system: the program runs as any user, the
// tests may run as root.)
TEST_F(ZuvtoolConfig, APipeIsNotReadForKeptCommands)
{
    const QString fifo = Path("CONFIG.ZUV");
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const int reader = ::open(fifo.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const ToolRun run = Write(fifo); // fails when the tool does not end
    ::close(reader);
    EXPECT_FALSE(run.err.contains("CONFIG.ZUV:")) << run.err.toStdString();
}

TEST_F(ZuvtoolConfig, ShowSaysThatAFileIsEmpty)
{
    const QString path = WriteFile(dir_, "empty.zuv", QByteArray());
    const ToolRun run = Zuvtool({"config", "show", path});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              QStringLiteral("zuvtool config show: %1 is empty; it holds no command\n").arg(path));
}

// The same measurement as the meter writes it and as an editor saves it again ("UTF-8 with BOM",
// LF, a blank line at the end) gives the same picture, byte for byte.
TEST(ZuvtoolMpRender, AFileAsEditorsLeaveItRendersAsTheMetersOwn)
{
    QTemporaryDir dir;
    const QByteArray meter = ReadBytes(QStringLiteral(VURODOR_EXAMPLES "/Bett.9PM"));
    ASSERT_TRUE(meter.contains("\r\n"));
    QByteArray edited = "\xEF\xBB\xBF" + meter;
    edited.replace("\r\n", "\n");
    edited += "\n \n";
    const QString a = WriteFile(dir, "meter.9PM", meter);
    const QString b = WriteFile(dir, "edited.9PM", edited);
    for (const QString& in : {a, b})
    {
        const ToolRun run = Zuvtool({"mp-render", in, "-o", in + ".png", "--size", "100"});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
    const QByteArray picture = ReadBytes(a + ".png");
    EXPECT_GT(picture.size(), 1000);
    EXPECT_EQ(ReadBytes(b + ".png"), picture);
}

TEST(ZuvtoolMpRender, AReaderErrorNamesTheFileAndItsLine)
{
    QTemporaryDir dir;
    const QString in = WriteFile(dir, "short.9PM", "BBE;P;a;b;c;\r\n1;x;1;2;3;\r\n\r\n2;x;4\r\n");
    const ToolRun run = Zuvtool({"mp-render", in, "-o", dir.filePath("out.png")});
    EXPECT_EQ(run.exitCode, 1);
    // The painting commands start Qt's GUI side, which may note its environment first.
    const QString message = QStringLiteral("zuvtool mp-render: %1, line 4: values for 1 of the "
                                           "header's 3 columns\n")
                                .arg(in);
    EXPECT_TRUE(run.err.endsWith(message)) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("out.png")));
}

} // namespace
} // namespace vurodor
