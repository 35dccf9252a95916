// SPDX-License-Identifier: GPL-3.0-or-later
#include "gps/TPosDaten.h"

#include "core/DateTime.h"
#include "core/OutputFile.h"
#include "core/VError.h"
#include "gps/GpxText.h"
#include "gps/KmlText.h"
#include "gps/Parabola.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>

namespace vurodor
{

namespace
{

const char* const kKmlNamespace = "http://www.opengis.net/kml/2.2";

// GPX 1.0 and 1.1 name their namespaces under this address.
const char* const kGpxNamespacePrefix = "http://www.topografix.com/GPX/";

// Whether node is the GPX element of that local name. Apps that bind the GPX namespace to a
// prefix write "g:trkpt"; a prefix must be bound to a GPX namespace, so that an element of
// another vocabulary that happens to share the local name is not taken. Unprefixed names match
// whatever the default namespace, as files without any namespace are common.
bool IsGpxElement(const pugi::xml_node& node, const char* localName)
{
    if (node.type() != pugi::node_element)
        return false;
    const char* name = node.name();
    const char* colon = std::strchr(name, ':');
    if (!colon)
        return std::strcmp(name, localName) == 0;
    if (std::strcmp(colon + 1, localName) != 0)
        return false;
    const std::string binding = "xmlns:" + std::string(name, colon);
    for (pugi::xml_node n = node; n.type() == pugi::node_element; n = n.parent())
        if (const pugi::xml_attribute a = n.attribute(binding.c_str()))
            return std::strncmp(a.value(), kGpxNamespacePrefix, std::strlen(kGpxNamespacePrefix)) ==
                   0;
    return false;
}

pugi::xml_node GpxChild(const pugi::xml_node& node, const char* localName)
{
    for (const pugi::xml_node& c : node.children())
        if (IsGpxElement(c, localName))
            return c;
    return {};
}

// Which point of the file a message is about: its kind, its number among those of its kind
// (from 1) and its time as written.
std::string PointName(const pugi::xml_node& p, size_t number)
{
    std::string name = IsGpxElement(p, "wpt") ? "waypoint " : "track point ";
    name += std::to_string(number);
    if (const pugi::xml_node time = GpxChild(p, "time"))
        name += std::string(" (time ") + time.child_value() + ")";
    return name;
}

TGPSPoint ReadPoint(const pugi::xml_node& p, size_t number)
{
    const pugi::xml_attribute lat = p.attribute("lat");
    const pugi::xml_attribute lon = p.attribute("lon");
    const pugi::xml_node time = GpxChild(p, "time");
    if (!lat || !lon || !time)
        throw VError(std::string("GPX point \"") + p.name() + "\" without " +
                     (!lat   ? "the attribute \"lat\""
                      : !lon ? "the attribute \"lon\""
                             : "a \"time\" element"));
    const auto coordinate = [&](const pugi::xml_attribute& a, const char* what)
    {
        try
        {
            return ParseCoordinate(a.value());
        }
        catch (const VError& e)
        {
            throw VError("GPX " + PointName(p, number) + ": the " + what + " " + e.what());
        }
    };
    const double latitude = coordinate(lat, "latitude");
    const double longitude = coordinate(lon, "longitude");
    return {latitude, longitude, XMLDateToDateTime(time.child_value())};
}

void Widen(double value, double& lo, double& hi)
{
    if (lo > value)
        lo = value;
    if (!(value <= hi))
        hi = value;
}

// Writes the document into the file in large blocks. pugixml cannot pass an exception on, so a
// failed write is kept and raised again by Flush.
class FileWriter final : public pugi::xml_writer
{
public:
    explicit FileWriter(OutputFile& file) : file_(file) {}
    void write(const void* data, size_t size) override
    {
        if (failed_)
            return;
        block_.append(static_cast<const char*>(data), size);
        if (block_.size() >= kBlockSize)
            Write();
    }
    void Flush()
    {
        Write();
        if (failed_)
            std::rethrow_exception(failed_);
    }

private:
    static constexpr size_t kBlockSize = size_t(1) << 20;

    void Write()
    {
        try
        {
            file_.Write(block_);
        }
        catch (...)
        {
            failed_ = std::current_exception();
        }
        block_.clear();
    }

    OutputFile& file_;
    std::string block_;
    std::exception_ptr failed_;
};

class StringWriter final : public pugi::xml_writer
{
public:
    void write(const void* data, size_t size) override
    {
        text.append(static_cast<const char*>(data), size);
    }
    std::string text;
};

} // namespace

std::string TooFewTrackPointsMessage(size_t points)
{
    return "The GPX track holds " + std::to_string(points) + " point" + (points == 1 ? "" : "s") +
           "; at least " + std::to_string(kMinTrackPoints) +
           " are needed to place the values along it.";
}

TPosDaten::TPosDaten(const std::string& name) : MinTime(NowDateTime() + 1000)
{
    pugi::xml_node declaration = KmlDocument.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node kml = KmlDocument.append_child("kml");
    kml.append_attribute("xmlns") = kKmlNamespace;
    pugi::xml_node document = kml.append_child("Document");
    document.append_child("name").text() = XmlSafeText(name).c_str();
}

pugi::xml_node TPosDaten::Document() { return KmlDocument.child("kml").child("Document"); }

void TPosDaten::LoadGPX(const std::string& fileName)
{
    pugi::xml_document doc;
    // The document type is parsed only to be refused below; pugixml expands no entity but the
    // five predefined ones, and never fetches anything. Text kept in its element instead of a
    // node of its own takes a track of many megabytes in about a third less memory.
    const pugi::xml_parse_result result = doc.load_file(
        fileName.c_str(), pugi::parse_default | pugi::parse_doctype | pugi::parse_embed_pcdata);
    Waypoints.clear();
    if (result.status == pugi::status_file_not_found || result.status == pugi::status_io_error)
        throw VError("Cannot read file \"" + fileName + "\"");
    if (!result)
        throw VError("\"" + fileName + "\" is not a GPX file: " + result.description() +
                     " at byte " + std::to_string(result.offset));
    for (const pugi::xml_node& node : doc.children())
        if (node.type() == pugi::node_doctype)
            throw VError("\"" + fileName +
                         "\" declares a document type; GPX files have none, and such files are "
                         "not read");

    size_t waypoints = 0;
    size_t trackPoints = 0;
    for (const pugi::xml_node& c : doc.document_element().children())
    {
        if (IsGpxElement(c, "wpt"))
        {
            ++waypoints;
            // Waypoints set by hand carry no time; they say nothing about the receiver's clock.
            if (GpxChild(c, "time"))
            {
                const TGPSPoint p = ReadPoint(c, waypoints);
                AddWaypoint(p.Lat, p.Lon, p.Time);
            }
        }
        // Receivers start a new segment after every pause or loss of signal; the segments of a
        // track, in order, are one walk.
        for (const pugi::xml_node& segment : c.children())
        {
            if (!IsGpxElement(segment, "trkseg"))
                continue;
            for (const pugi::xml_node& point : segment.children())
            {
                if (!IsGpxElement(point, "trkpt"))
                    continue;
                const TGPSPoint p = ReadPoint(point, ++trackPoints);
                AddTrackPoint(p.Lat, p.Lon, p.Time);
            }
        }
    }
}

void TPosDaten::AddTrackPoint(double lat, double lon, double time)
{
    Track.push_back({lat, lon, time});
    Widen(lat, MinLat, MaxLat);
    Widen(lon, MinLon, MaxLon);
    Widen(time, MinTime, MaxTime);
}

void TPosDaten::AddWaypoint(double lat, double lon, double time)
{
    Waypoints.push_back({lat, lon, time});
    Widen(lat, MinLat, MaxLat);
    Widen(lon, MinLon, MaxLon);
    Widen(time, MinTime, MaxTime);
}

int TPosDaten::FindTrackIndex(int a, int b, double t) const
{
    while (a < b)
    {
        const int m = (a + b) / 2;
        if (m == a || m == b)
            return a;
        if (Track[static_cast<size_t>(m)].Time > t)
            b = m;
        else
            a = m;
    }
    return a;
}

TGeoPosition TPosDaten::GetPosition(double t) const
{
    if (Track.size() < kMinTrackPoints)
        throw VError(TooFewTrackPointsMessage(Track.size()));
    const int last = static_cast<int>(Track.size()) - 1;
    const int i = std::clamp(FindTrackIndex(0, last, t), 2, last - 2);
    const TGPSPoint* p = &Track[static_cast<size_t>(i - 2)];
    const double t0 = p[0].Time;
    const double t1 = p[1].Time;
    const double t3 = p[3].Time;
    const double t4 = p[4].Time;
    // Beyond the ends the track is continued for one point spacing at most.
    if (t < 2 * t0 - t1)
        t = 2 * t0 - t1;
    if (t > 2 * t4 - t3)
        t = 2 * t4 - t3;

    auto at = [&](double TGPSPoint::*y)
    {
        if (t < t0)
            return QThroughOrigin(t, t0, p[0].*y, t1, p[1].*y);
        if (t > t4)
            return QThroughOrigin(t, t4, p[4].*y, t3, p[3].*y);
        // Three local parabolas, blended by a fourth: smooth, and through every track point.
        const double a = Q(t, t0, p[0].*y, t1, p[1].*y, p[2].Time, p[2].*y);
        const double b = Q(t, t1, p[1].*y, p[2].Time, p[2].*y, t3, p[3].*y);
        const double c = Q(t, p[2].Time, p[2].*y, t3, p[3].*y, t4, p[4].*y);
        return Q(t, t1, a, p[2].Time, b, t3, c);
    };
    return {at(&TGPSPoint::Lat), at(&TGPSPoint::Lon)};
}

pugi::xml_node TPosDaten::NewChannelPlacemark(const std::string& styleId, const std::string& name)
{
    pugi::xml_node placemark = Document().append_child("Placemark");
    placemark.append_child("name").text() = name.c_str();
    placemark.append_child("styleUrl").text() = ("#" + styleId).c_str();
    pugi::xml_node line = placemark.append_child("LineString");
    line.append_child("extrude").text() = "1";
    line.append_child("tessellate").text() = "1";
    line.append_child("altitudeMode").text() = "relativeToGround";
    return line.append_child("coordinates");
}

void TPosDaten::AddChannelToKml(const TKanal& channel, uint32_t colour, double scale, int choice,
                                double step, double shift, const std::vector<double>& times)
{
    pugi::xml_node document = Document();
    const std::string hex = KmlColourHex(colour);
    const std::string styleId = "Stil" + hex;
    // Styles come before all placemarks, as the schema orders a document's children, and each
    // only once: channels of one colour share it, and an id must be unique.
    if (!document.find_child_by_attribute("Style", "id", styleId.c_str()))
    {
        pugi::xml_node style =
            document.insert_child_after("Style", lastStyle_ ? lastStyle_ : document.child("name"));
        style.append_attribute("id") = styleId.c_str();
        pugi::xml_node line = style.append_child("LineStyle");
        line.append_child("color").text() = ("FF" + hex).c_str();
        line.append_child("width").text() = "1";
        style.append_child("PolyStyle").append_child("color").text() = ("80" + hex).c_str();
        lastStyle_ = style;
    }
    const std::string name = XmlSafeText(channel.DisplayName());
    pugi::xml_node coordinates = NewChannelPlacemark(styleId, name);
    if (times.empty())
        return;

    constexpr double kNoMin = 2147483647;
    // The step times are counted from the first sample rather than added up, which over a night
    // of tenth-second steps would drift by whole samples; and a sample within half a millisecond
    // of a step time reaches it, as the stamps carry milliseconds at most.
    constexpr double kHalfMs = 0.5 / 86400000.0;
    int64_t stepsDone = 0;
    double next = times[0];
    double max = 0;
    double tmax = times[0];
    double min = kNoMin;
    double tmin = times[0];
    double sum = 0;
    int n = 0;
    std::string lines;
    int points = 0;
    const size_t count = std::min(channel.Samples.size(), times.size());
    for (size_t k = 0; k < count; ++k)
    {
        if (channel.SampleFlags[k] != 0)
            continue;
        const double v = SampleAsDecimal(channel.Samples[k]);
        if (v > max)
        {
            max = v;
            tmax = times[k];
        }
        if (v < min)
        {
            min = v;
            tmin = times[k];
        }
        sum += v;
        ++n;
        if (!(next <= times[k] + kHalfMs))
            continue;

        double value = max;
        double time = tmax;
        if (choice == 0)
        {
            value = min;
            time = tmin;
        }
        else if (choice == 2)
        {
            value = sum / n;
            time = times[k] - step / 2;
        }
        const TGeoPosition at = GetPosition(time - shift);
        // A full piece is closed only when another point follows, so no placemark stays empty.
        if (points == kPointsPerPlacemark)
        {
            coordinates.text() = lines.c_str();
            lines.clear();
            points = 0;
            coordinates = NewChannelPlacemark(styleId, name);
        }
        if (points > 0)
            lines += '\n';
        AppendKmlNumber(lines, at.Lon);
        lines += ',';
        AppendKmlNumber(lines, at.Lat);
        lines += ',';
        AppendKmlNumber(lines, scale * value);
        ++points;
        // The extremes' times are kept: an interval of zeros reports where the last maximum was.
        ++stepsDone;
        next = times[0] + static_cast<double>(stepsDone) * step;
        max = 0;
        min = kNoMin;
        sum = 0;
        n = 0;
    }
    coordinates.text() = lines.c_str();
}

void TPosDaten::AddCommentToKml(const std::string& name, double shift, double time)
{
    const TGeoPosition at = GetPosition(time - shift);
    pugi::xml_node placemark = Document().append_child("Placemark");
    placemark.append_child("name").text() = XmlSafeText(name).c_str();
    placemark.append_child("Point").append_child("coordinates").text() =
        (FormatKmlNumber(at.Lon) + "," + FormatKmlNumber(at.Lat)).c_str();
}

std::string TPosDaten::KmlText() const
{
    StringWriter writer;
    KmlDocument.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
    return writer.text;
}

void TPosDaten::SaveKml(const std::string& path, const std::vector<std::string>& inputs) const
{
    OutputFile file(path, inputs);
    FileWriter writer(file);
    KmlDocument.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
    writer.Flush();
    file.Commit();
}

} // namespace vurodor
