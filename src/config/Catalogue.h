// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vurodor
{

// Page kinds of settings and presets. The ordinals are stored in presets and index the wizard's
// preset lists, so they must not change.
enum TEinstSeite : int32_t
{
    esAll = -1,
    esNix = 0,
    esGereinstellungen = 1,
    esIntern = 2
};

// A group of settings: its caption and the page it lives on.
struct TGroupEig
{
    int32_t TextId;
    TEinstSeite Page;
};

enum TEinstKind : int32_t
{
    ekNone = 0,
    ekChoice = 1,
    ekNumber = 2
};

// One meter setting as the catalogue knows it.
struct TEinstEig
{
    int32_t TextId;
    const char* Key;
    uint16_t ParamId;
    uint16_t Mask;
    int32_t Group;
    uint8_t Enabled;
    int32_t Kind;
};

// One choice of a choice setting. Display, when not empty, is shown instead of the text.
struct TSubeinst
{
    int32_t Setting;
    const char* Key;
    uint16_t Value;
    int32_t TextId;
    const char* Display;
};

constexpr int kGroupCount = 5;
constexpr int kSettingCount = 28;
constexpr int kChoiceCount = 60;

extern const TGroupEig GroupTable[kGroupCount];
extern const TEinstEig SettingTable[kSettingCount];
// The entries of one setting, in table order, are that setting's items; lookups that match
// several entries keep the last one.
extern const TSubeinst ChoiceTable[kChoiceCount];

// The page kind of setting k (the page of its group).
TEinstSeite SettingPage(int k);

// The ChoiceTable entries of setting k, in table order.
std::vector<const TSubeinst*> ChoicesOf(int k);

// The text a choice shows: its Display, else its text in the current language.
std::string ChoiceText(const TSubeinst& choice);

// The Key of the last choice of setting k with value v; v in decimal when there is none.
std::string ChoiceName(int k, int32_t v);

// The Value of the last choice of setting k whose Key is text (case-sensitive); otherwise text as a
// decimal integer when it begins with "-" or a digit (ConfigError when it is not one); else 0.
int32_t ChoiceValue(int k, const std::string& text);

// The index of the last setting with that key; 0 when there is none.
int SettingByKey(const std::string& key);

// "ALL", "NIX", "gereinst", "intern" to their page kinds; anything else is esNix.
TEinstSeite PageByName(const std::string& name);
// The presets file's name of a page kind.
std::string PageFileName(int page);

// "Read as a decimal integer": an optional "-", then digits, fitting 32 bits. False otherwise.
bool ReadDecimalInt(const std::string& text, int32_t& value);

} // namespace vurodor
