// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of every command: the forms scripts have always used and the same options
// written "--opt=value" (positional arguments anywhere, values that start with "-", repeated
// options) do the same, and wrong arguments name the option and exit with 64.
#include "app/ZuvtoolRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

using test::ToolRun;
using test::Zuvtool;

// A command line written as one text: words split at blanks, %N and the like standing for the
// sample files, %O for the output's path without its extension.
QStringList Words(const char* line, const QString& out)
{
    // The trailing slash lets each placeholder simply append a file name; VURODOR_EXAMPLES is a
    // string literal joined to "/" at compile time.
    const QString examples = QStringLiteral(VURODOR_EXAMPLES "/");
    QStringList words;
    // Words are split at single blanks and empty parts are dropped, so no argument can hold a
    // blank; that is why the preset name is written %P and put in only after splitting, where it
    // stays one argument.
    for (QString word : QString::fromUtf8(line).split(QLatin1Char(' '), Qt::SkipEmptyParts))
    {
        // The placeholders are replaced in place, one after another, inside the single word; a
        // word without any placeholder passes through unchanged, including a literal backslash-n
        // as in the edit comment.
        word.replace(QLatin1String("%N"), examples + "nacht_schlafzimmer.txt")
            .replace(QLatin1String("%A"), examples + "nacht_schlafzimmer_nachher.txt")
            .replace(QLatin1String("%K"), examples + "spitzenwert_kueche.txt")
            .replace(QLatin1String("%W"), examples + "rundweg_freileitung.txt")
            .replace(QLatin1String("%T"), examples + "rundweg_freileitung.gpx")
            .replace(QLatin1String("%B"), examples + "Bett.9PM")
            .replace(QLatin1String("%H"), examples + "bericht_kopf.json")
            .replace(QLatin1String("%P"), QStringLiteral("Factory Setting mG"))
            .replace(QLatin1String("%O"), out);
        words.push_back(word);
    }
    return words;
}

// What a run leaves: its status, what it printed and the file it wrote.
struct Result
{
    // Stays -1 only until RunAndRead fills it from the run.
    int exitCode = -1;
    QByteArray out;
    QString err;
    // The bytes of the output file, or empty when there is no file at that path or it cannot be
    // opened.
    QByteArray written;
};

// Runs the tool once and takes its exit code, stdout, stderr and the bytes now at the output path.
Result RunAndRead(const QStringList& args, const QString& output)
{
    // A file left by an earlier run at the same path would otherwise be read as if this run had
    // written it.
    QFile::remove(output);
    const ToolRun r = Zuvtool(args);
    QFile f(output);
    // If the open fails, written is empty, so "wrote no file" and "wrote an empty file" read the
    // same here.
    return {r.exitCode, r.out, r.err, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray()};
}

TEST(ZuvtoolArguments, TodaysFormsAndOptEqualsValueDoTheSame)
{
    // The temporary directory and everything written into it are removed when it goes out of scope
    // at the end of the test.
    QTemporaryDir dir;
    // The output path has no extension; each case appends the extension of the file it writes, so
    // both spellings of a command write to the same path.
    const QString out = dir.filePath(QStringLiteral("out"));
    struct Case
    {
        const char* today;
        const char* equals;
        const char* written; // the extension of the file it writes, nullptr for none
    };
    // Each case gives one command twice: in the older spelling, and with "=" values, positional
    // arguments moved between options and "--" ending the options, as in "convert -- %N %O.txt".
    const Case cases[] = {
        {"stats %N --range 100:900 --columns 640 --lang de --edge all:3:20 --edge 0:1:1.5",
         "stats --range=100:900 --columns=640 %N --lang=de --edge=all:3:20 --edge=0:1:1.5",
         nullptr},
        {"convert %N %O.txt", "convert -- %N %O.txt", ".txt"},
        {"edit %N %O.txt --comment 10 Tür\\nzu --delete-comments 100:250 --hf 2 --sum 3,4 "
         "--rename 0 Bett --nt-mg --delete 1 --lang de",
         "edit --lang=de %N --comment=10 Tür\\nzu --delete-comments=100:250 --hf=2 --sum=3,4 "
         "--rename=0 Bett --nt-mg %O.txt --delete=1",
         ".txt"},
        // Values that start with "-" are values, an option's several values are taken as they
        // stand.
        {"edit %N %O.txt --formula 0 0.5 -2 -1 19.4164 kA/m --comment 5 --nt-mg",
         "edit %N %O.txt --formula=0 0.5 -2 -1 19.4164 kA/m --comment=5 --nt-mg", ".txt"},
        {"render %N -o %O.png --width 640 --height 400 --range 0:500 --edges --channels visible",
         "render --width=640 --height=400 --range=0:500 --edges --channels=visible -o=%O.png %N",
         ".png"},
        {"mp-render %B -o %O.png --size 120 --mode mean",
         "mp-render -o=%O.png --size=120 %B --mode=mean", ".png"},
        // A PDF carries the moment it was made: the same pages are told by what is printed.
        {"report %N %K -o %O.pdf --range all --channels visible --lang en --header %H",
         "report --range=all --channels=visible %N --lang=en --header=%H %K -o=%O.pdf", nullptr},
        {"table %K --at comments --value avg --delay -1.5 --duration 2 --sep semicolon "
         "--decimal ,",
         "table --at=comments --value=avg --delay=-1.5 --duration=2 --sep=semicolon "
         "--decimal=, %K",
         nullptr},
        {"export %N -o %O.csv --range 0:99 --sep semicolon --decimal ,",
         "export -o=%O.csv --range=0:99 --sep=semicolon --decimal=, %N", ".csv"},
        {"kml %W %T -o %O.kml --channels visible --scale 10 --value avg --step 1 --shift -7190",
         "kml --channels=visible --scale=10 %W --value=avg --step=1 --shift=-7190 %T -o=%O.kml",
         ".kml"},
        {"compare %N %A --align -3600 --pair 0:0 --pair 1:1 --lang de",
         "compare --align=-3600 %N --pair=0:0 --pair=1:1 --lang=de %A", nullptr},
        {"summary %N %K --range all --jobs 1", "summary --range=all %N --jobs=1 %K", nullptr},
        {"config write %O.zuv --preset %P --expert --clock 2024-03-21T02:30:00 --on "
         "2024-03-22T20:00:00 --off 2024-03-23T06:00:00",
         "config write --preset=%P --expert --clock=2024-03-21T02:30:00 "
         "--on=2024-03-22T20:00:00 --off=2024-03-23T06:00:00 %O.zuv",
         ".zuv"},
        {"config show %B", "config show -- %B", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.today);
        // A case that writes no file still gets a path ("out.none") for RunAndRead to remove and
        // read. The report case is listed as writing nothing so that its PDF, which differs from
        // run to run, is never compared; only the printed output is.
        const QString output = out + QString::fromLatin1(c.written ? c.written : ".none");
        const Result today = RunAndRead(Words(c.today, out), output);
        // ASSERT stops the whole test at the first failing older-form run, since the comparison
        // that follows would mean nothing.
        ASSERT_EQ(today.exitCode, 0) << today.err.toStdString();
        // A case with an extension must leave a non-empty file, and a case without one must leave
        // none.
        EXPECT_EQ(c.written != nullptr, !today.written.isEmpty());
        // RunAndRead deletes the first run's file before this run, but today.written already holds
        // its bytes in memory for the comparison below.
        const Result equals = RunAndRead(Words(c.equals, out), output);
        EXPECT_EQ(equals.exitCode, 0) << equals.err.toStdString();
        // Stdout, stderr and the written file must match byte for byte between the two spellings.
        EXPECT_EQ(equals.out, today.out);
        EXPECT_EQ(equals.err, today.err);
        EXPECT_TRUE(equals.written == today.written) << "the files differ";
    }
}

TEST(ZuvtoolArguments, WrongArgumentsNameTheOptionAndExitWith64)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out"));
    struct Case
    {
        const char* line;
        const char* err;
    };
    // Each case pairs a command line with a piece of text that stderr must contain.
    const Case cases[] = {
        {"stats %N --colums 5", "unknown option --colums"},
        {"stats %N -x", "unknown option -x"},
        {"stats %N --columns", "--columns"},
        {"stats %N --columns=0", "--columns"},
        {"stats %N --lang=it", "--lang takes de, en, fr or es, not \"it\""},
        {"render %N -o %O.png --edges=yes", "--edges"},
        {"render %N", "missing option -o"},
        {"table %N --sep=pipe", "--sep takes semicolon, comma or tab, not \"pipe\""},
        {"table %N %K", "unexpected argument"},
        {"edit %N %O.txt --rename=0", "--rename I NAME needs 2 values"},
        {"edit %N %O.txt --formula 0 1 1", "needs 6 values"},
        {"export %N -o=%O.csv --range=5:2", "--range"},
        {"kml %W %T -o %O.kml --shift=soon", "--shift"},
        {"compare %N", "two recordings"},
        {"summary --jobs=0 %N", "--jobs"},
        {"config write", "missing argument PATH"},
        {"config write %O.zuv --off=2024-03-23T06:00:00", "--off needs --on"},
        {"config read %O.zuv", "usage: zuvtool config write"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        const ToolRun r = Zuvtool(Words(c.line, out));
        // Every wrong command line, whatever the command, must exit with 64.
        EXPECT_EQ(r.exitCode, 64);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.err))) << r.err.toStdString();
        // Besides naming the option, stderr must also carry a usage line.
        EXPECT_TRUE(r.err.contains(QLatin1String("usage: zuvtool "))) << r.err.toStdString();
        // The cases share one directory, so a file left by any case would also fail every case
        // after it.
        EXPECT_TRUE(QDir(dir.path()).isEmpty()) << "nothing is written";
    }
}

} // namespace
} // namespace vurodor
