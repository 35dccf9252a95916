// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/compare/ChannelPairing.h"
#include "analysis/compare/CompareRecordings.h"
#include "core/VError.h"
#include "text/Texte.h"

#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

using test::ChannelDef;
using test::MakeRecording;

// Three samples of the constant 1, ten seconds apart, so only the channels' names and unit codes
// can decide the pairing.
TAufzeichnung WithChannels(const std::vector<ChannelDef>& channels)
{
    return MakeRecording(44000, 10, 3, channels, [](int, int) { return 1.0f; });
}

// Turns a brace list into a vector, so the expected pairs compare with EXPECT_EQ.
std::vector<ChannelPair> P(std::initializer_list<ChannelPair> pairs) { return pairs; }

TEST(ChannelPairing, ByNameAndUnitOnly)
{
    const TAufzeichnung a =
        WithChannels({{"B-Feld", 'B'}, {"E-Feld", 'E'}, {"Körperspannung", 'U'}, {"HF", 'P'}});
    // Another order; E-Feld in the other kind of V/m, HF renamed, one channel more.
    const TAufzeichnung b = WithChannels({{"HF-Analysator", 'P'},
                                          {"Körperspannung", 'U'},
                                          {"E-Feld", 'e'},
                                          {"B-Feld", 'B'},
                                          {"Extern", '_'}});
    const ChannelPairing p = PairByNameAndUnit(a, b);
    // A's B-Feld ('B') meets B's channel 3 and Körperspannung meets channel 1; E-Feld stays apart
    // because 'E' and 'e' are different codes, and HF because its name differs.
    EXPECT_EQ(p.Pairs, P({{0, 3}, {2, 1}}));
    EXPECT_EQ(p.UnpairedA, (std::vector<int>{1, 3}));
    EXPECT_EQ(p.UnpairedB, (std::vector<int>{0, 2, 4}));
}

TEST(ChannelPairing, TwinsPairInTheirOrder)
{
    const TAufzeichnung a = WithChannels({{"X", 'B'}, {"X", 'B'}, {"X", 'b'}});
    const TAufzeichnung b = WithChannels({{"X", 'b'}, {"X", 'B'}, {"X", 'B'}, {"X", 'B'}});
    const ChannelPairing p = PairByNameAndUnit(a, b);
    // Channels with the same name and unit take each other in order: A's two 'B' channels get B's
    // first two 'B' channels, 1 and 2, A's 'b' gets channel 0, and B's channel 3 is left.
    EXPECT_EQ(p.Pairs, P({{0, 1}, {1, 2}, {2, 0}}));
    EXPECT_TRUE(p.UnpairedA.empty());
    EXPECT_EQ(p.UnpairedB, (std::vector<int>{3}));
}

TEST(ChannelPairing, TheSumPairsByItsDisplayName)
{
    // The display name depends on the language, so the language in force is kept and set back at
    // the end.
    const int language = Sprache();
    SetSprache(German);
    // "3D" is shown as "Summe": a channel that is called that pairs with it.
    const TAufzeichnung a = WithChannels({{"3D", 'B'}});
    const TAufzeichnung b = WithChannels({{"Summe", 'B'}, {"3D", 'B'}});
    // A's one channel pairs with B's channel 0, "Summe", and B's "3D" stays unpaired.
    EXPECT_EQ(PairByNameAndUnit(a, b).Pairs, P({{0, 0}}));
    SetSprache(language);
}

TEST(ChannelPairing, NoPairAtAll)
{
    const TAufzeichnung a = WithChannels({{"B-Feld", 'B'}});
    const TAufzeichnung b = WithChannels({{"B-Feld", 'b'}});
    const ChannelPairing p = PairByNameAndUnit(a, b);
    // The same name is not enough: with 'B' against 'b' both channels are listed as unpaired.
    EXPECT_TRUE(p.Pairs.empty());
    EXPECT_EQ(p.UnpairedA, (std::vector<int>{0}));
    EXPECT_EQ(p.UnpairedB, (std::vector<int>{0}));
}

TEST(ChannelPairing, ByIndexAsChosen)
{
    const TAufzeichnung a = WithChannels({{"B-Feld", 'B'}, {"E-Feld", 'E'}, {"U", 'U'}});
    const TAufzeichnung b = WithChannels({{"Bett", 'b'}, {"Fenster", 'E'}});
    // Names and units do not matter; a channel may be in two pairs.
    const ChannelPairing p = PairByIndex(a, b, P({{0, 0}, {1, 1}, {2, 1}}));
    // The pairs come back as given, in the given order, with A's channels 1 and 2 both on B's
    // channel 1.
    EXPECT_EQ(p.Pairs, P({{0, 0}, {1, 1}, {2, 1}}));
    EXPECT_TRUE(p.UnpairedA.empty());
    EXPECT_TRUE(p.UnpairedB.empty());

    const ChannelPairing one = PairByIndex(a, b, P({{1, 0}}));
    // The unpaired lists hold each index that appears in no pair: A's 0 and 2, and B's 1.
    EXPECT_EQ(one.UnpairedA, (std::vector<int>{0, 2}));
    EXPECT_EQ(one.UnpairedB, (std::vector<int>{1}));

    // An index past the end or below zero, on either side, throws; the pair goes into the message
    // if the check fails.
    for (const ChannelPair& wrong : P({{3, 0}, {0, 2}, {-1, 0}, {0, -1}}))
        EXPECT_THROW(PairByIndex(a, b, {wrong}), VError) << wrong.A << ":" << wrong.B;
    try
    {
        PairByIndex(a, b, P({{0, 5}}));
    }
    catch (const VError& e)
    {
        // The message names the missing index and how many channels B has.
        EXPECT_STREQ(e.what(), "there is no channel 5 in B (it has 2)");
    }
}

} // namespace
} // namespace vurodor
