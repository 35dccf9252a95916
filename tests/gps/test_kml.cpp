// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CommentText.h"
#include "core/DateTime.h"
#include "core/FileNames.h"
#include "core/LogReader.h"
#include "core/VError.h"
#include "gps/KmlExport.h"
#include "gps/KmlText.h"
#include "gps/TPosDaten.h"
#include "text/Texte.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

namespace vurodor
{
namespace
{

const double kStart = EncodeDateTime(2021, 5, 8, 10, 0, 0);
const double kSecond = 1 / kSecondsPerDay;

// A straight walk at constant speed from 30 s before kStart, a point every two seconds, so that
// a latitude tells the time it stands for.
double LatAt(double t) { return 47.99 + 0.00001 * (t - kStart) / kSecond; }
double LonAt(double t) { return 7.85 + 0.00002 * (t - kStart) / kSecond; }
double TimeOfLat(double lat) { return kStart + (lat - 47.99) / 0.00001 * kSecond; }

void AddWalk(TPosDaten& pos, int seconds)
{
    for (int s = -30; s <= seconds + 30; s += 2)
    {
        const double t = kStart + s * kSecond;
        pos.AddTrackPoint(LatAt(t), LonAt(t), t);
    }
}

// A recording sampled every second, one channel per value list, times as the log reader makes
// them.
std::unique_ptr<TAufzeichnung> Recording(const std::vector<std::vector<float>>& channels)
{
    auto rec = std::make_unique<TAufzeichnung>();
    const size_t n = channels.empty() ? 0 : channels[0].size();
    for (size_t k = 0; k < n; ++k)
    {
        const int s = 36000 + static_cast<int>(k);
        rec->Times.push_back(
            EncodeDateTime(2021, 5, 8 + s / 86400, s / 3600 % 24, s / 60 % 60, s % 60));
    }
    const uint32_t colours[] = {0x0000FF, 0xFF0000, 0x00FF00};
    for (size_t c = 0; c < channels.size(); ++c)
    {
        auto k = std::make_unique<TKanal>("K" + std::to_string(c), 'B');
        k->Samples = channels[c];
        k->SampleFlags.assign(channels[c].size(), 0);
        k->Color = colours[c % 3];
        rec->Channels.push_back(std::move(k));
    }
    return rec;
}

struct KmlPoint
{
    double lon, lat, height;
};

std::vector<KmlPoint> Points(const pugi::xml_node& coordinates)
{
    std::vector<KmlPoint> out;
    std::istringstream lines(coordinates.child_value());
    std::string line;
    while (std::getline(lines, line))
    {
        KmlPoint p{};
        char comma = 0;
        std::istringstream(line) >> p.lon >> comma >> p.lat >> comma >> p.height;
        out.push_back(p);
    }
    return out;
}

pugi::xml_node Doc(const TPosDaten& pos) { return pos.KmlDocument.child("kml").child("Document"); }

std::vector<std::string> ChildNames(const pugi::xml_node& node)
{
    std::vector<std::string> names;
    for (const pugi::xml_node& c : node.children())
        names.push_back(c.name());
    return names;
}

TEST(KmlExport, StyleIdAndColoursFollowTheChannelColour)
{
    struct Case
    {
        uint32_t colour;
        const char* id;
        const char* line;
        const char* curtain;
    };
    const Case cases[] = {
        {0x0000FF, "Stil0000FF", "FF0000FF", "800000FF"},
        {0xFFAA00, "StilFFAA00", "FFFFAA00", "80FFAA00"},
        {0x12003000, "Stil003000", "FF003000", "80003000"}, // only the colour's three bytes
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        TPosDaten pos("rec.txt");
        AddWalk(pos, 10);
        const auto rec = Recording({{1, 2, 3}});
        pos.AddChannelToKml(rec->Channel(0), c.colour, 1, 1, 10 * kSecond, 0, rec->Times);
        const pugi::xml_node style = Doc(pos).child("Style");
        EXPECT_STREQ(style.attribute("id").value(), c.id);
        EXPECT_STREQ(style.child("LineStyle").child_value("color"), c.line);
        EXPECT_STREQ(style.child("LineStyle").child_value("width"), "1");
        EXPECT_STREQ(style.child("PolyStyle").child_value("color"), c.curtain);
        const pugi::xml_node placemark = Doc(pos).child("Placemark");
        EXPECT_EQ(std::string("#") + c.id, placemark.child_value("styleUrl"));
        EXPECT_STREQ(placemark.child_value("name"), "K0");
    }
}

// Exported points of one channel over the samples 0..40 with step 10 s, as value and time.
struct Exported
{
    double value;
    double time;
};

std::vector<Exported> ExportOne(const std::vector<float>& values, int choice,
                                std::vector<uint8_t> flags = {})
{
    TPosDaten pos("rec.txt");
    AddWalk(pos, static_cast<int>(values.size()));
    auto rec = Recording({values});
    if (!flags.empty())
        rec->Channel(0).SampleFlags = flags;
    pos.AddChannelToKml(rec->Channel(0), 0xFF, 1, choice, 10 * kSecond, 0, rec->Times);
    std::vector<Exported> out;
    for (const KmlPoint& p :
         Points(Doc(pos).child("Placemark").child("LineString").child("coordinates")))
    {
        EXPECT_NEAR(TimeOfLat(p.lat), (p.lon - 7.85) / 0.00002 * kSecond + kStart, 1e-9);
        out.push_back({p.height, TimeOfLat(p.lat)});
    }
    return out;
}

TEST(KmlExport, EachStepCarriesItsValueWhereItWasMeasured)
{
    // 41 samples, one a second; the steps end at the samples 0, 10, 20, 30 and 40.
    std::vector<float> v(41, 1);
    v[4] = 9; // the maximum of samples 1..10
    v[7] = 9; // as large, later: the first one counts
    for (int k = 11; k <= 20; ++k)
        v[size_t(k)] = 0;
    v[33] = 4;
    const auto at = [](int k) { return kStart + k * kSecond; };

    struct Case
    {
        const char* what;
        int choice;
        std::vector<Exported> expected;
    };
    const Case cases[] = {
        {"maximum: the largest value, at its sample; an interval of zeros keeps the last place",
         1,
         {{1, at(0)}, {9, at(4)}, {0, at(4)}, {1, at(21)}, {4, at(33)}}},
        {"minimum", 0, {{1, at(0)}, {1, at(1)}, {0, at(11)}, {1, at(21)}, {1, at(31)}}},
        {"average: half a step before the sample that reaches the step",
         2,
         {{1, at(0) - 5 * kSecond},
          {(8 + 9 + 9) / 10.0, at(10) - 5 * kSecond},
          {0, at(20) - 5 * kSecond},
          {1, at(30) - 5 * kSecond},
          {(9 + 4) / 10.0, at(40) - 5 * kSecond}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::vector<Exported> got = ExportOne(v, c.choice);
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_NEAR(got[i].value, c.expected[i].value, 1e-12);
            EXPECT_NEAR((got[i].time - c.expected[i].time) / kSecond, 0, 1e-4);
        }
    }
}

TEST(KmlExport, SamplesWithAnErrorMarkAreLeftOut)
{
    std::vector<float> v(21, 1);
    v[10] = 500; // marked: neither its value nor its step counts
    std::vector<uint8_t> flags(21, 0);
    flags[10] = 1;
    const std::vector<Exported> got = ExportOne(v, 1, flags);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1].value, 1);
    EXPECT_NEAR((got[1].time - (kStart + kSecond)) / kSecond, 0, 1e-4);
}

TEST(KmlExport, LongLinesAreSplitIntoPiecesWithoutRepeatedPoints)
{
    struct Case
    {
        int samples;
        std::vector<size_t> pieces;
    };
    const Case cases[] = {
        {70000, {31999, 31999, 6002}},
        {31999, {31999}}, // a full piece is not followed by an empty one
        {32000, {31999, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.samples);
        TPosDaten pos("rec.txt");
        AddWalk(pos, c.samples);
        std::vector<float> v(size_t(c.samples));
        for (size_t k = 0; k < v.size(); ++k)
            v[k] = float(k % 100);
        const auto rec = Recording({v});
        // A step shorter than the sampling exports every sample.
        pos.AddChannelToKml(rec->Channel(0), 0xFF, 1, 1, 0.1 * kSecond, 0, rec->Times);
        std::vector<size_t> pieces;
        double lastLat = -1;
        for (const pugi::xml_node& p : Doc(pos).children("Placemark"))
        {
            EXPECT_STREQ(p.child_value("name"), "K0");
            EXPECT_STREQ(p.child_value("styleUrl"), "#Stil0000FF");
            const std::string text = p.child("LineString").child_value("coordinates");
            ASSERT_FALSE(text.empty());
            pieces.push_back(size_t(std::count(text.begin(), text.end(), '\n')) + 1);
            // Each piece goes on where the one before ended.
            const auto latOf = [](const std::string& line)
            { return std::stod(line.substr(line.find(',') + 1)); };
            EXPECT_GT(latOf(text.substr(0, text.find('\n'))), lastLat);
            lastLat = latOf(text.substr(text.rfind('\n') + 1));
        }
        EXPECT_EQ(pieces, c.pieces);
        EXPECT_EQ(
            std::distance(Doc(pos).children("Style").begin(), Doc(pos).children("Style").end()), 1);
    }
}

TEST(KmlExport, HeightIsScaleTimesValueAndTheShiftMovesAlongTheTrack)
{
    struct Case
    {
        float value;
        int scaleItem;
        const char* height;
    };
    const Case cases[] = {
        {3.5f, 5, "35"},      // "10m"
        {20.31f, 4, "20.31"}, // the value as the file wrote it, not the float's noise
        {0.1f, 0, "0.00001"}, // "0.0001m"
        {-2.5f, 8, "-25000"}, // "10000m"
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.height);
        TPosDaten pos("rec.txt");
        AddWalk(pos, 100);
        const auto rec = Recording({{c.value}});
        const double shift = 20 * kSecond; // the meter's clock runs 20 s ahead
        // Minimum, so that a negative value is taken as it is.
        pos.AddChannelToKml(rec->Channel(0), 0xFF, KmlScaleOfItem(c.scaleItem), 0, 10 * kSecond,
                            shift, rec->Times);
        const pugi::xml_node coordinates =
            Doc(pos).child("Placemark").child("LineString").child("coordinates");
        const std::string line = coordinates.child_value();
        EXPECT_EQ(line.substr(line.rfind(',') + 1), c.height);
        const KmlPoint p = Points(coordinates)[0];
        EXPECT_NEAR((TimeOfLat(p.lat) - (kStart - 20 * kSecond)) / kSecond, 0, 1e-4);
    }
}

TEST(KmlExport, NumbersArePlainDecimalsWithAPoint)
{
    struct Case
    {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {8.5, "8.5"},
        {35, "35"},
        {0.0001, "0.0001"},
        {-0.25, "-0.25"},
        {47.3562, "47.3562"},
        {1e-7, "0.0000001"},
        {1e20, "100000000000000000000"},
        {123456.5, "123456.5"},
        {1.0 / 3, "0.333333333333333"}, // fifteen significant digits
        {8.123456789012345678, "8.12345678901235"},
        {9.9999999999999999, "10"},
        {0, "0"},
        {-0.0, "0"},
        {std::nan(""), "0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatKmlNumber(c.value), c.text);
    }
}

TEST(KmlExport, TextsAreMadeFitForXml)
{
    EXPECT_EQ(XmlSafeText("T\xC3\xBCr auf"), "T\xC3\xBCr auf");
    EXPECT_EQ(XmlSafeText("K\xF6rper"), "K\xEF\xBF\xBDrper"); // Latin-1 byte: U+FFFD
    EXPECT_EQ(XmlSafeText("a\x01\x1F"
                          "b\tc\r\n"),
              "ab\tc\r\n");
}

TEST(KmlExport, CommentPinsAreNamedByTheirLines)
{
    struct Case
    {
        const char* text;
        const char* name;
    };
    const Case cases[] = {
        {"Cerste,zweite", "erste zweite"},
        {"Cerste Zeile,zweite", "erste Zeile zweite"}, // blanks part comma-text items too
        {"C\" erste \",zweite ", "erste  zweite"},
        {"T\xC3\xBCr auf", "T\xC3\xBCr auf"}, // another first character: as it is
        {"c54C3BC720D0A", "T\xC3\xBCr"},      // a note typed in the viewer
        {"c5A65696C6520310D0A5A65696C652032", "Zeile 1 Zeile 2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CommentOneLine(c.text), c.name); // the pin's name
    }
}

TEST(KmlExport, BuildKmlWritesChannelsThenCommentsInSchemaOrder)
{
    TPosDaten pos("Weg.txt");
    AddWalk(pos, 30);
    auto rec = Recording(
        {std::vector<float>(31, 1), std::vector<float>(31, 2), std::vector<float>(31, 3)});
    rec->Channel(2).Color = rec->Channel(0).Color; // two channels of one colour share a style
    rec->Comments = {{"Cerste,zweite", -1, -1, -1, -1, 3},
                     {"", -1, -1, -1, -1, 5},      // deleted at its sample
                     {"Cweg", -1, -1, -1, -1, -1}, // deleted from the view
                     {"Ampel", -1, -1, -1, -1, 20}};
    std::array<bool, kMaxChannels> visible{};
    visible[1] = true;
    TKmlSettings settings;
    settings.Step = 10 * kSecond;
    settings.Shift = 2 * kSecond;

    {
        TPosDaten onlyVisible("Weg.txt");
        AddWalk(onlyVisible, 30);
        settings.AllChannels = false;
        BuildKml(onlyVisible, *rec, visible, settings);
        EXPECT_EQ(
            ChildNames(Doc(onlyVisible)),
            (std::vector<std::string>{"name", "Style", "Placemark", "Placemark", "Placemark"}));
        EXPECT_STREQ(Doc(onlyVisible).child("Placemark").child_value("name"), "K1");
    }

    settings.AllChannels = true;
    BuildKml(pos, *rec, visible, settings);
    // Styles first, then the features: the order the KML schema gives a document's children.
    EXPECT_EQ(ChildNames(Doc(pos)),
              (std::vector<std::string>{"name", "Style", "Style", "Placemark", "Placemark",
                                        "Placemark", "Placemark", "Placemark"}));
    EXPECT_STREQ(Doc(pos).child_value("name"), "Weg.txt");
    const pugi::xml_node line = Doc(pos).child("Placemark");
    EXPECT_EQ(ChildNames(line), (std::vector<std::string>{"name", "styleUrl", "LineString"}));
    EXPECT_EQ(ChildNames(line.child("LineString")),
              (std::vector<std::string>{"extrude", "tessellate", "altitudeMode", "coordinates"}));
    EXPECT_STREQ(line.child("LineString").child_value("extrude"), "1");
    EXPECT_STREQ(line.child("LineString").child_value("tessellate"), "1");
    EXPECT_STREQ(line.child("LineString").child_value("altitudeMode"), "relativeToGround");

    std::vector<std::string> pins;
    for (const pugi::xml_node& p : Doc(pos).children("Placemark"))
        if (p.child("Point"))
        {
            pins.push_back(p.child_value("name"));
            EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"name", "Point"}));
        }
    EXPECT_EQ(pins, (std::vector<std::string>{"erste zweite", "Ampel"}));
    // A pin stands where the receiver was when its sample was taken, by the receiver's clock.
    const pugi::xml_node last = Doc(pos).last_child();
    double lon = 0;
    double lat = 0;
    char comma = 0;
    std::istringstream(last.child("Point").child_value("coordinates")) >> lon >> comma >> lat;
    EXPECT_NEAR((TimeOfLat(lat) - (kStart + 18 * kSecond)) / kSecond, 0, 1e-4);
    EXPECT_EQ(std::string(last.child("Point").child_value("coordinates")).find(' '),
              std::string::npos);
}

TEST(KmlExport, TooShortATrackExportsNothing)
{
    TPosDaten pos("Weg.txt");
    for (int i = 0; i < 4; ++i)
        pos.AddTrackPoint(47 + i * 0.001, 8, kStart + i * kSecond);
    const auto rec = Recording({});
    EXPECT_THROW(BuildKml(pos, *rec, {}, TKmlSettings{}), VError);
}

TEST(KmlExport, SaveWritesTheWholeDocumentOrNothing)
{
    QTemporaryDir dir;
    TPosDaten pos("Weg.txt");
    AddWalk(pos, 30);
    const auto rec = Recording({std::vector<float>(31, 2.5f)});
    BuildKml(pos, *rec, {}, TKmlSettings{});

    const std::string path = dir.filePath(QStringLiteral("Weg.kml")).toStdString();
    {
        QFile old(QString::fromStdString(path));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    pos.SaveKml(path);
    pugi::xml_document back;
    ASSERT_TRUE(back.load_file(path.c_str()));
    EXPECT_STREQ(back.child("kml").attribute("xmlns").value(), "http://www.opengis.net/kml/2.2");
    QFile written(QString::fromStdString(path));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(), pos.KmlText());

    const std::string nowhere = dir.filePath(QStringLiteral("no/such/folder/x.kml")).toStdString();
    EXPECT_THROW(pos.SaveKml(nowhere), VError);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(nowhere)));
}

TEST(KmlExport, TheSampleWalkFitsItsTrack)
{
    TAufzeichnung rec;
    ASSERT_EQ(ReadLogFile(rec, VURODOR_EXAMPLES "/rundweg_freileitung.txt", {}),
              LoadOutcome::Loaded);
    TPosDaten pos(FileNameOnly(rec.FileName));
    pos.LoadGPX(VURODOR_EXAMPLES "/rundweg_freileitung.gpx");
    ASSERT_EQ(rec.AudioComments.size(), 1u);
    ASSERT_EQ(pos.Waypoints.size(), 1u);

    // The meter keeps summer time, the receiver UTC: the note and its waypoint, and the starts
    // of recording and track, both tell two hours.
    const std::vector<double> markers = AudioCommentStarts(rec);
    EXPECT_EQ(ShiftFieldValue(ProposedTimeDifference(markers, pos, rec.Times.front())), 7200);
    EXPECT_EQ(ShiftFieldValue(ProposedTimeDifference({}, pos, rec.Times.front())), 7200);
    const double shift = 7200 / kSecondsPerDay;
    EXPECT_LT(pos.Track.front().Time, rec.Times.front() - shift);
    EXPECT_GT(pos.Track.back().Time, rec.Times.back() - shift);

    TKmlSettings settings;
    settings.Shift = shift;
    settings.Step = KmlStepOfItem(0);
    const TKmlSummary summary = BuildKml(pos, rec, {}, settings);
    EXPECT_EQ(summary.Channels, 4);
    EXPECT_EQ(summary.Comments, 5);
    // The pins of the start and of the transformer station, 236 s apart at 1.25 m/s.
    std::vector<std::pair<double, double>> pins;
    for (const pugi::xml_node& p : Doc(pos).children("Placemark"))
        if (p.child("Point"))
        {
            double lon = 0;
            double lat = 0;
            char comma = 0;
            std::istringstream(p.child("Point").child_value("coordinates")) >> lon >> comma >> lat;
            pins.emplace_back(lat, lon);
        }
    ASSERT_EQ(pins.size(), 5u);
    const double north = (pins[1].first - pins[0].first) * 111195;
    const double east = (pins[1].second - pins[0].second) * 111195 * std::cos(48 * M_PI / 180);
    EXPECT_NEAR(std::hypot(north, east), 236 * 1.25, 10);
}

TEST(KmlExport, ProposedTimeDifference)
{
    const double track0 = kStart;
    struct Case
    {
        const char* what;
        double recordingStart; // minus the first track point, seconds
        bool markerAndWaypoint;
        double seconds;
    };
    const Case cases[] = {
        {"2 h 10 min after the track: a time zone", 2 * 3600 + 600, false, 7200},
        {"40 min after: no shift", 40 * 60, false, 0},
        {"1 h 40 min after: the nearer whole hour", 3600 + 40 * 60, false, 7200},
        {"1 h 29 min after: the nearer whole hour", 3600 + 29 * 60, false, 3600},
        {"3 h 5 min before", -(3 * 3600 + 300), false, -10800},
        {"first note and first waypoint: their difference", 40 * 60, true, 7237},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TPosDaten pos("x");
        AddWalk(pos, 10);
        std::vector<double> markers;
        if (c.markerAndWaypoint)
        {
            pos.AddWaypoint(47, 8, track0 + 100 * kSecond);
            markers.push_back(track0 + (100 + 7237) * kSecond);
        }
        const double first = pos.Track[0].Time + c.recordingStart * kSecond;
        EXPECT_NEAR(ProposedTimeDifference(markers, pos, first), c.seconds, 1e-4);
        EXPECT_EQ(ShiftFieldValue(ProposedTimeDifference(markers, pos, first)), c.seconds);
    }
    // A waypoint without audio comments, or audio comments without a waypoint, change nothing.
    TPosDaten pos("x");
    AddWalk(pos, 10);
    pos.AddWaypoint(47, 8, track0 + 50 * kSecond);
    EXPECT_EQ(ProposedTimeDifference({}, pos, pos.Track[0].Time + 600 * kSecond), 0);
}

TEST(KmlExport, ProposedTimeDifferenceFromTheTracksZone)
{
    // The computer in Berlin (UTC+1, in summer UTC+2); the meter keeps local time.
    const QTimeZone berlin("Europe/Berlin");
    ASSERT_TRUE(berlin.isValid()) << "time zone data (tzdata) missing";
    struct Case
    {
        const char* what;
        int month;            // of the walk
        int zone;             // the designator of the track's times, seconds east of UTC
        double localMinusGps; // the recording's start minus the track's, as written, seconds
        bool markerAndWaypoint;
        double seconds;
        ShiftSource source;
    };
    const Case cases[] = {
        {"UTC in summer", 5, 0, 7200 + 120, false, 7200, ShiftSource::TimeZone},
        {"UTC in winter", 1, 0, 3600 + 120, false, 3600, ShiftSource::TimeZone},
        // Local time written with its offset: as it stands, the meter's clock.
        {"+02:00 in summer", 5, 7200, 120, false, 0, ShiftSource::TimeZone},
        {"+01:00 in summer", 5, 3600, 3600 + 120, false, 3600, ShiftSource::TimeZone},
        // A zone that would put the recording beside the track leaves the whole hours.
        {"UTC, a meter set to UTC", 5, 0, 120, false, 0, ShiftSource::WholeHours},
        {"no designator", 5, kNoZone, 7200 + 120, false, 7200, ShiftSource::WholeHours},
        {"note and waypoint first", 5, 0, 7200 + 120, true, 7237, ShiftSource::NoteAndWaypoint},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TPosDaten pos("x");
        const double track0 = EncodeDateTime(2021, c.month, 8, 8, 0, 0);
        for (int s = 0; s <= 600; s += 2)
            pos.AddTrackPoint(47.99, 7.85 + 0.00001 * s, track0 + s * kSecond);
        pos.TrackZone = c.zone;
        std::vector<double> markers;
        if (c.markerAndWaypoint)
        {
            pos.AddWaypoint(47, 8, track0 + 100 * kSecond);
            markers.push_back(track0 + (100 + 7237) * kSecond);
        }
        const double first = track0 + c.localMinusGps * kSecond;
        const TShiftProposal p =
            ProposeTimeDifference(markers, pos, first, first + 300 * kSecond, berlin);
        EXPECT_NEAR(p.Seconds, c.seconds, 1e-4);
        EXPECT_EQ(p.Source, c.source);
    }
    // Daylight saving begins on 2021-03-28 at 01:00 UTC: a walk just before is in winter time.
    TPosDaten pos("x");
    const double night = EncodeDateTime(2021, 3, 28, 0, 50, 0);
    for (int s = 0; s <= 1200; s += 2)
        pos.AddTrackPoint(47.99, 7.85, night + s * kSecond);
    pos.TrackZone = 0;
    const TShiftProposal p =
        ProposeTimeDifference({}, pos, night + 3600 * kSecond, night + 4000 * kSecond, berlin);
    EXPECT_EQ(p.Seconds, 3600);
    EXPECT_EQ(ShiftSourceText(p, pos, berlin),
              "from the track's time zone (UTC+00:00) to this computer's local time "
              "(UTC+01:00 on 2021-03-28)");
}

TEST(KmlExport, SamplesOffTheTrackAreCountedAndNamed)
{
    // The walk from 09:59:30 to 10:03:50; the recording from 10:00:00, a sample a second.
    TPosDaten pos("x");
    AddWalk(pos, 200);
    struct Case
    {
        int samples;
        double shift; // seconds
        size_t outside;
        bool warned;
    };
    const Case cases[] = {
        {40, 0, 0, false},   {300, 0, 69, true}, // 10:03:51 .. 10:04:59 after the track
        {90, -142, 1, true},                     // one in 90 is more than 1 %
        {232, 0, 1, false},                      // one in 232 is not
        {10, 40, 10, true}, // every sample before the track (shifted the wrong way)
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.samples << " samples, shift " << c.shift);
        std::vector<double> times;
        for (int k = 0; k < c.samples; ++k)
            times.push_back(kStart + k * kSecond);
        const TTrackCoverage coverage = SamplesOffTrack(pos, times, c.shift * kSecond);
        EXPECT_EQ(coverage.Outside, c.outside);
        EXPECT_EQ(coverage.Samples, size_t(c.samples));
        EXPECT_EQ(ManyOffTrack(coverage), c.warned);
    }
    // The walk from 09:59:30 to 10:00:40.
    TPosDaten walk("x");
    AddWalk(walk, 10);
    std::vector<double> times;
    for (int k = 0; k < 100; ++k)
        times.push_back(kStart + k * kSecond);
    const int language = Sprache();
    SetSprache(English);
    EXPECT_EQ(OffTrackWarning(SamplesOffTrack(walk, times, 0)),
              "59 of 100 samples (59.0 %) lie outside the GPS track (before 09:59:30 / after "
              "10:00:40); check the time difference");
    SetSprache(German);
    EXPECT_EQ(OffTrackWarning(SamplesOffTrack(walk, times, 3600 * kSecond)),
              "100 von 100 Messwerten (100,0 %) liegen außerhalb des GPS-Tracks (vor 10:59:30 / "
              "nach 11:00:40); bitte die Zeitverschiebung prüfen");
    SetSprache(English);
    EXPECT_EQ(LeftOutFixesText({2, 17, EncodeDateTime(2001, 9, 22, 8, 0, 4)}),
              "2 GPS fixes whose time does not fit their neighbours were left out; the first: "
              "no. 17 at 2001-09-22 08:00:04.");
    EXPECT_EQ(LeftOutFixesText({}), "");
    SetSprache(language);
}

TEST(KmlExport, RecordingBesideTheTrackIsKnown)
{
    // A walk of 70 s; the recording lasts 3 s and is shifted into the receiver's clock.
    TPosDaten pos("x");
    AddWalk(pos, 10);
    const double track0 = pos.Track.front().Time;
    struct Case
    {
        double start; // seconds after the first track point, in the meter's clock
        double shift; // seconds
        bool meets;
    };
    const Case cases[] = {
        {2, 0, true},       // inside
        {-3, 0, true},      // ends at the first point
        {70, 0, true},      // starts at the last point
        {-3.1, 0, false},   // ends before the first point
        {70.1, 0, false},   // starts after the last
        {7202, 7200, true}, // two hours apart, and shifted by them
        {7202, 0, false},   // not shifted
        {2, 7200, false},   // shifted the wrong way
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.start << " s, shift " << c.shift << " s");
        const double first = track0 + c.start * kSecond;
        EXPECT_EQ(RecordingMeetsTrack(pos, first, first + 3 * kSecond, c.shift * kSecond), c.meets);
    }
    EXPECT_FALSE(RecordingMeetsTrack(TPosDaten("empty"), track0, track0 + kSecond, 0));
}

TEST(KmlExport, ShiftFieldHoldsTenthsWithinItsRange)
{
    EXPECT_EQ(ShiftFieldValue(7199.99999998), 7200);
    EXPECT_EQ(ShiftFieldValue(3.45), 3.5);
    EXPECT_EQ(ShiftFieldValue(7199.25), 7199.3); // an exact tie goes away from zero
    EXPECT_EQ(ShiftFieldValue(0.15), 0.1);       // 0.15 is a little less than that
    EXPECT_EQ(ShiftFieldValue(-0.04), 0);
    EXPECT_EQ(ShiftFieldValue(2e6), 1e6);
    EXPECT_EQ(ShiftFieldValue(-2e6), -1e6);
}

} // namespace
} // namespace vurodor
