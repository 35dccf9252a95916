// SPDX-License-Identifier: GPL-3.0-or-later
#include "gps/TPosDaten.h"

#include "core/DateTime.h"
#include "core/OutputFile.h"
#include "core/VError.h"
#include "gps/GpsTexts.h"
#include "gps/GpxReader.h"
#include "gps/GpxText.h"
#include "gps/KmlText.h"
#include "gps/Parabola.h"
#include "text/Texte.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>

namespace vurodor
{

namespace
{

const char* const kKmlNamespace = "http://www.opengis.net/kml/2.2";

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

std::string TrackTooShortMessage(const TPosDaten& pos)
{
    if (pos.Track.empty() && pos.RoutePoints > 0)
        return Txt(kTextRouteButNoTrack);
    return TooFewTrackPointsMessage(pos.Track.size());
}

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
    Waypoints.clear();
    TGpxContents file = ReadGpxFile(fileName);
    for (const TGPSPoint& w : file.Waypoints)
        AddWaypoint(w.Lat, w.Lon, w.Time);
    RoutePoints = file.RoutePoints;
    LeftOut = OrderTrack(file.Track);
    Track.reserve(Track.size() + file.Track.size());
    for (const TGpxTrackPoint& p : file.Track)
        AddTrackPoint(p.Point.Lat, p.Point.Lon, p.Point.Time);
    if (!file.Track.empty())
        TrackZone = file.Track.front().Zone;
    if (!file.PointError.empty())
        throw VError(file.PointError);
}

TLeftOutFixes OrderTrack(std::vector<TGpxTrackPoint>& track)
{
    // A fix far from both its neighbours in the file while they are close to each other is a
    // receiver's clock gone wrong (a GPS week rollover puts it 1024 weeks back), not a place the
    // walk went to; sorted in, it would stretch the track over years. Blocks written newest
    // first leave every fix close to at least one neighbour, and so are kept whole. At the ends
    // of the file the two fixes on the one side stand for both neighbours.
    constexpr double kHour = 1.0 / 24;
    const auto far = [](double a, double b) { return std::fabs(a - b) > kHour; };
    const size_t n = track.size();
    std::vector<bool> odd(n, false);
    size_t count = 0;
    for (size_t i = 0; n >= 3 && i < n; ++i)
    {
        const double t = track[i].Point.Time;
        const double before = track[i == 0 ? 1 : i - 1].Point.Time;
        const double after = track[i == n - 1 ? n - 2 : i + 1].Point.Time;
        const double other = i == 0       ? track[2].Point.Time
                             : i == n - 1 ? track[n - 3].Point.Time
                                          : after;
        const bool leave = i == 0       ? far(t, before) && !far(before, other)
                           : i == n - 1 ? far(t, after) && !far(after, other)
                                        : far(t, before) && far(t, after) && !far(before, after);
        odd[i] = leave;
        count += leave;
    }
    TLeftOutFixes left;
    if (count > 0)
    {
        const auto first = std::find(odd.begin(), odd.end(), true) - odd.begin();
        left = {count, track[size_t(first)].Number, track[size_t(first)].Point.Time};
        size_t kept = 0;
        for (size_t i = 0; i < n; ++i)
            if (!odd[i])
                track[kept++] = track[i];
        track.resize(kept);
    }
    // Tracks written newest first, and fixes a receiver wrote out of turn, put in time order;
    // fixes of the same time keep their order.
    const auto earlier = [](const TGpxTrackPoint& a, const TGpxTrackPoint& b)
    { return a.Point.Time < b.Point.Time; };
    if (!std::is_sorted(track.begin(), track.end(), earlier))
        std::stable_sort(track.begin(), track.end(), earlier);
    return left;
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
        throw VError(TrackTooShortMessage(*this));
    const int last = static_cast<int>(Track.size()) - 1;
    const int found = FindTrackIndex(0, last, t);
    const int i = std::clamp(found, 2, last - 2);
    const TGPSPoint* p = &Track[static_cast<size_t>(i - 2)];
    const double t0 = p[0].Time;
    const double t1 = p[1].Time;
    const double t3 = p[3].Time;
    const double t4 = p[4].Time;

    // The parabolas assume fixes evenly spaced in time. Across a pause or a dropout they would
    // swing far off the way (kilometres for a few minutes without a fix), so there the walk is
    // taken as straight from the last fix before the gap to the first one after it.
    if (!EvenlySpaced(p))
        return OnGlobe(Chord(found, t));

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
    return OnGlobe({at(&TGPSPoint::Lat), at(&TGPSPoint::Lon)});
}

TGeoPosition TPosDaten::Chord(int found, double t) const
{
    if (t < Track.front().Time)
        return {Track.front().Lat, Track.front().Lon};
    if (!(t < Track.back().Time))
        return {Track.back().Lat, Track.back().Lon};
    // found is the last fix at or before t, and the next one lies after t.
    const TGPSPoint& a = Track[static_cast<size_t>(found)];
    const TGPSPoint& b = Track[static_cast<size_t>(found) + 1];
    const double f = (t - a.Time) / (b.Time - a.Time);
    return {a.Lat + f * (b.Lat - a.Lat), a.Lon + f * (b.Lon - a.Lon)};
}

bool EvenlySpaced(const TGPSPoint* p)
{
    const double s1 = p[1].Time - p[0].Time;
    const double s2 = p[2].Time - p[1].Time;
    const double s3 = p[3].Time - p[2].Time;
    const double s4 = p[4].Time - p[3].Time;
    const double shortest = std::min({s1, s2, s3, s4});
    return shortest > 0 && std::max({s1, s2, s3, s4}) <= 3 * shortest;
}

TGeoPosition OnGlobe(TGeoPosition p)
{
    return {std::clamp(p.Lat, -90.0, 90.0), std::clamp(p.Lon, -180.0, 180.0)};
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
