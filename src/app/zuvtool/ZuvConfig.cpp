// SPDX-License-Identifier: GPL-3.0-or-later
// zuvtool config: writes CONFIG.ZUV from a preset as the configuration tool would, or shows one.
#include "app/zuvtool/Commands.h"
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

int ConfigUsage()
{
    std::fprintf(
        stderr,
        "usage: zuvtool config write PATH [--preset NAME] [--expert]\n"
        "                            [--clock now|YYYY-MM-DDThh:mm:ss] [--on ISO] [--off ISO]\n"
        "       zuvtool config show PATH\n");
    return kExitUsage;
}

int ArgumentError(const std::string& message)
{
    std::fprintf(stderr, "zuvtool config: %s\n", message.c_str());
    return kExitUsage;
}

std::optional<double> Instant(const std::string& text) { return zuvtime::ParseIsoDateTime(text); }

int Write(const ZuvArgs& args)
{
    std::string path;
    bool expert = false;
    std::optional<std::string> presetName;
    std::optional<std::string> clock;
    std::optional<std::string> on;
    std::optional<std::string> off;
    for (size_t i = 1; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        std::optional<std::string>* option = a == "--preset"  ? &presetName
                                             : a == "--clock" ? &clock
                                             : a == "--on"    ? &on
                                             : a == "--off"   ? &off
                                                              : nullptr;
        if (a == "--expert")
            expert = true;
        else if (option && i + 1 < args.size())
            *option = args[++i];
        else if (option)
            return ArgumentError(a + " needs a value");
        else if (!a.empty() && a[0] == '-')
            return ArgumentError("unknown option " + a);
        else if (path.empty())
            path = a;
        else
            return ConfigUsage();
    }
    if (path.empty())
        return ConfigUsage();

    std::optional<double> clockInstant;
    if (clock && *clock != "now" && !(clockInstant = Instant(*clock)))
        return ArgumentError("--clock takes \"now\" or YYYY-MM-DDThh:mm:ss, not " + *clock);
    std::optional<double> onInstant;
    std::optional<double> offInstant;
    if (on && !(onInstant = Instant(*on)))
        return ArgumentError("--on takes YYYY-MM-DDThh:mm:ss, not " + *on);
    if (off && !(offInstant = Instant(*off)))
        return ArgumentError("--off takes YYYY-MM-DDThh:mm:ss, not " + *off);
    if (offInstant && !onInstant)
        return ArgumentError("--off needs --on: the meter has no switch-off without a switch-on");
    if (onInstant && offInstant && !SwitchOffAfterSwitchOn(*onInstant, *offInstant))
        return ArgumentError(
            TxtWith(kTextSwitchOffNotAfterOn, {zuvtime::FormatIsoDateTime(*onInstant),
                                               zuvtime::FormatIsoDateTime(*offInstant)}));

    LoadPresets();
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
            return ArgumentError("no device preset named \"" + *presetName +
                                 "\"; there are:" + known);
        }
    }
    const int deviceIndex = PresetIndexAt(esGereinstellungen, device);
    const int internIndex = PresetIndexAt(esIntern, 0);
    const TVoreinst* devicePreset = deviceIndex >= 0 ? &PresetList()[deviceIndex] : nullptr;
    const TVoreinst* internPreset = internIndex >= 0 ? &PresetList()[internIndex] : nullptr;

    SetExpertMode(expert);
    TConfigZUV record = ConfigFromPresets(devicePreset, internPreset, expert);
    if (onInstant)
    {
        record.SetSwitchOn(*onInstant);
        if (offInstant)
            record.SetSwitchOff(*offInstant);
    }
    record.Clock = clockInstant ? *clockInstant : NowDateTime();
    if (onInstant && SwitchOnBeforeClock(*onInstant, record.Clock))
        std::fprintf(stderr, "zuvtool config: warning: %s\n",
                     TxtWith(kTextSwitchOnBeforeClock, {zuvtime::FormatIsoDateTime(*onInstant),
                                                        zuvtime::FormatIsoDateTime(record.Clock)})
                         .c_str());
    // Refuses a file too large for a CONFIG.ZUV before anything is written.
    const size_t kept = KeptCommandsOfFile(path).size();
    record.WriteToFile(path);
    if (kept > 0)
        std::fprintf(stderr, "zuvtool config: %s: %s\n", path.c_str(),
                     KeptCommandsNote(kept).c_str());
    std::printf("%s: written from preset \"%s\"%s\n", path.c_str(),
                devicePreset ? devicePreset->Name.c_str() : "",
                expert ? " with internal settings" : "");
    return 0;
}

int Show(const ZuvArgs& args)
{
    if (args.size() != 2)
        return ConfigUsage();
    const std::string& path = args[1];
    const std::string content = ReadConfigFileBytes(path);
    if (content.empty())
    {
        std::fprintf(stderr, "zuvtool config: %s is empty; it holds no command\n", path.c_str());
        return 0;
    }
    const DecodedConfig decoded = DecodeConfigFile(content);
    for (size_t i = 0; i < decoded.Lines.size(); ++i)
        std::printf("%3zu %s\n", i, decoded.Lines[i].c_str());
    if (decoded.TrailingBytes > 0)
        std::fprintf(stderr,
                     "zuvtool config: warning: %s: length is not a multiple of 16; the last %zu "
                     "bytes are not a whole command and were not shown\n",
                     path.c_str(), decoded.TrailingBytes);
    return 0;
}

} // namespace

int ZuvConfig(const ZuvArgs& args)
{
    if (args.empty())
        return ConfigUsage();
    if (args[0] == "write")
        return Write(args);
    if (args[0] == "show")
        return Show(args);
    return ConfigUsage();
}
