// SPDX-License-Identifier: GPL-3.0-or-later
// zuvtool compare: two recordings, before and after, compared pair of channels by pair as the
// viewer's comparison window compares them; the figures as JSON, and on request the comparison
// report as a PDF or the overlaid graph as a PNG or SVG.
#include "analysis/compare/Comparison.h"
#include "app/zuvtool/Commands.h"
#include "app/zuvtool/ZuvArgs.h"
#include "app/zuvtool/ZuvHeader.h"
#include "app/zuvtool/ZuvJson.h"
#include "app/zuvtool/ZuvLoad.h"
#include "app/zuvtool/ZuvOutput.h"
#include "core/Units.h"
#include "core/VError.h"
#include "render/compare/CompareGraph.h"
#include "render/compare/FigureTexts.h"
#include "render/report/ComparisonReport.h"
#include "text/Texte.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QString>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

using namespace vurodor;

namespace
{

// The graph panel of the viewer window at its design size.
constexpr int kPictureWidth = 1182;
// The size handed to ExportCompareGraph for both picture formats.
constexpr int kPictureHeight = 731;

// What -o writes besides the JSON, chosen by its suffix; None without -o.
enum class Output
{
    None,
    Report,
    Picture
};

// The arguments after checking; pairs stays unset without --pair, language is -1 without --lang.
struct CompareArgs
{
    std::string a;
    std::string b;
    std::string output;
    Output kind = Output::None;
    Alignment align;
    std::optional<std::vector<ChannelPair>> pairs;
    std::string languageCode;
    int language = -1;
    HeaderChoice header;
};

// "clock" and "start" align with no shift; anything else must be a finite number of seconds by
// which B is shifted, so "-90" gives Shift by -90.
bool ParseAlign(const std::string& s, Alignment& align)
{
    if (s == "clock")
        align = {AlignMode::Clock, 0};
    else if (s == "start")
        align = {AlignMode::Start, 0};
    else
    {
        double seconds = 0;
        // from_chars reads "inf" and "nan" too, which cannot be a shift.
        if (!ParseToolNumber(s, seconds) || !std::isfinite(seconds))
            return false;
        align = {AlignMode::Shift, seconds};
    }
    return true;
}

// "2:3" pairs channel 2 of A with channel 3 of B; no colon or a negative index fails, while
// whether an index exists in its recording is not checked here.
bool ParsePair(const std::string& s, ChannelPair& pair)
{
    const size_t colon = s.find(':');
    return colon != std::string::npos && ParseToolInt(s.substr(0, colon), pair.A) &&
           ParseToolInt(s.substr(colon + 1), pair.B) && pair.A >= 0 && pair.B >= 0;
}

// Null for an absent figure.
std::string Number(std::optional<double> v) { return v ? JsonNumber(*v) : "null"; }

// A unit has guidance bands when its first level from GuidanceLevel is above zero.
bool HasLevels(char unitCode) { return GuidanceLevel(unitCode, 0) > 0; }

const char* AlignName(AlignMode m)
{
    switch (m)
    {
    case AlignMode::Clock:
        return "clock";
    case AlignMode::Start:
        return "start";
    case AlignMode::Shift:
        return "shift";
    }
    // Not reached for the three modes.
    return "";
}

std::string Recording(const TAufzeichnung& rec)
{
    // first_time and last_time are null for a recording without samples, so front and back are
    // never read from empty Times.
    const bool any = rec.SampleCount() > 0;
    return "{\"file\": " + JsonString(rec.FileName) + ", \"title\": " + JsonString(rec.Title) +
           ", \"samples\": " + std::to_string(rec.SampleCount()) +
           ", \"peak_values\": " + (rec.PeakValues ? "true" : "false") +
           ", \"first_time\": " + (any ? JsonTime(rec.Times.front()) : "null") +
           ", \"last_time\": " + (any ? JsonTime(rec.Times.back()) : "null") + "}";
}

// One side's figures, in the shape of a channel of zuvtool stats.
std::string Figures(const TKanal& k, int index, const RangeFigures& f)
{
    // The line breaks and nine blanks set these keys under the pair's object as PrintComparison
    // lays it out.
    std::string s = "{\"index\": " + std::to_string(index) + ", \"name\": " + JsonString(k.Name) +
                    ", \"display_name\": " + JsonString(k.DisplayName()) +
                    ", \"unit_code\": " + JsonString(std::string(1, k.UnitCode)) +
                    ", \"unit_text\": " + JsonString(k.UnitText) + ",\n         ";
    // For an empty range the times are null while from, to and samples are still written.
    s += "\"from\": " + std::to_string(f.Range.From) + ", \"to\": " + std::to_string(f.Range.To) +
         ", \"samples\": " + std::to_string(f.Range.Count()) +
         ", \"first_time\": " + (f.Range.Empty() ? "null" : JsonTime(f.FirstTime)) +
         ", \"last_time\": " + (f.Range.Empty() ? "null" : JsonTime(f.LastTime)) +
         ", \"stats_valid\": " + (f.StatsValid ? "true" : "false") + ",\n         ";
    s += "\"min\": " + Number(f.Min) + ", \"max\": " + Number(f.Max) +
         ", \"mean\": " + Number(f.Mean) + ", \"stddev\": " + Number(f.StdDev) +
         ", \"p95\": " + Number(f.Percentile95) +
         ", \"edges_per_hour\": " + Number(f.EdgesPerHour) +
         ", \"edge_criterion\": " + std::to_string(f.EdgeCriterion) +
         ", \"edge_threshold\": " + JsonNumber(f.EdgeThreshold);
    // bands holds kGuidanceBandCount figures, taken from Figure::BelowLevel0 on in the enum's
    // order, and is left out for a unit without levels.
    if (HasLevels(k.UnitCode))
    {
        s += ",\n         \"bands\": [";
        for (int band = 0; band < kGuidanceBandCount; ++band)
            s += std::string(band ? ", " : "") +
                 Number(FigureValue(f, static_cast<Figure>(int(Figure::BelowLevel0) + band)));
        s += "]";
    }
    return s + "}";
}

// The changes with the keys of the figures, and the same in per cent under "percent".
std::string Change(const TAufzeichnung& a, const TAufzeichnung& b, const PairFigures& p)
{
    // Indexed by the figure's number, so the figures that are no band share must be the first six
    // of Figure, in this order.
    static constexpr const char* kKeys[] = {"min",    "max", "mean",
                                            "stddev", "p95", "edges_per_hour"};
    // The change gets bands when either side's unit has levels.
    const bool bands =
        HasLevels(a.Channel(p.Pair.A).UnitCode) || HasLevels(b.Channel(p.Pair.B).UnitCode);
    std::string absolute;
    std::string perCent;
    for (const Figure f : AllFigures())
    {
        const FigureChange c = PairChange(a, b, p, f);
        const int i = static_cast<int>(f);
        if (!IsBandShare(f))
        {
            // The key of figure 0, written first, gets no comma before it.
            const std::string key = std::string(i ? ", \"" : "\"") + kKeys[i] + "\": ";
            absolute += key + Number(c.Absolute);
            perCent += key + Number(c.PerCent);
        }
        else if (bands)
        {
            // The bands array is opened at Figure::BelowLevel0 and closed at Figure::AboveLevel2,
            // so AllFigures must yield the band figures together and in that order.
            const bool first = f == Figure::BelowLevel0;
            const std::string lead = first ? ", \"bands\": [" : ", ";
            absolute += lead + Number(c.Absolute);
            perCent += lead + Number(c.PerCent);
            if (f == Figure::AboveLevel2)
            {
                absolute += "]";
                perCent += "]";
            }
        }
    }
    // The per-cent changes have the same keys as the absolute ones and stand inside the change
    // object.
    return "{" + absolute + ",\n         \"percent\": {" + perCent + "}}";
}

std::string Span(const TAufzeichnung& a, const TAufzeichnung& b, const PairFigures& p)
{
    // Each side's figures under its own channel index, then their change.
    return "{\"a\": " + Figures(a.Channel(p.Pair.A), p.Pair.A, p.A) +
           ",\n        \"b\": " + Figures(b.Channel(p.Pair.B), p.Pair.B, p.B) +
           ",\n        \"change\": " + Change(a, b, p) + "}";
}

std::string Unpaired(const TAufzeichnung& rec, const std::vector<int>& indices)
{
    // Index and name of each channel left without a partner.
    std::string s = "[";
    for (size_t i = 0; i < indices.size(); ++i)
        s += std::string(i ? ", " : "") + "{\"index\": " + std::to_string(indices[i]) +
             ", \"name\": " + JsonString(rec.Channel(indices[i]).Name) + "}";
    return s + "]";
}

// Written both into the JSON and on standard error, so either tells why common is null.
constexpr const char* kNoCommonSpanNote =
    "no common span in this alignment: only the whole recordings are compared";

// CommonFigures is read at the index of WholeFigures, and only when Common is set; the last pair
// gets no comma after it.
void PrintComparison(const TAufzeichnung& a, const TAufzeichnung& b, const Comparison& c)
{
    ToolPrint("{\n  \"a\": %s,\n  \"b\": %s,\n", Recording(a).c_str(), Recording(b).c_str());
    ToolPrint("  \"alignment\": {\"mode\": \"%s\", \"shift_seconds\": %s},\n",
              AlignName(c.Align.Mode), JsonNumber(c.Offsets.ShiftSecondsOfB()).c_str());
    if (c.Common)
        ToolPrint("  \"common_span\": {\"a_from\": %d, \"a_to\": %d, \"b_from\": %d, "
                  "\"b_to\": %d},\n",
                  c.CommonA.From, c.CommonA.To, c.CommonB.From, c.CommonB.To);
    else
        ToolPrint("  \"common_span\": null,\n  \"note\": %s,\n",
                  JsonString(kNoCommonSpanNote).c_str());
    ToolPrint("  \"unpaired_a\": %s,\n  \"unpaired_b\": %s,\n  \"pairs\": [\n",
              Unpaired(a, c.Pairing.UnpairedA).c_str(), Unpaired(b, c.Pairing.UnpairedB).c_str());
    for (size_t i = 0; i < c.WholeFigures.size(); ++i)
    {
        const PairFigures& whole = c.WholeFigures[i];
        ToolPrint("    {\"a_index\": %d, \"b_index\": %d, \"name\": %s,\n", whole.Pair.A,
                  whole.Pair.B, JsonString(a.Channel(whole.Pair.A).DisplayName()).c_str());
        ToolPrint("     \"common\": %s,\n",
                  c.Common ? Span(a, b, c.CommonFigures[i]).c_str() : "null");
        ToolPrint("     \"whole\": %s}%s\n", Span(a, b, whole).c_str(),
                  i + 1 == c.WholeFigures.size() ? "" : ",");
    }
    ToolPrint("  ]\n}\n");
}

bool WritePictureOf(const CompareArgs& o, const TAufzeichnung& a, const TAufzeichnung& b,
                    const Comparison& c, QString* error)
{
    CompareGraphInput in;
    in.A = &a;
    in.B = &b;
    in.Offsets = c.Offsets;
    // The view covers both recordings laid over each other by the comparison's offsets, and falls
    // back to a default TimeSpan when there is none.
    in.View = UnionSpan(a.Times, b.Times, c.Offsets).value_or(TimeSpan{});
    for (const PairFigures& p : c.WholeFigures)
        in.Pairs.push_back({p.Pair, nullptr, nullptr});
    in.YTop = CompareScaleTop(c.WholeFigures);
    in.OnScreen = false;
    // The system's locale unless --lang named a language, the same choice as for the report.
    in.Locale =
        o.language < 0 ? QLocale::system() : QLocale(QString::fromStdString(o.languageCode));
    in.NameA = RecordingLabel(a);
    in.NameB = RecordingLabel(b);
    return ExportCompareGraph(QString::fromStdString(o.output),
                              QSize(kPictureWidth, kPictureHeight), in, QGuiApplication::font(),
                              error);
}

bool WriteReportOf(const CompareArgs& o, const TAufzeichnung& a, const TAufzeichnung& b,
                   const Comparison& c, const ReportHeader& header, QString* error)
{
    // The report gets the letterhead that ZuvCompare read before loading the recordings.
    const QLocale locale =
        o.language < 0 ? QLocale::system() : QLocale(QString::fromStdString(o.languageCode));
    ComparisonReportOptions options;
    options.A = &a;
    options.B = &b;
    options.Result = &c;
    options.Font = QGuiApplication::font();
    options.Locale = locale;
    options.Header = header;
    return WriteComparisonReport(QString::fromStdString(o.output), options, error);
}

// Arguments are checked, the output refused or not, the language set, letterhead and job read,
// both recordings loaded and compared, the report or picture written, and only then the JSON
// printed, so no JSON is printed after a failure.
int ZuvCompare(const ZuvArgs& args)
{
    CompareArgs o;
    // The command's arguments "A B" make the parser refuse any other number, so both indices
    // exist.
    o.a = args.Arguments()[0];
    o.b = args.Arguments()[1];
    // clock when --align is not given.
    if (!ParseAlign(args.Value("--align", "clock"), o.align))
        return args.Fail("--align takes clock, start or a number of seconds");
    for (const std::string& value : args.Values("--pair"))
    {
        // pairs is created by the first --pair only; without one, options.Pairs stays unset too.
        if (!o.pairs)
            o.pairs.emplace();
        // The new pair is filled in place; on failure the command ends, so the half-filled entry
        // is never used.
        if (!ParsePair(value, o.pairs->emplace_back()))
            return args.Fail("--pair takes I:J, a channel index of A and one of B");
    }
    o.languageCode = args.Value("--lang");
    // -1 without --lang; the parser has already refused codes other than de, en, fr and es.
    o.language = LanguageOfCode(o.languageCode);
    o.output = args.Value("-o");
    if (args.Has("-o"))
    {
        // The suffix is compared in lower case, so "OUT.PDF" writes the report too.
        const QString suffix = QFileInfo(QString::fromStdString(o.output)).suffix().toLower();
        if (suffix == QLatin1String("pdf"))
            o.kind = Output::Report;
        else if (suffix == QLatin1String("png") || suffix == QLatin1String("svg"))
            o.kind = Output::Picture;
        else
            return args.Fail("-o takes a .pdf (the report), .png or .svg (the graph)");
    }
    o.header.HeaderFile = args.Value("--header");
    o.header.JobFile = args.Value("--job");
    o.header.NoJob = args.Has("--no-job");
    // These options shape only the PDF, so with a picture or without -o they are refused.
    if ((args.Has("--header") || args.Has("--job") || o.header.NoJob) && o.kind != Output::Report)
        return args.Fail("--header, --job and --no-job belong to the report (-o OUT.pdf)");
    if (o.header.NoJob && args.Has("--job"))
        return args.Fail("--job and --no-job exclude each other");
    // CheckToolOutput gets the output and every file to be read; a nonzero result is returned as
    // the exit code.
    if (!o.output.empty())
        if (const int refused = CheckToolOutput("compare", o.output,
                                                {o.a, o.b, o.header.HeaderFile, o.header.JobFile}))
            return refused;
    // English texts when no language was chosen.
    SetSprache(o.language < 0 ? English : o.language);

    // The letterhead and the job are checked before any recording is read.
    ReportHeader header;
    if (o.kind == Output::Report)
    {
        // A's path is passed along, since the job's default file lies beside A.
        if (const int failed = ReadHeaderChoice("compare", o.header, o.a, header))
            return failed;
        // The logo's path is only known once the header is read, so it is checked against the
        // output here.
        if (const int refused = CheckToolOutput("compare", o.output,
                                                {QFile::encodeName(header.Logo).toStdString()}))
            return refused;
    }

    TAufzeichnung a;
    // A nonzero result from LoadColouredForTool is returned as the exit code; B is not read when A
    // fails.
    if (const int failed = LoadColouredForTool(a, o.a))
        return failed;
    TAufzeichnung b;
    if (const int failed = LoadColouredForTool(b, o.b))
        return failed;

    CompareOptions options;
    options.Align = o.align;
    options.Pairs = o.pairs;
    Comparison c;
    try
    {
        // A VError from the comparison is reported as a problem of --pair.
        c = CompareRecordings(a, b, options);
    }
    catch (const VError& e)
    {
        std::fprintf(stderr, "zuvtool compare: --pair: %s\n", e.what());
        return kExitFailed;
    }
    // Without a single pair there is nothing to compare, whether paired by name or by --pair.
    if (c.Pairing.Pairs.empty())
    {
        std::fprintf(stderr,
                     "zuvtool compare: no channel of %s pairs with a channel of %s (the same unit "
                     "and name); choose pairs with --pair I:J\n",
                     o.a.c_str(), o.b.c_str());
        return kExitFailed;
    }
    // Not a failure: the whole recordings are still compared, and common is null in the JSON.
    if (!c.Common)
        std::fprintf(stderr, "zuvtool compare: note: %s\n", kNoCommonSpanNote);

    QString error;
    // Without -o there is nothing to write, and written is true.
    const bool written = o.kind == Output::Report    ? WriteReportOf(o, a, b, c, header, &error)
                         : o.kind == Output::Picture ? WritePictureOf(o, a, b, c, &error)
                                                     : true;
    if (!written)
    {
        std::fprintf(stderr, "zuvtool compare: cannot write %s: %s\n", o.output.c_str(),
                     error.toStdString().c_str());
        return kExitFailed;
    }
    PrintComparison(a, b, c);
    return kExitDone;
}

} // namespace

// paints is set because the report and the picture use QGuiApplication's font; the values of
// --align, --pair, -o, --header and --job carry capitals, so the parser checks only the choices of
// --lang and ZuvCompare the rest.
extern const ZuvCommand kCompareCommand{
    .name = "compare",
    .arguments = "A B",
    .summary = "Two recordings, before and after, as JSON.",
    .options =
        {
            {"--align", "clock|start|SECONDS",
             "B laid over A by the time of day (default), from the start, or shifted"},
            {"--pair", "I:J", "channel I of A with channel J of B instead of by name",
             kZuvRepeated},
            {"--lang", "de|en|fr|es", "the language of the report's and the picture's texts"},
            {"-o", "OUT.pdf|OUT.png|OUT.svg",
             "also the comparison report (PDF) or the overlaid graph (PNG, SVG)"},
            {"--header", "FILE.json", "the report's letterhead (see the manual page)"},
            {"--job", "FILE.json", "the report's job (default: vurodor-job.json beside A)"},
            {"--no-job", "", "no job file read"},
        },
    .run = ZuvCompare,
    .paints = true,
    .missing = "two recordings are needed, A (before) and B (after)",
};
