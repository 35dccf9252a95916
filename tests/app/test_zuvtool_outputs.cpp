// SPDX-License-Identifier: GPL-3.0-or-later
// Every command that writes a file, against every way its output could destroy what it read or
// pass a failure off as success: the output named as an input (directly, through a link, a hard
// link, the letterhead), a name of a format the command does not write, a folder that is missing
// or cannot be written, a full device, a FIFO, and a full standard output. After each run every
// input holds its bytes and the folder holds nothing it did not hold before, but for a written
// output.
#include "app/ZuvtoolRun.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace vurodor
{
namespace
{

namespace fs = std::filesystem;

const QString kExamples = QStringLiteral(VURODOR_EXAMPLES);

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A folder of the files a command reads, copied from the examples.
class Card
{
public:
    explicit Card(const char* ext) : ext_(QString::fromLatin1(ext))
    {
        // The recording carries the output's extension, so that the check of the name's format
        // lets the output through to the check of the files.
        Copy(ext_ == ".kml" ? "rundweg_freileitung.txt" : "spitzenwert_kueche.txt", Rec());
        Copy("spitzenwert_kueche.txt", At("b.txt"));
        Copy("rundweg_freileitung.gpx", At("walk.gpx"));
        Copy("Bett.9PM", At("bett.9PM"));
        Copy("bericht_logo.svg", At("bericht_logo.svg"));
        // The letterhead too could carry a report's name.
        Copy("bericht_kopf.json", At("kopf.pdf"));
        for (const QString& name : QDir(dir_.path()).entryList(QDir::Files))
            inputs_[name] = Bytes(At(name));
    }

    QString At(const QString& name) const { return dir_.filePath(name); }
    QString At(const char* name) const { return At(QString::fromUtf8(name)); }
    QString Rec() const { return At("rec") + ext_; }
    QString Out() const { return At("out") + ext_; }
    QString Root() const { return dir_.path(); }

    // Every name in the folder, hidden ones too.
    QStringList Listing() const
    {
        QStringList names =
            QDir(dir_.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        std::sort(names.begin(), names.end());
        return names;
    }

    void ExpectInputsUnchanged() const
    {
        for (const auto& [name, bytes] : inputs_)
            EXPECT_TRUE(Bytes(At(name)) == bytes) << name.toStdString() << " was changed";
    }

private:
    void Copy(const char* example, const QString& to)
    {
        ASSERT_TRUE(QFile::copy(kExamples + '/' + QString::fromUtf8(example), to));
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    }

    QString ext_;
    QTemporaryDir dir_;
    std::map<QString, QByteArray> inputs_;
};

struct Writer
{
    const char* name;
    const char* ext;          // a name of the command's format
    const char* wrongExt;     // one of a format it does not write; nullptr where any name goes
    const char* wrongExtSays; // what the refusal of that name says
    bool readsInputs;         // false for config write, which reads only the old file at its output
    bool prints;              // says on standard output what it wrote
    std::function<QStringList(const Card&, const QString& out)> args;
};

const Writer kWriters[] = {
    {"convert", ".txt", nullptr, nullptr, true, false,
     [](const Card& c, const QString& out) {
         return QStringList{QStringLiteral("convert"), c.Rec(), out};
     }},
    {"edit", ".txt", nullptr, nullptr, true, false,
     [](const Card& c, const QString& out)
     {
         return QStringList{QStringLiteral("edit"),
                            c.Rec(),
                            out,
                            QStringLiteral("--comment"),
                            QStringLiteral("5"),
                            QStringLiteral("Tür auf")};
     }},
    {"export", ".csv", ".xlsx", "must end in .csv or .txt", true, true,
     [](const Card& c, const QString& out) {
         return QStringList{QStringLiteral("export"), c.Rec(), QStringLiteral("-o"), out};
     }},
    {"report", ".pdf", ".txt", "must end in .pdf", true, true,
     [](const Card& c, const QString& out)
     {
         return QStringList{QStringLiteral("report"),   c.Rec(),
                            QStringLiteral("--header"), c.At("kopf.pdf"),
                            QStringLiteral("-o"),       out};
     }},
    {"render", ".png", ".jpg", "must end in .png, .svg or .pdf", true, true,
     [](const Card& c, const QString& out) {
         return QStringList{QStringLiteral("render"), c.Rec(), QStringLiteral("-o"), out};
     }},
    {"mp-render", ".svg", ".9PM", "must end in .png, .svg or .pdf", true, true,
     [](const Card& c, const QString& out) {
         return QStringList{QStringLiteral("mp-render"), c.At("bett.9PM"), QStringLiteral("-o"),
                            out};
     }},
    {"kml", ".kml", ".gpx", "must end in .kml", true, true,
     [](const Card& c, const QString& out)
     {
         return QStringList{QStringLiteral("kml"), c.Rec(), c.At("walk.gpx"), QStringLiteral("-o"),
                            out};
     }},
    {"compare", ".pdf", ".csv", "-o takes a .pdf", true, true,
     [](const Card& c, const QString& out)
     {
         return QStringList{QStringLiteral("compare"),
                            c.Rec(),
                            c.At("b.txt"),
                            QStringLiteral("--header"),
                            c.At("kopf.pdf"),
                            QStringLiteral("-o"),
                            out};
     }},
    {"events", ".csv", ".pdf", "-o wants a name ending in .csv or .json", true, true,
     [](const Card& c, const QString& out) {
         return QStringList{QStringLiteral("events"), c.Rec(), QStringLiteral("-o"), out};
     }},
    {"summary", ".json", ".txt", "-o wants a name ending in .csv or .json", true, false,
     [](const Card& c, const QString& out) {
         return QStringList{QStringLiteral("summary"), c.Rec(), QStringLiteral("-o"), out};
     }},
    {"config", ".ZUV", nullptr, nullptr, false, true,
     [](const Card&, const QString& out)
     {
         return QStringList{QStringLiteral("config"), QStringLiteral("write"), out,
                            QStringLiteral("--clock"), QStringLiteral("2024-05-01T08:00:00")};
     }},
};

// A row of the table by its command's name in the test's messages.
void PrintTo(const Writer& w, std::ostream* os) { *os << w.name; }

struct Outcome
{
    int exitCode = -1;
    QByteArray fifo; // what a reader of the output got, where it is a FIFO
    QString err;
};

// The command run in the card's folder (config write reads the presets there), with standard
// output into a file or device if one is given, and the FIFO at fifo read while it runs.
Outcome RunIn(const Card& card, const QStringList& args, const QString& stdoutFile = {},
              const QString& fifo = {})
{
    Outcome r;
    int reader = -1;
    if (!fifo.isEmpty())
        reader = open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    QProcess p;
    p.setWorkingDirectory(card.Root());
    if (!stdoutFile.isEmpty())
        p.setStandardOutputFile(stdoutFile);
    p.start(QStringLiteral(VURODOR_ZUVTOOL), args);
    const auto drain = [&]
    {
        char buffer[65536];
        for (ssize_t n; reader >= 0 && (n = read(reader, buffer, sizeof buffer)) > 0;)
            r.fifo.append(buffer, n);
    };
    // The FIFO holds 64 KiB: its reader has to keep up while the command writes.
    for (int waited = 0; !p.waitForFinished(reader >= 0 ? 20 : 60000) && waited < 3000; ++waited)
        drain();
    drain();
    if (reader >= 0)
        close(reader);
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << args.join(' ').toStdString();
    r.exitCode = p.exitCode();
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

class ZuvtoolOutputs : public ::testing::TestWithParam<Writer>
{
};

// Refused or failed: the status and the message, and not a byte written anywhere.
void ExpectNothingWritten(const Card& card, const QStringList& before, const Outcome& r,
                          int exitCode, const char* message)
{
    EXPECT_EQ(r.exitCode, exitCode) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(message))) << r.err.toStdString();
    EXPECT_EQ(card.Listing(), before) << "nothing partial remains";
    card.ExpectInputsUnchanged();
}

TEST_P(ZuvtoolOutputs, NeverReplacesAnInputAndNeverHidesAFailedWrite)
{
    const Writer& w = GetParam();
    const Card card(w.ext);
    const QString ext = QString::fromLatin1(w.ext);
    const QStringList before = card.Listing();

    // The output as one of the inputs: refused before anything is read.
    if (w.readsInputs)
    {
        // mp-render reads only .9PM files, which its name check refuses first.
        const bool multiPoint = std::string(w.name) == "mp-render";
        const QString input = multiPoint ? card.At("bett.9PM") : card.Rec();
        fs::create_symlink(input.toStdString(), card.At("link" + ext).toStdString());
        fs::create_hard_link(input.toStdString(), card.At("hard" + ext).toStdString());
        const QStringList linked = card.Listing();
        for (const QString& out : {input, card.At("link" + ext), card.At("hard" + ext)})
        {
            SCOPED_TRACE(out.toStdString());
            const char* why = multiPoint && out == input ? "must end in" : "same file";
            ExpectNothingWritten(card, linked, RunIn(card, w.args(card, out)), 64, why);
        }
        ASSERT_TRUE(QFile::remove(card.At("link" + ext)) && QFile::remove(card.At("hard" + ext)));
    }
    if (std::string(w.name) == "report" || std::string(w.name) == "compare")
    {
        SCOPED_TRACE("the letterhead");
        ExpectNothingWritten(card, before, RunIn(card, w.args(card, card.At("kopf.pdf"))), 64,
                             "same file");
    }
    if (w.wrongExt)
    {
        SCOPED_TRACE(w.wrongExt);
        const QString out = card.At("out") + QString::fromLatin1(w.wrongExt);
        ExpectNothingWritten(card, before, RunIn(card, w.args(card, out)), 64, w.wrongExtSays);
    }

    // A folder that cannot take the output: refused with the system's reason.
    {
        SCOPED_TRACE("a folder that does not exist");
        ExpectNothingWritten(card, before, RunIn(card, w.args(card, card.At("fehlt/out") + ext)), 1,
                             "No such file or directory");
    }
    {
        SCOPED_TRACE("a folder that is a file");
        ExpectNothingWritten(card, before, RunIn(card, w.args(card, card.At("b.txt/out") + ext)), 1,
                             "Not a directory");
    }
    if (geteuid() != 0) // the super-user writes into any folder
    {
        SCOPED_TRACE("a read-only folder");
        const QString locked = card.At("locked");
        ASSERT_TRUE(QDir().mkdir(locked));
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
        const QStringList withLocked = card.Listing();
        ExpectNothingWritten(card, withLocked, RunIn(card, w.args(card, locked + "/out" + ext)), 1,
                             "Permission denied");
        EXPECT_TRUE(QDir(locked).isEmpty());
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(QDir().rmdir(locked));
    }

    // A full disk written to through a link to /dev/full, and standard output on it.
    if (w.readsInputs) // config write reads the old file at its output first
    {
        SCOPED_TRACE("/dev/full");
        const QString full = card.At("full") + ext;
        fs::create_symlink("/dev/full", full.toStdString());
        const QStringList withFull = card.Listing();
        ExpectNothingWritten(card, withFull, RunIn(card, w.args(card, full)), 1,
                             "No space left on device");
        EXPECT_TRUE(fs::is_character_file(full.toStdString()));
        ASSERT_TRUE(QFile::remove(full));

        SCOPED_TRACE("a FIFO");
        const QString pipe = card.At("pipe") + ext;
        ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const Outcome r = RunIn(card, w.args(card, pipe), {}, pipe);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_GT(r.fifo.size(), 100) << "the output went through the FIFO";
        EXPECT_TRUE(fs::is_fifo(pipe.toStdString())) << "and it is still one";
        ASSERT_TRUE(QFile::remove(pipe));
        card.ExpectInputsUnchanged();
    }
    {
        SCOPED_TRACE("standard output on /dev/full");
        const Outcome r = RunIn(card, w.args(card, card.Out()), QStringLiteral("/dev/full"));
        EXPECT_EQ(r.exitCode, w.prints ? 1 : 0) << r.err.toStdString();
        EXPECT_EQ(r.err.contains(QStringLiteral("cannot write standard output: No space left on "
                                                "device")),
                  w.prints)
            << r.err.toStdString();
        card.ExpectInputsUnchanged();
        QStringList written = before;
        written << QFileInfo(card.Out()).fileName();
        std::sort(written.begin(), written.end());
        EXPECT_EQ(card.Listing(), written) << "the file itself was written";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, ZuvtoolOutputs, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<Writer>& info)
                         {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(ZuvtoolStandardOutput, AFullOrClosedStandardOutputIsAFailure)
{
    const Card card(".txt");
    const QStringList commands[] = {
        {QStringLiteral("stats"), card.Rec()},
        {QStringLiteral("table"), card.Rec()},
        {QStringLiteral("summary"), card.Rec()},
        {QStringLiteral("compare"), card.Rec(), card.At("b.txt")},
        {QStringLiteral("config"), QStringLiteral("show"), card.At("b.txt")},
        {QStringLiteral("--help")},
    };
    for (const QStringList& args : commands)
    {
        SCOPED_TRACE(args.join(' ').toStdString());
        const Outcome full = RunIn(card, args, QStringLiteral("/dev/full"));
        EXPECT_EQ(full.exitCode, 1);
        EXPECT_TRUE(full.err.contains(
            QStringLiteral("cannot write standard output: No space left on device")))
            << full.err.toStdString();

        // A reader that stops early: the end a shell expects, by the signal or by a message and a
        // failure, never a success.
        std::vector<QByteArray> owned;
        std::vector<char*> argv{const_cast<char*>(VURODOR_ZUVTOOL)};
        for (const QString& a : args)
            owned.push_back(QFile::encodeName(a));
        for (QByteArray& a : owned)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        close(ends[0]);
        const int quiet = open("/dev/null", O_WRONLY);
        const pid_t child = fork();
        if (child == 0)
        {
            dup2(ends[1], STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            execv(VURODOR_ZUVTOOL, argv.data());
            _exit(127);
        }
        close(quiet);
        close(ends[1]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const bool bySignal = WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE;
        const bool byFailure = WIFEXITED(status) && WEXITSTATUS(status) == 1;
        EXPECT_TRUE(bySignal || byFailure) << "status " << status;
    }
}

TEST(ZuvtoolStandardOutput, NoWordAboutAMissingRuntimeFolder)
{
    const Card card(".png");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VURODOR_ZUVTOOL),
            {QStringLiteral("render"), card.Rec(), QStringLiteral("-o"), card.Out()});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    // The recording's voice note is not in the card's folder: that is named, the folder is not.
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_FALSE(err.contains(QLatin1String("XDG_RUNTIME_DIR"))) << err.toStdString();
    EXPECT_TRUE(err.contains(QLatin1String("notiz1.wav"))) << err.toStdString();
}

} // namespace
} // namespace vurodor
