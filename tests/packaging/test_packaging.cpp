// SPDX-License-Identifier: GPL-3.0-or-later
// What the package carries beside the programs: the AppStream metadata and the Debian changelog,
// both made to agree with CHANGELOG.md and the project's version.
#include <QDate>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

// Both paths are rooted at the source directory given at build time.
const QString kSource = QStringLiteral(VURODOR_SOURCE_DIR);
const QString kMetainfo = kSource + QStringLiteral("/packaging/vurodor.metainfo.xml");

// exitCode stays −1 until RunProgram fills it in from the finished process.
struct Output
{
    int exitCode = -1;
    QString out;
};

// Merging both channels makes a failure message show the tool's errors along with its output. The
// wait lasts up to 60 s. On a timeout the test fails, but the exit code and whatever output there
// is are still returned.
Output RunProgram(const QString& program, const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
    return {p.exitCode(), QString::fromUtf8(p.readAll())};
}

// The defaulted == compares version and date. The PrintTo below lets gtest print a Release as
// "version (date)" when a comparison fails.
struct Release
{
    QString version;
    QString date;
    bool operator==(const Release&) const = default;
};

void PrintTo(const Release& r, std::ostream* os)
{
    *os << r.version.toStdString() << " (" << r.date.toStdString() << ")";
}

// The "## VERSION - YYYY-MM-DD" headings of CHANGELOG.md, newest first as the file has them.
std::vector<Release> ChangelogReleases()
{
    QFile f(kSource + QStringLiteral("/CHANGELOG.md"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    std::vector<Release> releases;
    // MultilineOption makes ^ and $ match at each line, so every heading is found within the whole
    // file. Neither the version nor the date may contain a blank.
    static const QRegularExpression heading(QStringLiteral("^## (\\S+) - (\\S+)$"),
                                            QRegularExpression::MultilineOption);
    for (auto it = heading.globalMatch(QString::fromUtf8(f.readAll())); it.hasNext();)
    {
        const QRegularExpressionMatch m = it.next();
        releases.push_back({m.captured(1), m.captured(2)});
    }
    return releases;
}

TEST(AppStream, MetadataPassesTheValidator)
{
    // --no-net keeps the validator offline. The test needs exit code 0 and prints the validator's
    // report when it fails.
    const Output r = RunProgram(QStringLiteral("appstreamcli"),
                                {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                 QStringLiteral("--pedantic"), kMetainfo});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
}

TEST(AppStream, ReleasesAreThoseOfTheChangelogNewestBeingThisVersion)
{
    QFile f(kMetainfo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    std::vector<Release> releases;
    QXmlStreamReader xml(&f);
    // Collects the version and date attributes of each <release> element in document order. An
    // element missing an attribute yields an empty string there.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.name() == QLatin1String("release"))
            releases.push_back({xml.attributes().value(QLatin1String("version")).toString(),
                                xml.attributes().value(QLatin1String("date")).toString()});
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();

    const std::vector<Release> changelog = ChangelogReleases();
    ASSERT_FALSE(changelog.empty());
    EXPECT_EQ(changelog.front().version, QStringLiteral(VURODOR_VERSION));
    // The metadata's releases must match the changelog's headings one for one and in the same
    // order, and the newest heading must carry the project's version.
    EXPECT_EQ(releases, changelog);
}

TEST(DebianChangelog, MadeFromTheChangelogParsesWithTheNewestVersion)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("changelog"));
    // CMake runs DebianChangelog.cmake in script mode. The -D definitions must come before -P for
    // the script to see them.
    const Output made = RunProgram(
        QStringLiteral(VURODOR_CMAKE),
        {QStringLiteral("-DCHANGELOG=") + kSource + QStringLiteral("/CHANGELOG.md"),
         QStringLiteral("-DOUTPUT=") + out, QStringLiteral("-DPACKAGE=vurodor"),
         QStringLiteral("-DMAINTAINER=VURodor project <vurodor@example.org>"), QStringLiteral("-P"),
         kSource + QStringLiteral("/packaging/DebianChangelog.cmake")});
    ASSERT_EQ(made.exitCode, 0) << made.out.toStdString();

    // dpkg's own parser, as lintian and apt read the file.
    const Output all = RunProgram(QStringLiteral("dpkg-parsechangelog"),
                                  {QStringLiteral("-l"), out, QStringLiteral("--all"),
                                   QStringLiteral("-S"), QStringLiteral("Version")});
    ASSERT_EQ(all.exitCode, 0) << all.out.toStdString();
    QStringList expected;
    for (const Release& r : ChangelogReleases())
        expected.push_back(r.version);
    // --all prints one version per entry, one per line, which must match the changelog's headings
    // in order.
    EXPECT_EQ(all.out.trimmed().split(QLatin1Char('\n')), expected);
    const Output date =
        RunProgram(QStringLiteral("dpkg-parsechangelog"),
                   {QStringLiteral("-l"), out, QStringLiteral("-S"), QStringLiteral("Date")});
    // The date in the newest heading is in ISO form. QLocale::c() keeps the English day and month
    // names whatever the system locale, and the expected time is midnight UTC.
    const QDate newest = QDate::fromString(ChangelogReleases().front().date, Qt::ISODate);
    ASSERT_TRUE(newest.isValid());
    EXPECT_EQ(date.out.trimmed(),
              QLocale::c().toString(newest, QStringLiteral("ddd, dd MMM yyyy")) +
                  QStringLiteral(" 00:00:00 +0000"));

    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Each line of the generated file may be at most 80 bytes.
    for (const QByteArray& line : f.readAll().split('\n'))
        EXPECT_LE(line.size(), 80) << line.toStdString();
}

} // namespace
} // namespace vurodor
