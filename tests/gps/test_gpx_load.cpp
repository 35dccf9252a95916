#include "core/DateTime.h"
#include "core/VError.h"
#include "gps/TPosDaten.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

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

TEST(LoadGPX, ReadsWaypointsAndTheFirstSegmentOfEachTrack)
{
    TPosDaten pos("walk.txt");
    pos.LoadGPX(Fixture("segments.gpx"));

    ASSERT_EQ(pos.Waypoints.size(), 1u);
    EXPECT_EQ(pos.Waypoints[0].Lat, 47.5);
    EXPECT_EQ(pos.Waypoints[0].Lon, 8.25);
    EXPECT_EQ(pos.Waypoints[0].Time, EncodeDateTime(2021, 5, 8, 8, 0, 0));

    // The second segment, the route and the names that are not exactly "trkpt" are left out.
    ASSERT_EQ(pos.Track.size(), 3u);
    EXPECT_EQ(pos.Track[0].Lat, 47.501);
    EXPECT_EQ(pos.Track[1].Lat, 47.502);
    EXPECT_EQ(pos.Track[1].Time, EncodeDateTime(2021, 5, 8, 8, 0, 2));
    EXPECT_EQ(pos.Track[2].Lon, 8.253);

    // The bounds cover the waypoint and the track together.
    EXPECT_EQ(pos.MinLat, 47.5);
    EXPECT_EQ(pos.MaxLat, 47.503);
    EXPECT_EQ(pos.MinLon, 8.25);
    EXPECT_EQ(pos.MaxLon, 8.253);
    EXPECT_EQ(pos.MinTime, EncodeDateTime(2021, 5, 8, 8, 0, 0));
    EXPECT_EQ(pos.MaxTime, EncodeDateTime(2021, 5, 8, 8, 0, 3));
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
