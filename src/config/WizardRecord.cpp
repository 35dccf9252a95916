// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/WizardRecord.h"

#include <algorithm>

namespace vurodor
{

int32_t ValueAsShown(int k, int32_t v)
{
    const TEinstEig& e = SettingTable[k];
    // Numbers are clamped: v = -5 gives -1, and v above Mask gives Mask.
    if (e.Kind == ekNumber)
        return std::clamp<int32_t>(v, -1, e.Mask);
    // Any choice with value v keeps v; with none, the result is -1.
    for (const TSubeinst* c : ChoicesOf(k))
        if (c->Value == v)
            return v;
    return -1;
}

TConfigZUV ConfigFromPresets(const TVoreinst* devicePreset, const TVoreinst* internPreset,
                             bool expert)
{
    TConfigZUV record;
    // Starting at 1 leaves setting 0 at the constructor's zero.
    for (int k = 1; k < kSettingCount; ++k)
    {
        const TEinstSeite page = SettingPage(k);
        const bool hasControl = page == esGereinstellungen || (page == esIntern && expert);
        if (!hasControl)
        {
            // -1 makes Commands skip the setting.
            record.Settings[k] = -1;
            continue;
        }
        const TVoreinst* preset = page == esGereinstellungen ? devicePreset : internPreset;
        // Without a preset a number field yields 0 and a choice list -1.
        int32_t v = SettingTable[k].Kind == ekNumber ? 0 : -1;
        if (preset)
            v = ValueAsShown(k, preset->Settings[k]);
        // A -1 leaves the constructor's 0 in place, so that setting is still sent, as 0.
        if (v >= 0)
            record.Settings[k] = v;
    }
    return record;
}

} // namespace vurodor
