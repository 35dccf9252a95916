// SPDX-License-Identifier: GPL-3.0-or-later
// zuvtool edit: the viewer's edits of a recording without its window, applied in the order given,
// then saved as the viewer saves. Nothing is written when an edit fails.
#include "analysis/ChannelOps.h"
#include "analysis/ClockCorrection.h"
#include "analysis/CommentOps.h"
#include "analysis/HFConvert.h"
#include "analysis/HFFactor.h"
#include "analysis/RefusalTexts.h"
#include "analysis/UnitFormula.h"
#include "app/zuvtool/Commands.h"
#include "app/zuvtool/ZuvArgs.h"
#include "app/zuvtool/ZuvLoad.h"
#include "app/zuvtool/ZuvOutput.h"
#include "core/CommentText.h"
#include "core/VError.h"
#include "text/Texte.h"
#include "ui/common/LocaleDateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace vurodor;

// Arguments of an edit that are malformed (rather than not applicable to the recording).
struct UsageError
{
    std::string message;
};

// What carries over from one edit to the next, as it does in the viewer's window: the nT/mG
// command converts nT to mG first and switches direction with every use.
struct EditState
{
    bool nextToMilligauss = true;
};

using Args = std::vector<std::string>;

int Index(const std::string& s)
{
    int value = 0;
    if (!ParseToolInt(s, value))
        throw UsageError{"\"" + s + "\" is not a whole number"};
    return value;
}

void RequireSample(const TAufzeichnung& rec, int sample)
{
    if (sample < 0 || sample >= rec.SampleCount())
        throw VError("There is no sample " + std::to_string(sample) + " (the recording has " +
                     std::to_string(rec.SampleCount()) + ")");
}

// "\n" (a backslash and n, or a real line break) separates the lines of a comment, and "\\"
// stands for one backslash, so that a backslash before an "n" can be written. Any other
// backslash is kept as it is ("C:\Messung" stays).
std::vector<std::string> CommentArgumentLines(const std::string& argument)
{
    std::string text;
    for (size_t i = 0; i < argument.size(); ++i)
    {
        const char next = i + 1 < argument.size() ? argument[i + 1] : '\0';
        if (argument[i] == '\\' && (next == 'n' || next == '\\'))
        {
            text += next == 'n' ? '\n' : '\\';
            ++i;
        }
        else
            text += argument[i];
    }
    return SplitTextLines(text);
}

// An edit ready to apply: its arguments are read when the command line is, so that a malformed
// one is reported before the file is loaded.
using Apply = std::function<void(TAufzeichnung&, EditState&)>;

Apply EditComment(const Args& a)
{
    const int sample = Index(a[0]);
    const std::vector<std::string> lines = CommentArgumentLines(a[1]);
    return [=](TAufzeichnung& rec, EditState&)
    {
        RequireSample(rec, sample);
        SetCommentLines(rec, sample, lines);
    };
}

Apply EditDeleteComments(const Args& a)
{
    const size_t colon = a[0].find(':');
    if (colon == std::string::npos)
        throw UsageError{"A:B, the first and the last sample, expected"};
    const int from = Index(a[0].substr(0, colon));
    const int to = Index(a[0].substr(colon + 1));
    // A reversed range deletes nothing; it is a typing mistake rather than a request.
    if (to < from)
        throw UsageError{"the first sample " + std::to_string(from) + " comes after the last " +
                         std::to_string(to)};
    return [=](TAufzeichnung& rec, EditState&) { DeleteCommentsInRange(rec, from, to); };
}

Apply EditSum(const Args& a)
{
    std::vector<int> components;
    size_t start = 0;
    while (true)
    {
        const size_t comma = a[0].find(',', start);
        components.push_back(Index(a[0].substr(start, comma - start)));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    // In ascending index order, as the viewer sums the ticked channels: the name follows it,
    // and the edge settings are those of the highest index.
    std::sort(components.begin(), components.end());
    if (std::adjacent_find(components.begin(), components.end()) != components.end())
        throw UsageError{"a channel is named twice"};
    return [=](TAufzeichnung& rec, EditState&) { SumChannels(rec, components); };
}

Apply EditDelete(const Args& a)
{
    const int k = Index(a[0]);
    return [=](TAufzeichnung& rec, EditState&)
    {
        RequireChannel(rec, k);
        rec.DeleteChannel(k);
    };
}

Apply EditRename(const Args& a)
{
    const int k = Index(a[0]);
    const std::string name = a[1];
    if (!ChannelNameStorable(name))
        throw UsageError{Txt(kTextChannelNameNotStorable)};
    return [=](TAufzeichnung& rec, EditState&) { RenameChannel(rec, k, name); };
}

Apply EditTeslaGauss(const Args&)
{
    return [](TAufzeichnung& rec, EditState& state)
    {
        SwitchMagneticUnit(rec, state.nextToMilligauss);
        state.nextToMilligauss = !state.nextToMilligauss;
    };
}

Apply EditHF(const Args& a)
{
    const int k = Index(a[0]);
    return [=](TAufzeichnung& rec, EditState&)
    {
        RequireChannel(rec, k);
        RequireRoomForChannel(rec);
        HFConvertChannel(rec, k, GetFactor(kHFDefaultSetup, kHFDefaultRange, kHFDefaultVolts));
    };
}

Apply EditFormula(const Args& a)
{
    const int k = Index(a[0]);
    UnitFormula formula;
    double* coefficients[] = {&formula.QuadCoeff, &formula.LinearCoeff, &formula.OffsetCoeff,
                              &formula.RootCoeff};
    for (size_t i = 0; i < 4; ++i)
    {
        if (!ParseToolNumber(a[i + 1], *coefficients[i]))
            throw UsageError{"\"" + a[i + 1] + "\" is not a number"};
        // "nan" and "inf" read as numbers, but give no value a file can hold.
        if (!std::isfinite(*coefficients[i]))
            throw UsageError{"\"" + a[i + 1] + "\" is not a finite number"};
    }
    const std::string unit = a[5];
    if (unit.empty())
        throw UsageError{"the unit is empty"};
    return [=](TAufzeichnung& rec, EditState&)
    {
        RequireChannel(rec, k);
        RequireRoomForChannel(rec);
        FormulaChannel(rec, k, formula, unit);
    };
}

// The clock comment is read in the short date and time formats of the user's locale, as the
// viewer reads it.
Apply EditSettime(const Args&)
{
    return [](TAufzeichnung& rec, EditState&)
    {
        const ShortDateTimeFormat format = ShortDateTimeFormatOf();
        if (!ApplyClockCorrection(rec, format).Shifted)
            throw VError(ClockCommentMissingText(format));
    };
}

struct Edit
{
    const char* option;
    size_t arity;
    Apply (*parse)(const Args&);
};

const Edit kEdits[] = {
    {"--comment", 2, EditComment}, {"--delete-comments", 1, EditDeleteComments},
    {"--sum", 1, EditSum},         {"--delete", 1, EditDelete},
    {"--rename", 2, EditRename},   {"--nt-mg", 0, EditTeslaGauss},
    {"--hf", 1, EditHF},           {"--formula", 6, EditFormula},
    {"--settime", 0, EditSettime},
};

const char kUsage[] =
    "usage: zuvtool edit IN OUT [EDIT...] [--lang de|en|fr|es]\n"
    "  edits, applied in this order (channels and samples counted from 0):\n"
    "    --comment SAMPLE TEXT    this program's comment at the sample (\\n separates lines,\n"
    "                             \\\\ is one backslash)\n"
    "    --delete-comments A:B    delete the comments of samples A to B\n"
    "    --sum I,J,...            append the vector sum of the channels (in index order)\n"
    "    --delete I               delete channel I (the last channel takes its place)\n"
    "    --rename I NAME          give channel I a new name\n"
    "    --nt-mg                  every nT channel to mG; given again, every mG channel to nT\n"
    "    --hf I                   HF analyser voltage to power density, as the HF dialog "
    "proposes\n"
    "    --formula I a b c d UNIT new channel a x^2 + b x + c + d sqrt(|x|) of channel I, in UNIT\n"
    "                             (a unit text such as mV/m)\n"
    "    --settime                shift the time axis to the date-time of the first comment that\n"
    "                             holds one (short date and time formats of the locale)\n";

int EditUsage(const std::string& problem)
{
    if (!problem.empty())
        std::fprintf(stderr, "zuvtool edit: %s\n", problem.c_str());
    std::fprintf(stderr, "%s", kUsage);
    return kExitUsage;
}

struct Step
{
    Apply apply;
    std::string text; // the option and its arguments, for messages
};

} // namespace

int ZuvEdit(const ZuvArgs& args)
{
    if (args.size() < 2 || args[0].empty() || args[0][0] == '-' || args[1].empty() ||
        args[1][0] == '-')
        return EditUsage("");
    int language = English;
    struct Typed
    {
        const Edit* edit;
        Args args;
        std::string text; // the option and its arguments, for messages
    };
    std::vector<Typed> typed;
    for (size_t i = 2; i < args.size(); ++i)
    {
        if (args[i] == "--lang" && i + 1 < args.size())
        {
            language = LanguageOfCode(args[++i]);
            if (language < 0)
                return EditUsage("unknown language " + args[i]);
            continue;
        }
        const Edit* edit = nullptr;
        for (const Edit& e : kEdits)
            if (args[i] == e.option)
                edit = &e;
        if (!edit)
            return EditUsage("unknown edit " + args[i]);
        if (i + edit->arity >= args.size())
            return EditUsage(args[i] + " needs " + std::to_string(edit->arity) + " argument(s)");
        Args editArgs(args.begin() + long(i) + 1, args.begin() + long(i + 1 + edit->arity));
        std::string text = args[i];
        for (const std::string& a : editArgs)
            text += " " + a;
        typed.push_back({edit, std::move(editArgs), std::move(text)});
        i += edit->arity;
    }
    // The language is known before any edit is read, so that refusals speak it wherever --lang
    // stands.
    SetSprache(language);
    std::vector<Step> steps;
    for (const Typed& t : typed)
    {
        try
        {
            steps.push_back({t.edit->parse(t.args), t.text});
        }
        catch (const UsageError& e)
        {
            return EditUsage(t.text + ": " + e.message);
        }
    }

    if (const int refused = CheckToolOutput("edit", args[1], {args[0]}))
        return refused;
    TAufzeichnung rec;
    if (const int failed = LoadForTool(rec, args[0]))
        return failed;
    EditState state;
    for (const Step& step : steps)
    {
        try
        {
            step.apply(rec, state);
        }
        catch (const std::exception& e)
        {
            std::fprintf(stderr, "zuvtool edit: %s: %s\n", step.text.c_str(), e.what());
            return kExitFailed;
        }
    }
    return SaveForTool(rec, args[0], args[1]);
}
