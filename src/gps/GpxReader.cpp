// SPDX-License-Identifier: GPL-3.0-or-later
#include "gps/GpxReader.h"

#include "core/VError.h"
#include "gps/GpxText.h"

#include <cstdio>
#include <cstring>
#include <expat.h>
#include <memory>

namespace vurodor
{

namespace
{

// GPX 1.0 and 1.1 name their namespaces under this address.
const char* const kGpxNamespacePrefix = "http://www.topografix.com/GPX/";

constexpr size_t kBlockBytes = 256 * 1024;

struct ParserFree
{
    void operator()(XML_Parser p) const { XML_ParserFree(p); }
};
using ParserPtr = std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserFree>;

struct FileClose
{
    void operator()(std::FILE* f) const { std::fclose(f); }
};

enum class Outcome
{
    Read,
    NotXml,
    DocumentType,
    Unreadable,
};

// One pass of expat over the file. The document is never held: each point is taken when its
// element ends, and only the texts of the point being read are kept meanwhile.
class GpxPass
{
public:
    GpxPass(const std::string& fileName, TGpxContents& out) : fileName_(fileName), out_(out) {}

    // encoding: nullptr to follow the file's own declaration, or one to impose.
    Outcome Run(const char* encoding, size_t skip)
    {
        const std::unique_ptr<std::FILE, FileClose> file(std::fopen(fileName_.c_str(), "rb"));
        if (!file)
            return Outcome::Unreadable;
        const ParserPtr parser(XML_ParserCreate(encoding));
        if (!parser)
            throw std::bad_alloc();
        parser_ = parser.get();
        XML_SetUserData(parser_, this);
        XML_SetElementHandler(parser_, &GpxPass::Start, &GpxPass::End);
        XML_SetCharacterDataHandler(parser_, &GpxPass::Text);
        XML_SetStartDoctypeDeclHandler(parser_, &GpxPass::Doctype);
        skipped_ = skip;
        for (;;)
        {
            void* buffer = XML_GetBuffer(parser_, static_cast<int>(kBlockBytes));
            if (!buffer)
                throw std::bad_alloc();
            size_t n = std::fread(buffer, 1, kBlockBytes, file.get());
            if (std::ferror(file.get()))
                return Outcome::Unreadable;
            char* bytes = static_cast<char*>(buffer);
            if (skip > 0)
            {
                const size_t dropped = std::min(skip, n);
                std::memmove(bytes, bytes + dropped, n - dropped);
                n -= dropped;
                skip -= dropped;
            }
            const bool last = std::feof(file.get()) != 0;
            if (XML_ParseBuffer(parser_, static_cast<int>(n), last) != XML_STATUS_OK)
            {
                // Loggers that reserve their file on the card pad it with zero bytes after the
                // document; what follows the root element is not read.
                if (rootClosed_)
                    return Outcome::Read;
                if (doctype_)
                    return Outcome::DocumentType;
                error_ = XML_ErrorString(XML_GetErrorCode(parser_));
                errorByte_ = XML_GetCurrentByteIndex(parser_) + static_cast<XML_Index>(skipped_);
                return Outcome::NotXml;
            }
            if (last)
                return Outcome::Read;
        }
    }

    std::string error_;
    XML_Index errorByte_ = 0;

private:
    static void XMLCALL Start(void* self, const XML_Char* name, const XML_Char** attributes)
    {
        static_cast<GpxPass*>(self)->StartElement(name, attributes);
    }
    static void XMLCALL End(void* self, const XML_Char* name)
    {
        static_cast<GpxPass*>(self)->EndElement(name);
    }
    static void XMLCALL Text(void* self, const XML_Char* text, int length)
    {
        auto* pass = static_cast<GpxPass*>(self);
        if (pass->depth_ == pass->timeDepth_)
            pass->time_.append(text, static_cast<size_t>(length));
    }
    static void XMLCALL Doctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int)
    {
        auto* pass = static_cast<GpxPass*>(self);
        pass->doctype_ = true;
        XML_StopParser(pass->parser_, XML_FALSE);
    }

    // Whether name is the GPX element of that local name. Apps that bind the GPX namespace to a
    // prefix write "g:trkpt"; a prefix must be bound to a GPX namespace, so that an element of
    // another vocabulary that happens to share the local name is not taken. Unprefixed names
    // match whatever the default namespace, as files without any namespace are common.
    bool IsGpx(const char* name, const char* localName) const
    {
        const char* colon = std::strchr(name, ':');
        if (!colon)
            return std::strcmp(name, localName) == 0;
        if (std::strcmp(colon + 1, localName) != 0)
            return false;
        const size_t length = static_cast<size_t>(colon - name);
        for (auto b = bindings_.rbegin(); b != bindings_.rend(); ++b)
            if (b->prefix.size() == length && b->prefix.compare(0, length, name, length) == 0)
                return b->gpx;
        return false;
    }

    void StartElement(const char* name, const char** attributes)
    {
        ++depth_;
        for (const char** a = attributes; *a; a += 2)
            if (std::strncmp(a[0], "xmlns:", 6) == 0)
                bindings_.push_back(
                    {a[0] + 6,
                     std::strncmp(a[1], kGpxNamespacePrefix, std::strlen(kGpxNamespacePrefix)) == 0,
                     depth_});
        if (depth_ == 2)
        {
            childIsRoute_ = IsGpx(name, "rte");
            if (IsGpx(name, "wpt"))
                BeginPoint(name, attributes, false);
        }
        else if (depth_ == 3)
        {
            // Receivers start a new segment after every pause or loss of signal; the segments
            // of a track, in order, are one walk.
            inSegment_ = IsGpx(name, "trkseg");
            if (childIsRoute_ && IsGpx(name, "rtept"))
                ++out_.RoutePoints;
        }
        else if (depth_ == 4 && inSegment_ && IsGpx(name, "trkpt"))
            BeginPoint(name, attributes, true);
        if (pointDepth_ > 0 && depth_ == pointDepth_ + 1 && !hasTime_ && IsGpx(name, "time"))
        {
            hasTime_ = true;
            timeDepth_ = depth_;
        }
    }

    void EndElement(const char*)
    {
        if (depth_ == timeDepth_)
            timeDepth_ = -1;
        if (depth_ == pointDepth_)
        {
            EndPoint();
            pointDepth_ = 0;
        }
        if (depth_ == 3)
            inSegment_ = false;
        while (!bindings_.empty() && bindings_.back().depth == depth_)
            bindings_.pop_back();
        if (--depth_ == 0)
        {
            rootClosed_ = true;
            XML_StopParser(parser_, XML_FALSE);
        }
    }

    void BeginPoint(const char* name, const char** attributes, bool track)
    {
        pointDepth_ = depth_;
        track_ = track;
        number_ = track ? ++trackPoints_ : ++waypoints_;
        element_ = name;
        hasLat_ = hasLon_ = hasTime_ = false;
        time_.clear();
        for (const char** a = attributes; *a; a += 2)
            if (std::strcmp(a[0], "lat") == 0 && !hasLat_)
            {
                hasLat_ = true;
                lat_ = a[1];
            }
            else if (std::strcmp(a[0], "lon") == 0 && !hasLon_)
            {
                hasLon_ = true;
                lon_ = a[1];
            }
    }

    // The point's time without the blanks and line breaks around it.
    std::string TimeAsWritten() const
    {
        const size_t a = time_.find_first_not_of(" \t\r\n");
        return a == std::string::npos ? std::string()
                                      : time_.substr(a, time_.find_last_not_of(" \t\r\n") - a + 1);
    }

    std::string PointName(bool withTime) const
    {
        std::string name = "GPX file \"" + fileName_ +
                           "\": " + (track_ ? "track point " : "waypoint ") +
                           std::to_string(number_);
        if (withTime && hasTime_)
            name += " (time " + TimeAsWritten() + ")";
        return name;
    }

    void EndPoint()
    {
        // After the first point that cannot be read, the rest is only checked to be XML.
        if (!out_.PointError.empty())
            return;
        // Waypoints set by hand carry no time; they say nothing about the receiver's clock.
        if (!track_ && !hasTime_)
            return;
        if (!hasLat_ || !hasLon_ || !hasTime_)
        {
            Fail(PointName(false) + " (\"" + element_ + "\") without " +
                 (!hasLat_   ? "the attribute \"lat\""
                  : !hasLon_ ? "the attribute \"lon\""
                             : "a \"time\" element"));
            return;
        }
        TGPSPoint p;
        if (!Coordinate(lat_, "latitude", 90, p.Lat) || !Coordinate(lon_, "longitude", 180, p.Lon))
            return;
        int zone = kNoZone;
        try
        {
            p.Time = ReadGpxTime(time_, zone);
        }
        catch (const VError& e)
        {
            Fail(PointName(false) + ": the time \"" + TimeAsWritten() +
                 "\" cannot be read: " + e.what());
            return;
        }
        if (track_)
            out_.Track.push_back({p, static_cast<uint32_t>(number_), zone});
        else
            out_.Waypoints.push_back(p);
    }

    bool Coordinate(const std::string& text, const char* what, double limit, double& value)
    {
        try
        {
            value = ParseCoordinate(text);
        }
        catch (const VError& e)
        {
            Fail(PointName(true) + ": the " + what + " " + e.what());
            return false;
        }
        if (value < -limit || value > limit)
        {
            Fail(PointName(true) + ": the " + what + " \"" + text + "\" lies outside " +
                 (limit == 90 ? "-90 to 90" : "-180 to 180") + " degrees");
            return false;
        }
        return true;
    }

    void Fail(std::string message) { out_.PointError = std::move(message); }

    struct Binding
    {
        std::string prefix;
        bool gpx;
        int depth;
    };

    const std::string& fileName_;
    TGpxContents& out_;
    XML_Parser parser_ = nullptr;
    size_t skipped_ = 0;
    bool doctype_ = false;
    bool rootClosed_ = false;
    int depth_ = 0;
    bool childIsRoute_ = false;
    bool inSegment_ = false;
    std::vector<Binding> bindings_;
    // The point being read.
    int pointDepth_ = 0;
    int timeDepth_ = -1;
    bool track_ = false;
    size_t number_ = 0;
    size_t waypoints_ = 0;
    size_t trackPoints_ = 0;
    std::string element_;
    bool hasLat_ = false;
    bool hasLon_ = false;
    bool hasTime_ = false;
    std::string lat_;
    std::string lon_;
    std::string time_;
};

// Whether the file begins as UTF-16 does (with or without a byte order mark); such a file is
// never read again as Latin-1.
bool LooksLikeUtf16(const std::string& fileName, bool& utf8Bom)
{
    unsigned char head[3] = {0, 0, 0};
    utf8Bom = false;
    const std::unique_ptr<std::FILE, FileClose> file(std::fopen(fileName.c_str(), "rb"));
    if (!file || std::fread(head, 1, 3, file.get()) < 2)
        return false;
    utf8Bom = head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF;
    return head[0] == 0 || head[1] == 0 || (head[0] == 0xFF && head[1] == 0xFE) ||
           (head[0] == 0xFE && head[1] == 0xFF);
}

} // namespace

TGpxContents ReadGpxFile(const std::string& fileName)
{
    TGpxContents out;
    Outcome outcome = Outcome::Unreadable;
    std::string error;
    XML_Index errorByte = 0;
    {
        GpxPass pass(fileName, out);
        outcome = pass.Run(nullptr, 0);
        error = pass.error_;
        errorByte = pass.errorByte_;
    }
    // Programs that write names in Latin-1 or Windows-1252 often declare nothing, or an encoding
    // the parser does not know; the numbers and times that matter here are ASCII either way, so
    // such a file is read again as Latin-1 before it is refused.
    bool utf8Bom = false;
    if (outcome == Outcome::NotXml && !LooksLikeUtf16(fileName, utf8Bom))
    {
        TGpxContents again;
        GpxPass pass(fileName, again);
        if (pass.Run("ISO-8859-1", utf8Bom ? 3 : 0) == Outcome::Read)
        {
            out = std::move(again);
            outcome = Outcome::Read;
        }
    }
    switch (outcome)
    {
    case Outcome::Read:
        return out;
    case Outcome::Unreadable:
        throw VError("Cannot read file \"" + fileName + "\"");
    case Outcome::DocumentType:
        throw VError("\"" + fileName +
                     "\" declares a document type; GPX files have none, and such files are not "
                     "read");
    case Outcome::NotXml:
        break;
    }
    throw VError("\"" + fileName + "\" is not a GPX file: " + error + " at byte " +
                 std::to_string(errorByte));
}

} // namespace vurodor
