// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to ParsePreset as one line of the presets file. A line that cannot be read
// gives nothing; a crash, a sanitizer report, an exception, or a preset whose own line does not
// read back to the same preset, is a finding.

#include "FuzzCheck.h"
#include "config/Catalogue.h"
#include "config/PresetsStore.h"

#include <cstdint>
#include <string>

using namespace vurodor;
using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string line(reinterpret_cast<const char*>(data), size);
    const std::optional<TVoreinst> preset = ParsePreset(line);
    if (!preset)
        return 0;
    const int page = preset->Page;
    Check(page == esAll || page == esNix || page == esGereinstellungen || page == esIntern,
          "a page kind that does not exist");

    const std::string written = PresetLine(*preset);
    const std::optional<TVoreinst> back = ParsePreset(written);
    Check(back.has_value(), "the line written for a preset cannot be read");
    Check(SamePreset(*preset, *back), "the line written for a preset reads as another preset");
    Check(PresetLine(*back) == written, "writing a preset read back gives another line");
    return 0;
}
