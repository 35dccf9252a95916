// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DateTime.h"
#include "core/VError.h"
#include "gps/KmlExport.h"
#include "gps/TPosDaten.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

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
    struct Case
    {
        const char* file;
        std::vector<TGPSPoint> track;
        std::vector<TGPSPoint> waypoints;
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
        // Names exactly as the format spells them; the route and other vocabularies left out.
        {"segments.gpx",
         {{47.501, 8.251, At(1)},
          {47.502, 8.252, At(2, 500)},
          {10, 10, At(3600)},
          {47.503, 8.253, At(3)}},
         {{47.5, 8.25, At(0)}}},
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
    };
    const Case cases[] = {
        {"not_xml.gpx", "is not a GPX file", 0},
        {"unclosed.gpx", "is not a GPX file", 0},
        {"missing_lat.gpx", "without the attribute \"lat\"", 2},
        {"missing_time.gpx", "without a \"time\" element", 0},
        {"not_a_number.gpx", "track point 3 (time 2021-05-08T08:00:03Z): the latitude \"47", 2},
        {"bad_time.gpx", "XMLDateToDateTime: ", 0},
        {"no_such_file.gpx", "Cannot read file", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        TPosDaten pos("x");
        const std::string message = LoadError(pos, Fixture(c.file));
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_EQ(pos.Track.size(), c.trackKept);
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

// Counts what pugixml holds at most while an instance lives.
struct PugiMemory
{
    PugiMemory()
    {
        current = peak = 0;
        pugi::set_memory_management_functions(Allocate, Deallocate);
    }
    ~PugiMemory() { pugi::set_memory_management_functions(std::malloc, std::free); }
    PugiMemory(const PugiMemory&) = delete;
    PugiMemory& operator=(const PugiMemory&) = delete;

    static inline size_t current = 0;
    static inline size_t peak = 0;
    static void* Allocate(size_t size)
    {
        auto* block = static_cast<unsigned char*>(std::malloc(size + 16));
        if (!block)
            return nullptr;
        std::memcpy(block, &size, sizeof size);
        current += size;
        peak = std::max(peak, current);
        return block + 16;
    }
    static void Deallocate(void* p)
    {
        if (!p)
            return;
        auto* block = static_cast<unsigned char*>(p) - 16;
        size_t size = 0;
        std::memcpy(&size, block, sizeof size);
        current -= size;
        std::free(block);
    }
};

TEST(LoadGPX, AFiftyMegabyteTrackLoadsInBoundedMemory)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("long.gpx"));
    // A day of points two seconds apart, written over and over until the file holds 50 MB.
    const double start = EncodeDateTime(2021, 5, 8, 0, 0, 0);
    std::string day;
    char line[200];
    for (int s = 0; s < 86400; s += 2)
    {
        std::snprintf(line, sizeof line,
                      "<trkpt lat=\"47.%06d\" lon=\"8.%06d\"><ele>412.5</ele>"
                      "<time>2021-05-08T%02d:%02d:%02dZ</time></trkpt>\n",
                      s, (s * 7) % 1000000, s / 3600, s / 60 % 60, s % 60);
        day += line;
    }
    const size_t perDay = 43200;
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<gpx version=\"1.1\" creator=\"test\"><trk><trkseg>\n";
    size_t days = 0;
    for (; text.size() < 50u * 1000 * 1000; ++days)
        text += day;
    text += "</trkseg></trk></gpx>\n";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(text.data(), static_cast<qint64>(text.size())),
                  static_cast<qint64>(text.size()));
    }
    const size_t fileSize = text.size();
    text = std::string();
    day = std::string();

    // Only the reading is counted: the store's own document must not change allocators.
    TPosDaten pos("long.txt");
    {
        const PugiMemory counting;
        pos.LoadGPX(path.toStdString());
    }

    ASSERT_EQ(pos.Track.size(), days * perDay);
    EXPECT_EQ(pos.Track.back().Lat, 47.086398);
    EXPECT_NEAR(pos.Track.back().Time, start + 86398 / kSecondsPerDay, 1e-9);
    EXPECT_EQ(pos.Track[perDay].Time, pos.Track[0].Time);
    // The document tree is a small multiple of the file and is gone once the store is filled.
    EXPECT_LT(PugiMemory::peak, 5 * fileSize)
        << "peak " << PugiMemory::peak << " for a file of " << fileSize;
    EXPECT_EQ(PugiMemory::current, 0u);
}

} // namespace
} // namespace vurodor
