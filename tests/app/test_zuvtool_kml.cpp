// SPDX-License-Identifier: GPL-3.0-or-later
// zuvtool kml as a script runs it: the file it writes is the one the viewer's export writes.
#include "app/ZuvtoolRun.h"
#include "core/DateTime.h"
#include "core/LogReader.h"
#include "gps/KmlExport.h"
#include "gps/TPosDaten.h"
#include "support/FileBytes.h"
#include "ui/viewer/ChannelTreeModel.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

using test::ToolRun;
using test::WriteFile;
using test::Zuvtool;

// The sample walk's recording and its GPS track, both fixed at build time.
const QString kWalk = QStringLiteral(VURODOR_EXAMPLES "/rundweg_freileitung.txt");
const QString kTrack = QStringLiteral(VURODOR_EXAMPLES "/rundweg_freileitung.gpx");

using test::ReadAll;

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
    // Shift is held in days, so 7200 s becomes 7200 / kSecondsPerDay.
    defaults.Shift = 7200 / kSecondsPerDay; // proposed: note and waypoint two hours apart
    TKmlSettings chosen;
    // --channels visible maps to AllChannels false, and "0.01m" maps to a Scale of 0.01.
    chosen.AllChannels = false;
    chosen.Scale = 0.01;
    // --value min is expected to map to Choice 0, and avg to Choice 2.
    chosen.Choice = 0;
    chosen.Step = 1 / kSecondsPerDay;
    // So the option's 7199.25 s is expected to end up as 7199.3 s.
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
        // std::mismatch is used only to find where the failure message should point. It gives up
        // to 60 bytes from each side, and std::min keeps that context inside each string. The
        // check itself is a full equality, so a difference in length also fails.
        const auto [w, e] =
            std::mismatch(written.begin(), written.end(), expected.begin(), expected.end());
        EXPECT_TRUE(written == expected)
            << "first difference at byte " << (w - written.begin()) << ": \""
            << std::string(w, std::min(w + 60, written.end())) << "\" instead of \""
            << std::string(e, std::min(e + 60, expected.end())) << "\"";
        EXPECT_TRUE(r.out.contains("time difference")) << r.out.toStdString();
    }
    // A run with the defaults must print exactly this summary for the sample walk.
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
        const char* partly; // the warning about samples off the track's ends
    };
    // 10 of 1201 samples is 0.83 %, with no warning. 140 of 1201 is 11.66 %, printed as 11.7 %.
    const Case cases[] = {
        {{}, false, ""},                  // proposed: 7200 s
        {{"--shift", "7130"}, false, ""}, // 10 samples after the track's end: below 1 %
        {{"--shift", "7000"},
         false,
         "warning: 140 of 1201 samples (11.7 %) lie outside the GPS track (before 09:54:40 / "
         "after 10:17:40); check the time difference (see --shift)"},
        {{"--shift", "0"}, true, ""},
        {{"--shift", "-7200"}, true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shift.join(' ').toStdString());
        // Removing the output first means the existence check proves that this run wrote the file.
        QFile::remove(out);
        const ToolRun r = Zuvtool(QStringList{"kml", kWalk, kTrack, "-o", out} + c.shift);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(QFile::exists(out));
        EXPECT_EQ(r.err.contains(QStringLiteral("does not overlap the GPS track")), c.warned)
            << r.err.toStdString();
        // An empty partly means no warning about samples outside the track is expected.
        // contains("") is always true, so the next check only bites when the text is given.
        EXPECT_EQ(r.err.contains(QStringLiteral("lie outside the GPS track")), *c.partly != 0)
            << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.partly))) << r.err.toStdString();
    }
}

// The sample walk's track as receivers and apps really write it. Every point of the map must
// lie on the walk: within a few metres of the line through the fixes.
QByteArray SampleTrack() { return ReadAll(kTrack); }

// The track with the fixes whose time (hh:mm:ss) matches `times` edited by `edit`.
QByteArray EditFixes(QByteArray gpx, const QString& times,
                     const std::function<QString(const QString&)>& edit)
{
    QString text = QString::fromUtf8(gpx);
    // Each match must be a whole fix on a line of its own, indented by four spaces, together with
    // its newline. times goes in as a regex group, so "08:11:(05|10|15)" picks three fixes.
    const QRegularExpression fix(
        QStringLiteral("    <trkpt [^\\n]*<time>2021-05-08T(%1)Z</time></trkpt>\\n").arg(times));
    QString out;
    qsizetype at = 0;
    for (auto it = fix.globalMatch(text); it.hasNext();)
    {
        const QRegularExpressionMatch m = it.next();
        // Text between matches is copied unchanged, and each match is replaced by what edit
        // returns. An empty result removes the fix.
        out += text.mid(at, m.capturedStart() - at) + edit(m.captured(0));
        at = m.capturedEnd();
    }
    return (out + text.mid(at)).toUtf8();
}

// A point in flat metres, east and north of one fixed reference point.
struct LocalMetres
{
    double x, y;
};
LocalMetres Metres(double lat, double lon)
{
    // Degrees are multiplied by 111320 m. Longitude is also scaled by the cosine of one fixed
    // latitude, used for every point.
    return {(lon - 7.84) * 111320 * std::cos(48 * 3.14159265358979 / 180), (lat - 47.99) * 111320};
}

// The greatest distance (m) of the map's line points from the polyline through the fixes.
double WorstDistanceFromTrack(const std::string& kml, const std::vector<LocalMetres>& track)
{
    double worst = 0;
    // The pattern matches KML "lon,lat,alt" triples. Each point's distance to a segment uses its
    // projection onto that segment, clamped to the ends. For example, with a=(0,0) and b=(10,0),
    // p=(4,3) gives f=0.4 and a distance of 3, while p=(12,0) clamps to b and gives 2.
    const QRegularExpression point(QStringLiteral("([0-9.-]+),([0-9.-]+),[0-9.-]+"));
    for (auto it = point.globalMatch(QString::fromStdString(kml)); it.hasNext();)
    {
        const QRegularExpressionMatch m = it.next();
        const LocalMetres p = Metres(m.captured(2).toDouble(), m.captured(1).toDouble());
        double nearest = 1e300;
        for (size_t i = 0; i + 1 < track.size(); ++i)
        {
            const LocalMetres a = track[i];
            const LocalMetres b = track[i + 1];
            const double dx = b.x - a.x;
            const double dy = b.y - a.y;
            const double length = dx * dx + dy * dy;
            const double f =
                length > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0)
                           : 0;
            nearest = std::min(nearest, std::hypot(p.x - a.x - f * dx, p.y - a.y - f * dy));
        }
        worst = std::max(worst, nearest);
    }
    return worst;
}

std::vector<LocalMetres> FixesOf(const QByteArray& gpx)
{
    // Loads the edited bytes through a temporary file with TPosDaten, so the reference line is
    // built from the points as TPosDaten loads them.
    TPosDaten pos("x");
    QTemporaryDir dir;
    pos.LoadGPX(WriteFile(dir, "t.gpx", gpx).toStdString());
    std::vector<LocalMetres> fixes;
    for (const TGPSPoint& p : pos.Track)
        fixes.push_back(Metres(p.Lat, p.Lon));
    return fixes;
}

TEST(ZuvtoolKml, MapsStayOnTheWalkAsReceiversWriteIt)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("walk.kml"));
    const QByteArray sample = SampleTrack();
    const auto drop = [](const QString&) { return QString(); };
    // The later half first, as devices that list the newest track first write it.
    QByteArray newestFirst = sample;
    {
        // The later fixes, from the first fix after 08:09:30, move into a first track, and the
        // earlier fixes follow in a second track. This assumes the sample holds a single segment.
        const qsizetype split = newestFirst.indexOf("    <trkpt", newestFirst.indexOf("08:09:30Z"));
        const qsizetype end = newestFirst.indexOf("  </trkseg>");
        const qsizetype begin = newestFirst.indexOf("    <trkpt");
        newestFirst = newestFirst.left(begin) + newestFirst.mid(split, end - split) +
                      "  </trkseg></trk>\n  <trk><trkseg>\n" +
                      newestFirst.mid(begin, split - begin) + newestFirst.mid(end);
    }
    struct Case
    {
        const char* what;
        QByteArray gpx;
        const char* err; // what standard error says beside the proposal
    };
    const Case cases[] = {
        {"as logged", sample, ""},
        {"paused by hand for 90 s, resumed in a new segment",
         EditFixes(sample, QStringLiteral("08:05:(0[5-9]|[1-5].)|08:06:([0-2].|30)"),
                   [](const QString& f)
                   {
                       return f.contains(QStringLiteral("08:06:30"))
                                  ? QStringLiteral("  </trkseg><trkseg>\n") + f
                                  : QString();
                   }),
         ""},
        {"no fixes for 4 minutes", EditFixes(sample, QStringLiteral("08:1[0-3]:..|08:14:00"), drop),
         ""},
        {"a 20 s dropout at a bend", EditFixes(sample, QStringLiteral("08:11:(05|10|15)"), drop),
         ""},
        {"newest track first", newestFirst, ""},
        {"a fix dated 1024 weeks early",
         EditFixes(sample, QStringLiteral("08:03:00"),
                   [](const QString& f) {
                       return QString(f).replace(QStringLiteral("2021-05-08"),
                                                 QStringLiteral("2001-09-22"));
                   }),
         "1 GPS fixes whose time does not fit their neighbours were left out; the first: no. 61 "
         "at 2001-09-22 08:03:00."},
        {"times indented by an editor, CR LF",
         QString::fromUtf8(sample)
             .replace(QStringLiteral("<time>"), QStringLiteral("<time>\r\n        "))
             .replace(QStringLiteral("</time>"), QStringLiteral("\r\n      </time>"))
             .replace(QStringLiteral("\n"), QStringLiteral("\r\n"))
             .toUtf8(),
         ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        QFile::remove(out);
        const QString gpx = WriteFile(dir, "track.gpx", c.gpx);
        const ToolRun r = Zuvtool({"kml", kWalk, gpx, "-o", out});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        // The map must stay within 3 m of the line through the fixes, as they were loaded from the
        // same bytes.
        EXPECT_LT(WorstDistanceFromTrack(ReadAll(out).toStdString(), FixesOf(c.gpx)), 3);
        // Every case still proposes 7200 s from the first comment and the first waypoint, so none
        // of the edits changes where the proposal comes from.
        EXPECT_TRUE(
            r.err.contains(QStringLiteral("time difference 7200.0 s proposed from the first "
                                          "audio comment and the first waypoint")))
            << r.err.toStdString();
        // A warning appears only where the case names one, and its text must then appear as given.
        EXPECT_EQ(r.err.contains(QStringLiteral("warning")), *c.err != 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.err))) << r.err.toStdString();
    }
}

TEST(ZuvtoolKml, ProposalFromTheTracksTimeZoneIsNamed)
{
    // The sample track without its waypoint: the meter's local summer time against UTC.
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("walk.kml"));
    QByteArray gpx = SampleTrack();
    // The span removed runs from "  <wpt" to 7 bytes past the start of "</wpt>": its 6 characters
    // and the newline after it.
    gpx.remove(gpx.indexOf("  <wpt"), gpx.indexOf("</wpt>") + 7 - gpx.indexOf("  <wpt"));
    const QString track = WriteFile(dir, "track.gpx", gpx);
    // qgetenv gives a null array when TZ is not set. That lets the end of the test unset TZ again
    // instead of leaving it empty.
    const QByteArray zone = qgetenv("TZ");
    struct Case
    {
        const char* tz;
        const char* proposal;
    };
    const Case cases[] = {
        {"Europe/Berlin", "time difference 7200.0 s proposed from the track's time zone "
                          "(UTC+00:00) to this computer's local time (UTC+02:00 on 2021-05-08)"},
        // A computer in UTC would put the recording beside the track: the whole hours instead.
        {"UTC", "time difference 7200.0 s proposed from the starts of recording and track, in "
                "whole hours"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tz);
        // TZ is set in this process's environment before each run.
        qputenv("TZ", c.tz);
        const ToolRun r = Zuvtool({"kml", kWalk, track, "-o", out});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.proposal))) << r.err.toStdString();
    }
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
}

TEST(ZuvtoolKml, ExitCodesAndMessages)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("x.kml"));
    // The bad inputs are: a file that is not XML, a track with a single fix, a route with no
    // track, a missing file, a recording without the expected layout, and an output folder that
    // does not exist.
    const QString notXml = WriteFile(dir, "bad.gpx", "<gpx><trk>");
    const QString shortTrack = WriteFile(
        dir, "short.gpx",
        "<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"2\"><time>2021-05-08T08:00:00Z</time></trkpt>"
        "</trkseg></trk></gpx>");
    const QString plain = WriteFile(dir, "plain.txt", "no semicolon\r\n");
    const QString route = WriteFile(
        dir, "route.gpx",
        "<gpx><rte><rtept lat=\"1\" lon=\"2\"/><rtept lat=\"1.1\" lon=\"2\"/></rte></gpx>");
    struct Case
    {
        QStringList args;
        int exitCode;
        const char* err;
    };
    // Exit status 1 is for a track that cannot be used or an output that cannot be written, 2 is
    // for a recording that does not load, and 64 is for wrong arguments. Option errors must name
    // the option, for example a decimal comma in "--step 0,1".
    const Case cases[] = {
        {{"kml", kWalk, notXml, "-o", out}, 1, "is not a GPX file"},
        {{"kml", kWalk, shortTrack, "-o", out}, 1, "at least 5"},
        {{"kml", kWalk, route, "-o", out}, 1, "The GPX file holds a route but no track."},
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
        // No case may leave an output file behind, not even a partial one.
        EXPECT_FALSE(QFile::exists(out));
    }
}

} // namespace
} // namespace vurodor
