// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/TextArgs.h"

#include "text/Texte.h"
#include "text/ToolTexts.h"

#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

TEST(TextArgs, FillsThePlaceholdersInTheirOrderAndNotTheArgumentsAgain)
{
    const int language = Sprache();
    SetSprache(English);
    // A file name may itself hold "%1"; it is not taken for a placeholder.
    EXPECT_EQ(TxtWith(kTextMPWhere, {"a%1.9PM", "5", "x"}), "a%1.9PM, line 5: x");
    // A placeholder without an argument stays.
    EXPECT_EQ(TxtWith(kTextMPWhere, {"f"}), "f, line %1: %2");
    SetSprache(German);
    EXPECT_EQ(TxtWith(kTextKeptCommands, {"3"}),
              "3 Befehle der Datei dieser Karte bleiben unverändert erhalten.");
    SetSprache(language);
}

} // namespace
} // namespace vurodor
