// SPDX-License-Identifier: GPL-3.0-or-later
// zuvtool config: writes CONFIG.ZUV from a preset as the configuration tool would, or shows one.
#include "app/zuvtool/Commands.h"
#include "app/zuvtool/ZuvOutput.h"
#include "config/ConfigDecoder.h"
#include "config/ExpertMode.h"
#include "config/OldConfigFile.h"
#include "config/PresetsStore.h"
#include "config/TimerRules.h"
#include "config/WizardRecord.h"
#include "config/ZuvDateTime.h"
#include "text/TextArgs.h"
#include "text/ToolTexts.h"

#include <cstdio>
#include <optional>
#include <string>

using namespace vurodor;

namespace
{

// Implements two commands: config write builds a TConfigZUV record from a device preset and the
// first internal preset, sets its timer and clock from the options and writes it to PATH; config
// show decodes a file and prints its commands. Write checks every option first, refusing bad
// times, --off without --on and an off time not after the on time, then lets CheckToolOutput
// refuse the path. Only after that are the presets loaded and the record built, so a refusal
// writes nothing. Instant parses the YYYY-MM-DDThh:mm:ss form shared by --clock, --on and --off.
std::optional<double> Instant(const std::string& text) { return zuvtime::ParseIsoDateTime(text); }

// The value of an option, or none where it was not given.
std::optional<std::string> Given(const ZuvArgs& args, std::string_view option)
{
    return args.Has(option) ? std::optional(args.Value(option)) : std::nullopt;
}

int Write(const ZuvArgs& args)
{
    const std::string& path = args.Arguments()[0];
    const bool expert = args.Has("--expert");
    const std::optional<std::string> presetName = Given(args, "--preset");
    const std::optional<std::string> clock = Given(args, "--clock");
    const std::optional<std::string> on = Given(args, "--on");
    const std::optional<std::string> off = Given(args, "--off");

    std::optional<double> clockInstant;
    // "now" leaves clockInstant empty, and an empty clockInstant later makes record.Clock take
    // NowDateTime(). The assignment inside the condition keeps the parsed value for later use.
    if (clock && *clock != "now" && !(clockInstant = Instant(*clock)))
        return args.Fail("--clock takes \"now\" or YYYY-MM-DDThh:mm:ss, not " + *clock);
    std::optional<double> onInstant;
    std::optional<double> offInstant;
    if (on && !(onInstant = Instant(*on)))
        return args.Fail("--on takes YYYY-MM-DDThh:mm:ss, not " + *on);
    if (off && !(offInstant = Instant(*off)))
        return args.Fail("--off takes YYYY-MM-DDThh:mm:ss, not " + *off);
    if (offInstant && !onInstant)
        return args.Fail("--off needs --on: the meter has no switch-off without a switch-on");
    if (onInstant && offInstant && !SwitchOffAfterSwitchOn(*onInstant, *offInstant))
        return args.Fail(
            TxtWith(kTextSwitchOffNotAfterOn, {zuvtime::FormatIsoDateTime(*onInstant),
                                               zuvtime::FormatIsoDateTime(*offInstant)}));
    // The old file at path is read by design (its kept commands); the presets are not.
    if (const int refused =
            CheckToolOutput("config", path, {PresetsFilePath({}), OldPresetsFilePath({})}))
        return refused;

    LoadPresets();
    // Without --preset, position 0, the first device preset, is used. With --preset the search
    // starts at -1, so a name that is not in the list can be told apart and reported with every
    // known name. The loop stops at the first match, so of two equal names the first is taken.
    int device = 0;
    if (presetName)
    {
        device = -1;
        const std::vector<std::string> names = FillPresetList(esGereinstellungen);
        for (size_t i = 0; i < names.size() && device < 0; ++i)
            if (names[i] == *presetName)
                device = static_cast<int>(i);
        if (device < 0)
        {
            std::string known;
            for (const std::string& n : names)
                known += "\n  " + n;
            return args.Fail("no device preset named \"" + *presetName + "\"; there are:" + known);
        }
    }
    // PresetIndexAt turns a position in the list into an index into PresetList(). A negative index
    // leaves that preset pointer null, and ConfigFromPresets receives the null.
    const int deviceIndex = PresetIndexAt(esGereinstellungen, device);
    const int internIndex = PresetIndexAt(esIntern, 0);
    const TVoreinst* devicePreset = deviceIndex >= 0 ? &PresetList()[deviceIndex] : nullptr;
    const TVoreinst* internPreset = internIndex >= 0 ? &PresetList()[internIndex] : nullptr;

    SetExpertMode(expert);
    TConfigZUV record = ConfigFromPresets(devicePreset, internPreset, expert);
    // The switch-off is set only together with a switch-on, as the refusal of --off without --on
    // above requires.
    if (onInstant)
    {
        record.SetSwitchOn(*onInstant);
        if (offInstant)
            record.SetSwitchOff(*offInstant);
    }
    record.Clock = clockInstant ? *clockInstant : NowDateTime();
    // Only a warning: the file is still written with a switch-on earlier than the meter's clock.
    if (onInstant && SwitchOnBeforeClock(*onInstant, record.Clock))
        std::fprintf(stderr, "zuvtool config write: warning: %s\n",
                     TxtWith(kTextSwitchOnBeforeClock, {zuvtime::FormatIsoDateTime(*onInstant),
                                                        zuvtime::FormatIsoDateTime(record.Clock)})
                         .c_str());
    // Refuses a file too large for a CONFIG.ZUV before anything is written.
    const size_t kept = KeptCommandsOfFile(path).size();
    // kept is counted from the file as it stood before this write, and the note below reports that
    // count.
    record.WriteToFile(path);
    if (kept > 0)
        std::fprintf(stderr, "zuvtool config write: %s: %s\n", path.c_str(),
                     KeptCommandsNote(kept).c_str());
    // A null device preset prints an empty name.
    ToolPrint("%s: written from preset \"%s\"%s\n", path.c_str(),
              devicePreset ? devicePreset->Name.c_str() : "",
              expert ? " with internal settings" : "");
    return 0;
}

int Show(const ZuvArgs& args)
{
    const std::string& path = args.Arguments()[0];
    const std::string content = ReadConfigFileBytes(path);
    // An empty read is reported but is not a failure: the exit code is 0.
    if (content.empty())
    {
        std::fprintf(stderr, "zuvtool config show: %s is empty; it holds no command\n",
                     path.c_str());
        return 0;
    }
    const DecodedConfig decoded = DecodeConfigFile(content);
    // Commands are numbered from 0 in a field three wide, e.g. "  0 ...".
    for (size_t i = 0; i < decoded.Lines.size(); ++i)
        ToolPrint("%3zu %s\n", i, decoded.Lines[i].c_str());
    // A 40-byte file, for example, shows two 16-byte commands and leaves 8 trailing bytes, which
    // are only warned about.
    if (decoded.TrailingBytes > 0)
        std::fprintf(stderr,
                     "zuvtool config: warning: %s: length is not a multiple of 16; the last %zu "
                     "bytes are not a whole command and were not shown\n",
                     path.c_str(), decoded.TrailingBytes);
    return 0;
}

} // namespace

// Both commands take a single PATH, which Write and Show read as Arguments()[0].
extern const ZuvCommand kConfigWriteCommand{
    .name = "config write",
    .arguments = "PATH",
    .summary = "Writes CONFIG.ZUV from a preset.",
    .options =
        {
            {"--preset", "NAME",
             "the device preset whose settings are written (default the first)"},
            {"--expert", "", "the internal settings too, as in expert mode"},
            {"--clock", "now|ISO",
             "the meter's clock: the computer's time (default) or the one given"},
            {"--on", "ISO", "the timer's switch-on time, YYYY-MM-DDThh:mm:ss"},
            {"--off", "ISO", "the timer's switch-off time (needs --on)"},
        },
    .run = Write,
};

extern const ZuvCommand kConfigShowCommand{
    .name = "config show",
    .arguments = "PATH",
    .summary = "Prints what a CONFIG.ZUV says.",
    .options = {},
    .run = Show,
};
