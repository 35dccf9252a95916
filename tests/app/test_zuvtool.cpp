// The batch tool run as a script would run it: exit codes, standard error and the JSON it prints.
#include "app/ZuvtoolRun.h"
#include "core/LogReader.h"
#include "core/Statistics.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

using test::ToolRun;
using test::WriteFile;
using test::Zuvtool;

const QString kKitchen = QStringLiteral(VURODOR_EXAMPLES "/spitzenwert_kueche.txt");
const QString kNight = QStringLiteral(VURODOR_EXAMPLES "/nacht_schlafzimmer.txt");

TEST(ZuvtoolStats, PrintsWhatTheViewerComputesExactly)
{
    const ToolRun r =
        Zuvtool({QStringLiteral("stats"), kKitchen, QStringLiteral("--range"),
                 QStringLiteral("100:900"), QStringLiteral("--columns"), QStringLiteral("640")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QJsonParseError error;
    const QJsonObject o = QJsonDocument::fromJson(r.out, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();

    // The same load and request in this process: every figure must read back bit for bit.
    TAufzeichnung rec;
    ASSERT_EQ(ReadLogFile(rec, kKitchen.toStdString(), {}), LoadOutcome::Loaded);
    EXPECT_EQ(o["samples"].toInt(), rec.SampleCount());
    EXPECT_EQ(o["view_from"].toInt(), rec.ViewFrom);
    EXPECT_EQ(o["view_to"].toInt(), rec.ViewTo);
    EXPECT_TRUE(o["peak_values"].toBool());
    EXPECT_EQ(o["first_time"].toString(), QStringLiteral("2021-03-14T12:05:00.000"));
    const QJsonArray audio = o["audio_comments"].toArray();
    ASSERT_EQ(audio.size(), 1);
    EXPECT_EQ(audio[0]["file"].toString(), QStringLiteral("notiz1.wav"));
    EXPECT_EQ(o["comments"].toArray().size(), static_cast<qsizetype>(rec.Comments.size()));

    rec.ViewFrom = 100;
    rec.ViewTo = 900;
    makestats(rec, std::vector<bool>(), true, 640);
    const QJsonArray channels = o["channels"].toArray();
    ASSERT_EQ(channels.size(), rec.ChannelCount());
    for (int i = 0; i < rec.ChannelCount(); ++i)
    {
        const TKanal& k = rec.Channel(i);
        const QJsonObject c = channels[i].toObject();
        SCOPED_TRACE(k.Name);
        EXPECT_EQ(c["name"].toString().toStdString(), k.Name);
        EXPECT_EQ(c["unit_text"].toString().toStdString(), k.UnitText);
        EXPECT_TRUE(c["stats_valid"].toBool());
        EXPECT_EQ(c["min"].toDouble(), k.MinValue);
        EXPECT_EQ(c["mean"].toDouble(), k.MeanValue);
        EXPECT_EQ(c["stddev"].toDouble(), k.StdDev);
        EXPECT_EQ(c["p95"].toDouble(), k.Percentile95);
        EXPECT_EQ(c["edges_per_hour"].toDouble(), k.EdgesPerHour);
        EXPECT_EQ(c["edge_threshold"].toDouble(), k.Params.EdgeThreshold);
        EXPECT_EQ(c["histogram"].toArray().size(), static_cast<qsizetype>(k.Histogram.size()));
    }
}

TEST(ZuvtoolStats, ExitCodesAndMessages)
{
    QTemporaryDir dir;
    const QString rejected = WriteFile(dir, "plain.txt", "no semicolon here\r\n");
    const QString broken = WriteFile(dir, "broken.txt",
                                     "BEr Date;\"B\";\"E\";User\r\n"
                                     "01.02.2021 10:00:00,0;1,0;2,0;\r\n"
                                     "31.02.2021 10:00:01,0;1,0;2,0;\r\n");
    struct Case
    {
        QStringList args;
        int exitCode;
        const char* err;
    };
    const Case cases[] = {
        {{QStringLiteral("stats"), rejected, QStringLiteral("--lang"), QStringLiteral("de")},
         2,
         "Ungültige Datei"},
        {{QStringLiteral("stats"), rejected}, 2, "Invalid file"},
        {{QStringLiteral("stats"), broken}, 1, "31.02.2021"},
        {{QStringLiteral("stats"), dir.filePath(QStringLiteral("missing.txt"))}, 1, "missing.txt"},
        {{QStringLiteral("stats")}, 64, "usage"},
        {{QStringLiteral("stats"), kNight, QStringLiteral("--columns"), QStringLiteral("0")},
         64,
         "--columns"},
        {{QStringLiteral("stats"), kNight, QStringLiteral("--range"), QStringLiteral("x")},
         64,
         "--range"},
        {{QStringLiteral("stats"), kNight, QStringLiteral("--lang"), QStringLiteral("it")},
         64,
         "language"},
        {{QStringLiteral("convert"), kNight}, 64, "usage"},
        {{QStringLiteral("nonsense")}, 64, "usage"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const ToolRun r = Zuvtool(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.err))) << r.err.toStdString();
    }
}

TEST(ZuvtoolStats, EmptyRangeLeavesStatisticsInvalid)
{
    const ToolRun r = Zuvtool(
        {QStringLiteral("stats"), kNight, QStringLiteral("--range"), QStringLiteral("5:5")});
    ASSERT_EQ(r.exitCode, 0);
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    for (const QJsonValue c : o["channels"].toArray())
        EXPECT_FALSE(c["stats_valid"].toBool());
}

TEST(ZuvtoolConvert, SavesAsTheViewerDoes)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("copy.txt"));
    const ToolRun r = Zuvtool({QStringLiteral("convert"), kNight, out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QFile a(kNight);
    QFile b(out);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_TRUE(a.readAll() == b.readAll()) << "the sample is in the writer's own format";

    const QString rejected = WriteFile(dir, "plain.txt", "no semicolon\r\n");
    EXPECT_EQ(Zuvtool({QStringLiteral("convert"), rejected, out}).exitCode, 2);
    const QString single =
        WriteFile(dir, "one.txt", "Br Date;\"B\";User\r\n01.02.2021 10:00:00,0;1,0;\r\n");
    const ToolRun one = Zuvtool({QStringLiteral("convert"), single, out});
    EXPECT_EQ(one.exitCode, 1);
    EXPECT_TRUE(one.err.contains(QStringLiteral("nothing to save")));
}

} // namespace
} // namespace vurodor
