// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DateTime.h"
#include "core/VError.h"
#include "gps/KmlExport.h"
#include "gps/TPosDaten.h"
#include "text/Texte.h"

#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#ifdef __SANITIZE_ADDRESS__
// The sanitizer runtime's allocator interface (GCC ships no header for it).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));
extern "C" size_t __sanitizer_get_allocated_size(const volatile void* p);
#endif

namespace vurodor
{
namespace
{

std::string Fixture(const char* name) { return std::string(VURODOR_FIXTURES "/") + name; }

// The message of the VError that loading name raises; empty when it loads.
std::string LoadError(TPosDaten& pos, const std::string& path)
{
    try
    {
        pos.LoadGPX(path);
    }
    catch (const VError& e)
    {
        return e.what();
    }
    return {};
}

// 2021-05-08 08:00, plus seconds and milliseconds.
double At(int second, int millisecond = 0)
{
    return EncodeDateTime(2021, 5, 8, 8 + second / 3600, second / 60 % 60, second % 60,
                          millisecond);
}

// GPX files as receivers, watches, phone apps and converters write them.
TEST(LoadGPX, FilesAsDevicesWriteThem)
{
    // Five fixes a second apart from 08:00:01, as most of the cases below hold them.
    const std::vector<TGPSPoint> walk = {{47.501, 8.251, At(1)},
                                         {47.502, 8.252, At(2)},
                                         {47.503, 8.253, At(3)},
                                         {47.504, 8.254, At(4)},
                                         {47.505, 8.255, At(5)}};
    struct Case
    {
        const char* file;
        std::vector<TGPSPoint> track;
        std::vector<TGPSPoint> waypoints;
        TLeftOutFixes leftOut = {};
    };
    const Case cases[] = {
        // A new segment after every pause: all of them, in order, as one track.
        {"several_segments.gpx",
         {{47.501, 8.251, At(1)},
          {47.502, 8.252, At(2)},
          {47.503, 8.253, At(60)},
          {47.504, 8.254, At(61)},
          {47.505, 8.255, At(300)}},
         {}},
        // A segment opened and closed before the first fix.
        {"empty_first_segment.gpx",
         {{47.501, 8.251, At(1)},
          {47.502, 8.252, At(2)},
          {47.503, 8.253, At(3)},
          {47.504, 8.254, At(4)},
          {47.505, 8.255, At(5)}},
         {}},
        // Waypoints set by hand have no time; only the one the receiver stamped is kept.
        {"waypoint_without_time.gpx",
         {{47.501, 8.251, At(1)}, {47.503, 8.253, At(3)}},
         {{47.502, 8.252, At(2)}}},
        // Valid XML Schema decimals in exponent form, and a leading "+".
        {"exponent.gpx", {{47.9, 2.68e-05, At(1)}, {47.501, -1.5e-4, At(2)}, {47.5, 8, At(3)}}, {}},
        // The GPX namespace bound to a prefix (and a byte order mark); an element of another
        // namespace is not a track point even with the same local name.
        {"prefixed.gpx", {{47.501, 8.251, At(1)}, {47.502, 8.252, At(2)}}, {{47.5, 8.25, At(0)}}},
        // A 5 Hz logger: fractions of a second, to the nearest millisecond, with or without zone.
        {"fractions.gpx",
         {{47.501, 8.251, At(0)},
          {47.502, 8.252, At(0, 200)},
          {47.503, 8.253, At(0, 400)},
          {47.504, 8.254, At(0, 600)},
          {47.505, 8.255, At(0, 800)},
          {47.506, 8.256, At(1)}},
         {}},
        // Names exactly as the format spells them; the route and other vocabularies left out;
        // the later segment's fix (within the hour of its neighbours) put in time order.
        {"segments.gpx",
         {{47.501, 8.251, At(1)},
          {47.502, 8.252, At(2, 500)},
          {47.503, 8.253, At(3)},
          {10, 10, At(3600)}},
         {{47.5, 8.25, At(0)}}},
        // Devices that list the newest track first, and fixes written out of turn.
        {"newest_first.gpx",
         {walk[0], walk[1], walk[2], walk[3], walk[4], {47.506, 8.256, At(6)}},
         {}},
        {"swapped_fixes.gpx", walk, {}},
        // Times indented by an editor (xsd:dateTime drops the blanks), CR LF line ends.
        {"indented_time.gpx", {walk[0], walk[1], walk[2]}, {}},
        // Two fixes dated 1024 weeks early (a GPS week rollover), the first fix of the file
        // among them, are left out rather than stretching the track over twenty years.
        {"rollover.gpx",
         {walk[0], walk[1], walk[2], walk[4], {47.506, 8.256, At(6)}},
         {},
         {2, 1, EncodeDateTime(2001, 9, 22, 8, 0, 0)}},
        // A logger's file reserved on the card, zero bytes after the document.
        {"zero_padded.gpx",
         {{47.501, 8.251, At(1)},
          {47.502, 8.252, At(2)},
          {47.503, 8.253, At(60)},
          {47.504, 8.254, At(61)},
          {47.505, 8.255, At(300)}},
         {}},
        // Names in Latin-1 without a declaration, and a file in UTF-16.
        {"latin1.gpx", {walk[0], walk[1]}, {}},
        {"utf16.gpx", {walk[0], walk[1]}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        TPosDaten pos("walk.txt");
        ASSERT_NO_THROW(pos.LoadGPX(Fixture(c.file)));
        for (const auto& [read, expected] :
             {std::pair{&pos.Track, &c.track}, std::pair{&pos.Waypoints, &c.waypoints}})
        {
            ASSERT_EQ(read->size(), expected->size());
            for (size_t i = 0; i < read->size(); ++i)
            {
                SCOPED_TRACE(i);
                EXPECT_DOUBLE_EQ((*read)[i].Lat, (*expected)[i].Lat);
                EXPECT_DOUBLE_EQ((*read)[i].Lon, (*expected)[i].Lon);
                EXPECT_EQ((*read)[i].Time, (*expected)[i].Time);
            }
        }
        EXPECT_EQ(pos.LeftOut.Count, c.leftOut.Count);
        EXPECT_EQ(pos.LeftOut.FirstNumber, c.leftOut.FirstNumber);
        EXPECT_EQ(pos.LeftOut.FirstTime, c.leftOut.FirstTime);
    }
}

TEST(LoadGPX, BoundsCoverTrackAndWaypointsTogether)
{
    TPosDaten pos("walk.txt");
    pos.LoadGPX(Fixture("waypoint_without_time.gpx"));
    EXPECT_EQ(pos.MinLat, 47.501);
    EXPECT_EQ(pos.MaxLat, 47.503);
    EXPECT_EQ(pos.MinLon, 8.251);
    EXPECT_EQ(pos.MaxLon, 8.253);
    EXPECT_EQ(pos.MinTime, At(1));
    EXPECT_EQ(pos.MaxTime, At(3));
    // The time difference is proposed from the first waypoint with a time.
    EXPECT_NEAR(ProposedTimeDifference({At(2) + 7200 / kSecondsPerDay}, pos, At(1)), 7200, 1e-3);
}

TEST(LoadGPX, BadFilesGiveAClearMessage)
{
    struct Case
    {
        const char* file;
        const char* message; // a part of the message
        size_t trackKept;    // points read before the failure
        bool namesPoint;     // the message begins with the file and the point
    };
    const Case cases[] = {
        {"not_xml.gpx", "is not a GPX file", 0, false},
        {"unclosed.gpx", "is not a GPX file", 0, false},
        {"missing_lat.gpx", "without the attribute \"lat\"", 2, true},
        {"missing_time.gpx", "without a \"time\" element", 0, true},
        {"not_a_number.gpx", "track point 3 (time 2021-05-08T08:00:03Z): the latitude \"47", 2,
         true},
        {"bad_time.gpx", "track point 1: the time \"2021-05-08\" cannot be read: ", 0, true},
        {"off_the_globe.gpx",
         "track point 2 (time 2021-05-08T08:00:02Z): the latitude \"100\" lies outside -90 to 90",
         1, true},
        {"no_such_file.gpx", "Cannot read file", 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        TPosDaten pos("x");
        const std::string message = LoadError(pos, Fixture(c.file));
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_EQ(pos.Track.size(), c.trackKept);
        if (c.namesPoint)
        {
            EXPECT_EQ(message.rfind("GPX file \"" + Fixture(c.file) + "\": ", 0), 0u) << message;
            // Neither the reader's inner names nor its rows of separators reach the user.
            EXPECT_EQ(message.find("XMLDateToDateTime"), std::string::npos) << message;
            EXPECT_EQ(message.find(",,"), std::string::npos) << message;
            EXPECT_EQ(message.find('\r'), std::string::npos) << message;
        }
    }
}

TEST(LoadGPX, RefusesDocumentTypesSoNoEntityIsExpanded)
{
    // A "billion laughs" file (ten levels of ten entity references) and one that points an entity
    // at a local file: both are refused at once, without anything of them in the store.
    for (const char* file : {"billion_laughs.gpx", "external_entity.gpx"})
    {
        SCOPED_TRACE(file);
        TPosDaten pos("x");
        const std::string message = LoadError(pos, Fixture(file));
        EXPECT_NE(message.find("declares a document type"), std::string::npos) << message;
        EXPECT_TRUE(pos.Track.empty());
        EXPECT_TRUE(pos.Waypoints.empty());
    }
}

TEST(LoadGPX, ARouteWithoutATrackIsNamedAsSuch)
{
    TPosDaten pos("x");
    pos.LoadGPX(Fixture("route_only.gpx"));
    EXPECT_TRUE(pos.Track.empty());
    EXPECT_EQ(pos.RoutePoints, 3u);
    const int language = Sprache();
    for (const auto& [lang, text] :
         {std::pair{English, "The GPX file holds a route but no track."},
          std::pair{German, "Die GPX-Datei enthält eine Route, aber keinen Track."},
          std::pair{French, "Le fichier GPX contient un itinéraire mais aucune trace."},
          std::pair{Spanish, "El archivo GPX contiene una ruta pero ningún track."}})
    {
        SetSprache(lang);
        EXPECT_EQ(TrackTooShortMessage(pos), text);
    }
    SetSprache(language);
    // A track, however short, is still counted as one.
    TPosDaten track("x");
    LoadError(track, Fixture("missing_lat.gpx"));
    EXPECT_EQ(TrackTooShortMessage(track), TooFewTrackPointsMessage(2));
}

#ifdef __SANITIZE_ADDRESS__
// Counts every heap block (malloc and new alike) through the sanitizer's hooks while counting.
struct HeapCount
{
    HeapCount()
    {
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(Allocated, Freed);
        (void)installed;
        current = peak = 0;
        counting = true;
    }
    ~HeapCount() { counting = false; }
    HeapCount(const HeapCount&) = delete;
    HeapCount& operator=(const HeapCount&) = delete;

    static inline std::atomic<bool> counting = false;
    static inline std::atomic<long long> current = 0;
    static inline std::atomic<long long> peak = 0;
    static void Allocated(const volatile void*, size_t size)
    {
        if (!counting)
            return;
        const long long now = current += static_cast<long long>(size);
        for (long long p = peak; now > p && !peak.compare_exchange_weak(p, now);)
        {
        }
    }
    static void Freed(const volatile void* block)
    {
        if (counting && block)
            current -= static_cast<long long>(__sanitizer_get_allocated_size(block));
    }
};
#endif

TEST(LoadGPX, AFiftyMegabyteTrackTakesLittleMoreThanItsPoints)
{
#ifndef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the heap is counted through the address sanitizer's hooks";
#else
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("long.gpx"));
    // Three days a point a second, with elevation and a heart rate, as a watch writes them.
    const double start = EncodeDateTime(2021, 5, 8, 0, 0, 0);
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<gpx version=\"1.1\" creator=\"test\" "
                       "xmlns=\"http://www.topografix.com/GPX/1/1\" "
                       "xmlns:tpx=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v1\">"
                       "<trk><trkseg>\n";
    char line[300];
    size_t points = 0;
    for (int s = 0; text.size() < 50u * 1000 * 1000; ++s, ++points)
    {
        std::snprintf(line, sizeof line,
                      "<trkpt lat=\"47.%07d\" lon=\"8.%07d\"><ele>412.5</ele>"
                      "<time>2021-05-%02dT%02d:%02d:%02dZ</time><extensions>"
                      "<tpx:TrackPointExtension><tpx:hr>%d</tpx:hr></tpx:TrackPointExtension>"
                      "</extensions></trkpt>\n",
                      s % 10000000, (s * 7) % 10000000, 8 + s / 86400, s / 3600 % 24, s / 60 % 60,
                      s % 60, 80 + s % 40);
        text += line;
    }
    text += "</trkseg></trk></gpx>\n";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(text.data(), static_cast<qint64>(text.size())),
                  static_cast<qint64>(text.size()));
    }
    const auto fileSize = static_cast<long long>(text.size());
    text = std::string();

    TPosDaten pos("long.txt");
    long long peak = 0;
    {
        const HeapCount counting;
        pos.LoadGPX(path.toStdString());
        peak = HeapCount::peak;
    }
    ASSERT_EQ(pos.Track.size(), points);
    EXPECT_NEAR(pos.Track.back().Time, start + static_cast<double>(points - 1) / kSecondsPerDay,
                1e-9);
    // The file is read in blocks and never held whole; what stays is 24 bytes a point (which the
    // count must have seen).
    EXPECT_GE(peak, static_cast<long long>(points * sizeof(TGPSPoint)));
    EXPECT_LE(peak, fileSize * 3 / 2) << "peak " << peak << " for a file of " << fileSize;
#endif
}

} // namespace
} // namespace vurodor
