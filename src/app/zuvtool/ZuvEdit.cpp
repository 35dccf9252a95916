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

// Each edit: its option, as the usage shows it, and how its values are read.
struct Edit
{
    ZuvOption option;
    Apply (*parse)(const Args&);
};

const Edit kEdits[] = {
    {{"--comment", "SAMPLE TEXT",
      "this program's comment at the sample (\\n separates lines, \\\\ is one backslash)"},
     EditComment},
    {{"--delete-comments", "A:B", "delete the comments of samples A to B"}, EditDeleteComments},
    {{"--sum", "I,J,...", "append the vector sum of the channels (in index order)"}, EditSum},
    {{"--delete", "I", "delete channel I (the last channel takes its place)"}, EditDelete},
    {{"--rename", "I NAME", "give channel I a new name"}, EditRename},
    {{"--nt-mg", "", "every nT channel to mG; given again, every mG channel to nT"},
     EditTeslaGauss},
    {{"--hf", "I", "HF analyser voltage to power density, as the HF dialog proposes"}, EditHF},
    {{"--formula", "I A B C D UNIT",
      "new channel A x^2 + B x + C + D sqrt(|x|) of channel I, in UNIT (a unit text such as "
      "mV/m)"},
     EditFormula},
    {{"--settime", "",
      "shift the time axis to the date and time of the first comment that holds one (in the "
      "locale's short formats)"},
     EditSettime},
};

// The edits, then the language.
std::vector<ZuvOption> EditOptions()
{
    std::vector<ZuvOption> options;
    for (const Edit& e : kEdits)
        options.push_back(e.option);
    options.push_back({"--lang", "de|en|fr|es", "the language of names and messages (default en)"});
    return options;
}

struct Step
{
    Apply apply;
    std::string text; // the option and its values, for messages
};

int ZuvEdit(const ZuvArgs& args)
{
    // The language is known before any edit is read, so that refusals speak it wherever --lang
    // stands.
    SetSprache(LanguageOfCode(args.Value("--lang", "en")));
    std::vector<Step> steps;
    for (const ZuvArgs::Given& given : args.InOrder())
    {
        std::string text = given.option;
        for (const std::string& v : given.values)
            text += ' ' + v;
        for (const Edit& edit : kEdits)
        {
            if (edit.option.name != given.option)
                continue;
            try
            {
                steps.push_back({edit.parse(given.values), text});
            }
            catch (const UsageError& e)
            {
                return args.Fail(text + ": " + e.message);
            }
        }
    }

    const std::string& in = args.Arguments()[0];
    if (const int refused = CheckToolOutput("edit", args.Arguments()[1], {in}))
        return refused;
    TAufzeichnung rec;
    if (const int failed = LoadForTool(rec, in))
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
    return SaveForTool(rec, in, args.Arguments()[1]);
}

} // namespace

extern const ZuvCommand kEditCommand{
    .name = "edit",
    .arguments = "IN OUT",
    .summary = "The viewer's edits in the order given.",
    .options = EditOptions(),
    .run = ZuvEdit,
};
