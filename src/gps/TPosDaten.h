// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/TKanal.h"
#include "gps/GpxReader.h"
#include "gps/GpxText.h"
#include "gps/TGPSPoint.h"

#include <pugixml.hpp>
#include <string>
#include <vector>

namespace vurodor
{

// The fixes that LoadGPX left out because their time does not fit their neighbours: how many,
// and the first of them by its number among the file's track points (from 1) and its time.
struct TLeftOutFixes
{
    size_t Count = 0;
    size_t FirstNumber = 0;
    double FirstTime = 0;
};

// The positions of one GPS log (its track and waypoints), the answer to "where was the receiver
// at this moment", and the KML document that the export builds from them.
class TPosDaten
{
public:
    // A store whose KML document is named name (the recording's file name).
    explicit TPosDaten(const std::string& name);
    // The document's nodes are referred to by the store; it stays where it was made.
    TPosDaten(const TPosDaten&) = delete;
    TPosDaten& operator=(const TPosDaten&) = delete;

    pugi::xml_document KmlDocument;
    double MinLat = 1000;
    double MaxLat = -1000;
    double MinLon = 1000;
    double MaxLon = -1000;
    double MinTime;
    double MaxTime = 0;
    std::vector<TGPSPoint> Track;
    std::vector<TGPSPoint> Waypoints;
    // What LoadGPX found beside the track: the points of routes, the fixes it left out, and the
    // zone designator of the first track point's time (kNoZone for none).
    size_t RoutePoints = 0;
    TLeftOutFixes LeftOut;
    int TrackZone = kNoZone;

    // Reads the waypoints ("wpt") that carry a time, and the points of every track segment of
    // every child of the root element, as one track in time order (see OrderTrack). Elements are
    // matched by their local name (a prefix bound to a GPX namespace is allowed). Throws VError
    // for a file that cannot be read, that is not XML, that declares a document type (entity
    // declarations have no place in a GPX file and are not expanded), and, naming the file and
    // the point, for a point without "lat" or "lon", a track point without "time", a coordinate
    // that is not a number or lies off the globe, and a time that cannot be read; the points
    // read before such a point stay.
    void LoadGPX(const std::string& fileName);

    void AddTrackPoint(double lat, double lon, double time);
    void AddWaypoint(double lat, double lon, double time);

    // Index i in a..b with Track[i].Time <= t < Track[i + 1].Time for t inside the track; a before
    // it and b - 1 at or after its end.
    int FindTrackIndex(int a, int b, double t) const;

    // Position at time t, interpolated smoothly through the track points and continued for at
    // most one point spacing before and after the track. Where the five fixes around t are not
    // evenly spaced (the longest spacing more than three times the shortest, or two fixes of one
    // time), the position lies on the straight line between the fixes before and after t, and
    // before or after the track on its end. Never off the globe. Throws VError for fewer than
    // five track points.
    TGeoPosition GetPosition(double t) const;

    // Appends the line of one channel: its style (once per colour), then one or more placemarks
    // whose points rise above the route by scale metres per unit of value. choice 0, 1 or 2 takes
    // the minimum, maximum or mean of each step (days); shift (days) is the meter's clock minus
    // the receiver's.
    void AddChannelToKml(const TKanal& channel, uint32_t colour, double scale, int choice,
                         double step, double shift, const std::vector<double>& times);

    // Appends a pin named name where the receiver was at time - shift.
    void AddCommentToKml(const std::string& name, double shift, double time);

    // The document as UTF-8 text, and written to path through OutputFile: the old file is
    // replaced only once the new one is complete, never one of inputs. Throws VError (OutputError)
    // when it cannot be written.
    std::string KmlText() const;
    void SaveKml(const std::string& path, const std::vector<std::string>& inputs = {}) const;

    // A piece of a channel's line holds at most this many points; viewers draw long lines badly.
    static constexpr int kPointsPerPlacemark = 31999;

private:
    TGeoPosition Chord(int found, double t) const;
    pugi::xml_node Document();
    pugi::xml_node NewChannelPlacemark(const std::string& styleId, const std::string& name);
    pugi::xml_node lastStyle_;
};

// Fewer track points than this give no position.
constexpr size_t kMinTrackPoints = 5;

// The message for a track too short to place anything; for a store whose file held a route but
// no track, that.
std::string TooFewTrackPointsMessage(size_t points);
std::string TrackTooShortMessage(const TPosDaten& pos);

// Puts the track points read from a file into time order (stable for equal times), after leaving
// out each fix whose time is more than an hour from both its neighbours in the file while they
// are within an hour of each other (at the file's ends: from the next fix, while that is within
// an hour of the one after it). Returns what was left out.
TLeftOutFixes OrderTrack(std::vector<TGpxTrackPoint>& track);

// A latitude within -90..90 and a longitude within -180..180.
TGeoPosition OnGlobe(TGeoPosition p);

// One metre as degrees of latitude.
constexpr double kDegreesPerMetre = 1 / 111320.0;

// Whether the five fixes from first on are evenly enough spaced in time for the smooth curve:
// the longest spacing at most three times the shortest, and no two of one time.
bool EvenlySpaced(const TGPSPoint* first);

} // namespace vurodor
