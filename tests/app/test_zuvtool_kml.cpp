// SPDX-License-Identifier: GPL-3.0-or-later
// zuvtool kml as a script runs it: the file it writes is the one the viewer's export writes.
#include "app/ZuvtoolRun.h"
#include "core/DateTime.h"
#include "core/LogReader.h"
#include "gps/KmlExport.h"
#include "gps/TPosDaten.h"
#include "ui/viewer/ChannelTreeModel.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

using test::ToolRun;
using test::WriteFile;
using test::Zuvtool;

const QString kWalk = QStringLiteral(VURODOR_EXAMPLES "/rundweg_freileitung.txt");
const QString kTrack = QStringLiteral(VURODOR_EXAMPLES "/rundweg_freileitung.gpx");

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The document the export builds from the sample walk with these choices, as a freshly opened
// file shows it (channel 0 visible, colours by index).
std::string Expected(TKmlSettings settings)
{
    TAufzeichnung rec;
    const std::array<uint32_t, kMaxChannels> colours = InitialChannelColors(0);
    LoadCallbacks callbacks;
    callbacks.colorOf = [&](int i) { return colours[size_t(i)]; };
    EXPECT_EQ(ReadLogFile(rec, kWalk.toStdString(), callbacks), LoadOutcome::Loaded);
    std::array<bool, kMaxChannels> visible{};
    visible[0] = true;
    TPosDaten pos("rundweg_freileitung.txt");
    pos.LoadGPX(kTrack.toStdString());
    BuildKml(pos, rec, visible, settings);
    return pos.KmlText();
}

TEST(ZuvtoolKml, WritesWhatTheDialogWouldWrite)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("walk.kml"));
    struct Case
    {
        QStringList options;
        TKmlSettings settings;
    };
    TKmlSettings defaults;
    defaults.Shift = 7200 / kSecondsPerDay; // proposed: note and waypoint two hours apart
    TKmlSettings chosen;
    chosen.AllChannels = false;
    chosen.Scale = 0.01;
    chosen.Choice = 0;
    chosen.Step = 1 / kSecondsPerDay;
    chosen.Shift = 7199.3 / kSecondsPerDay; // the field holds tenths
    TKmlSettings average = defaults;
    average.Scale = 10000;
    average.Choice = 2;
    average.Step = 10 / kSecondsPerDay;
    const Case cases[] = {
        {{}, defaults},
        {{"--channels", "visible", "--scale", "0.01m", "--value", "min", "--step", "1", "--shift",
          "7199.25"},
         chosen},
        {{"--scale", "10000", "--value", "avg", "--step", "10", "--shift", "auto"}, average},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        const ToolRun r = Zuvtool(QStringList{"kml", kWalk, kTrack, "-o", out} + c.options);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const std::string written = ReadAll(out).toStdString();
        const std::string expected = Expected(c.settings);
        const auto [w, e] =
            std::mismatch(written.begin(), written.end(), expected.begin(), expected.end());
        EXPECT_TRUE(written == expected)
            << "first difference at byte " << (w - written.begin()) << ": \""
            << std::string(w, std::min(w + 60, written.end())) << "\" instead of \""
            << std::string(e, std::min(e + 60, expected.end())) << "\"";
        EXPECT_TRUE(r.out.contains("time difference")) << r.out.toStdString();
    }
    const ToolRun r = Zuvtool({"kml", kWalk, kTrack, "-o", out});
    EXPECT_EQ(r.out.trimmed(), (out + QStringLiteral(": 4 channels, 5 comments, 277 track points, "
                                                     "time difference 7200.0 s"))
                                   .toUtf8());
}

// A wrong time difference puts every value at one end of the track: the file is written, as the
// dialog writes it, and standard error says why it will look wrong.
TEST(ZuvtoolKml, RecordingBesideTheTrackIsWrittenWithAWarning)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("walk.kml"));
    struct Case
    {
        QStringList shift;
        bool warned;
    };
    const Case cases[] = {
        {{}, false}, // proposed: 7200 s
        {{"--shift", "7000"}, false},
        {{"--shift", "0"}, true},
        {{"--shift", "-7200"}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shift.join(' ').toStdString());
        QFile::remove(out);
        const ToolRun r = Zuvtool(QStringList{"kml", kWalk, kTrack, "-o", out} + c.shift);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(QFile::exists(out));
        EXPECT_EQ(r.err.contains(QStringLiteral("does not overlap the GPS track")), c.warned)
            << r.err.toStdString();
    }
}

TEST(ZuvtoolKml, ExitCodesAndMessages)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("x.kml"));
    const QString notXml = WriteFile(dir, "bad.gpx", "<gpx><trk>");
    const QString shortTrack = WriteFile(
        dir, "short.gpx",
        "<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"2\"><time>2021-05-08T08:00:00Z</time></trkpt>"
        "</trkseg></trk></gpx>");
    const QString plain = WriteFile(dir, "plain.txt", "no semicolon\r\n");
    struct Case
    {
        QStringList args;
        int exitCode;
        const char* err;
    };
    const Case cases[] = {
        {{"kml", kWalk, notXml, "-o", out}, 1, "is not a GPX file"},
        {{"kml", kWalk, shortTrack, "-o", out}, 1, "at least 5"},
        {{"kml", kWalk, dir.filePath("missing.gpx"), "-o", out}, 1, "Cannot read file"},
        {{"kml", plain, kTrack, "-o", out}, 2, "Invalid file"},
        {{"kml", kWalk, kTrack, "-o", dir.filePath("no/folder/x.kml")}, 1, "Cannot create file"},
        {{"kml", kWalk, kTrack}, 64, "usage"},
        {{"kml", kWalk, "-o", out}, 64, "usage"},
        {{"kml", kWalk, kTrack, "-o", out, "--scale", "5"}, 64, "--scale"},
        {{"kml", kWalk, kTrack, "-o", out, "--step", "0,1"}, 64, "--step"},
        {{"kml", kWalk, kTrack, "-o", out, "--value", "mean"}, 64, "--value"},
        {{"kml", kWalk, kTrack, "-o", out, "--channels", "some"}, 64, "--channels"},
        {{"kml", kWalk, kTrack, "-o", out, "--shift", "2000000"}, 64, "--shift"},
        {{"kml", kWalk, kTrack, "-o", out, "--shift", "soon"}, 64, "--shift"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const ToolRun r = Zuvtool(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.err))) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
}

} // namespace
} // namespace vurodor
