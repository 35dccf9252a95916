// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/Texte.h"
#include "ui/viewer/ChannelTreeModel.h"

#include <gtest/gtest.h>
#include <memory>

namespace vurodor
{
namespace
{

// Builds a recording of n plain channels K0, K1, ... of unit 'B'; each is held by unique_ptr, so
// the channel addresses passed to AddSubChannel stay valid as the vector grows.
TAufzeichnung WithChannels(int n)
{
    TAufzeichnung rec;
    for (int i = 0; i < n; ++i)
        rec.Channels.push_back(std::make_unique<TKanal>("K" + std::to_string(i), 'B'));
    return rec;
}

// Lists only the channel indices of the top-level nodes, in plan order, leaving children out.
std::vector<int> TopLevel(const std::vector<ChannelNodePlan>& plan)
{
    std::vector<int> out;
    for (const auto& node : plan)
        out.push_back(node.Channel);
    return out;
}

TEST(ViewerChannelTree, PlainChannelsAreListedInIndexOrder)
{
    const TAufzeichnung rec = WithChannels(3);
    const auto plan = PlanChannelTree(rec);
    EXPECT_EQ(TopLevel(plan), (std::vector<int>{0, 1, 2}));
    for (const auto& node : plan)
        EXPECT_TRUE(node.Children.empty());
}

TEST(ViewerChannelTree, SumComesFirstWithItsComponentsBeneathIt)
{
    TAufzeichnung rec = WithChannels(4);
    // Channel 3 is the sum of channels 0 and 1; channel 2 stays plain.
    rec.Channel(3).AddSubChannel(&rec.Channel(0));
    rec.Channel(3).AddSubChannel(&rec.Channel(1));
    // The sum 3 takes the first place at the top level and its components 0 and 1 appear only
    // beneath it, leaving 3 and 2.
    const auto plan = PlanChannelTree(rec);
    ASSERT_EQ(TopLevel(plan), (std::vector<int>{3, 2}));
    ASSERT_EQ(plan[0].Children.size(), 2u);
    EXPECT_EQ(plan[0].Children[0].Channel, 0);
    EXPECT_EQ(plan[0].Children[1].Channel, 1);
}

TEST(ViewerChannelTree, NestedSumsAreOrderedByTheirSize)
{
    TAufzeichnung rec = WithChannels(5);
    // 3 = 0 + 1, 4 = 3 + 2: channel 4 holds all others and is the only top-level entry.
    rec.Channel(3).AddSubChannel(&rec.Channel(0));
    rec.Channel(3).AddSubChannel(&rec.Channel(1));
    rec.Channel(4).AddSubChannel(&rec.Channel(3));
    rec.Channel(4).AddSubChannel(&rec.Channel(2));
    // SubtreeSize counts the channel and all nested components: 4, 3, 0, 1 and 2 make 5.
    EXPECT_EQ(SubtreeSize(rec, 4), 5);
    const auto plan = PlanChannelTree(rec);
    ASSERT_EQ(TopLevel(plan), (std::vector<int>{4}));
    ASSERT_EQ(plan[0].Children.size(), 2u);
    // Child 3, which has two components of its own, comes before plain channel 2.
    EXPECT_EQ(plan[0].Children[0].Channel, 3);
    EXPECT_EQ(plan[0].Children[0].Children.size(), 2u);
    EXPECT_EQ(plan[0].Children[1].Channel, 2);
}

TEST(ViewerChannelTree, ComponentOfTwoSumsIsListedOnlyUnderTheFirst)
{
    TAufzeichnung rec = WithChannels(4);
    rec.Channel(2).AddSubChannel(&rec.Channel(0));
    rec.Channel(3).AddSubChannel(&rec.Channel(0));
    const auto plan = PlanChannelTree(rec);
    // Channel 0 appears once, under sum 2, so sum 3 has no children; plain channel 1 comes last.
    ASSERT_EQ(TopLevel(plan), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(plan[0].Children.size(), 1u);
    EXPECT_TRUE(plan[1].Children.empty());
}

TEST(ViewerChannelTree, ComponentThatIsNoLongerAChannelIsLeftOut)
{
    TAufzeichnung rec = WithChannels(2);
    TKanal gone("gone", 'B');
    // gone is not one of the recording's channels: it adds nothing to channel 1's subtree size of
    // 1 and does not appear in the plan.
    rec.Channel(1).AddSubChannel(&gone);
    EXPECT_EQ(SubtreeSize(rec, 1), 1);
    const auto plan = PlanChannelTree(rec);
    EXPECT_EQ(TopLevel(plan), (std::vector<int>{0, 1}));
}

TEST(ViewerChannelTree, StatisticsEntryTexts)
{
    EXPECT_EQ(StatNodeText(0), "STAT0");
    EXPECT_EQ(StatNodeText(17), "STAT17");
    // StatNodeChannel reverses StatNodeText and gives -1 without digits after "STAT" or without
    // that prefix.
    EXPECT_EQ(StatNodeChannel("STAT17"), 17);
    EXPECT_EQ(StatNodeChannel("STAT"), -1);
    EXPECT_EQ(StatNodeChannel("STATx"), -1);
    EXPECT_EQ(StatNodeChannel("B"), -1);
}

TEST(ViewerChannelMenu, EntriesFollowTheUnitOfTheSelectedChannel)
{
    struct Case
    {
        char unit;
        bool teslaGaus, hf, kEinheit, powerToField;
    };
    // Each row is a unit code and the expected state of the four entries; only 'P' enables
    // PowerToField, and '_' gets the same entries as 'E'.
    const Case cases[] = {
        {'B', true, false, true, false},  {'b', true, false, true, false},
        {'U', false, true, false, false}, {'u', false, true, false, false},
        {'P', false, false, true, true},  {'E', false, false, true, false},
        {'_', false, false, true, false},
    };
    for (const Case& c : cases)
    {
        const ChannelMenuState s = ChannelMenuFor(c.unit);
        EXPECT_EQ(s.TeslaGausVisible, c.teslaGaus) << c.unit;
        EXPECT_EQ(s.HFumrechnenVisible, c.hf) << c.unit;
        EXPECT_EQ(s.KEinheitVisible, c.kEinheit) << c.unit;
        EXPECT_EQ(s.PowerToFieldEnabled, c.powerToField) << c.unit;
    }
}

TEST(ViewerCaption, NamesTheFileAndPeakValues)
{
    // The language is shared by all tests, so it is saved here and restored at the end.
    const int language = Sprache();
    SetSprache(German);
    TAufzeichnung rec;
    rec.FileName = "/data/a.txt";
    EXPECT_EQ(WindowCaptionText(rec), "ZUV: /data/a.txt");
    rec.PeakValues = true;
    EXPECT_EQ(WindowCaptionText(rec), "ZUV: /data/a.txt (Spitzenwert)");
    SetSprache(English);
    EXPECT_EQ(WindowCaptionText(rec), "ZUV: /data/a.txt (Peak value)");
    SetSprache(language);
}

TEST(ViewerIndexOfTime, FindsTheNearestTimeStamp)
{
    const std::vector<double> t = {0, 10, 20, 30, 40, 50};
    // The search covers lo..hi inclusive and picks the nearest time, clamping times outside to the
    // ends.
    EXPECT_EQ(IndexOfTime(t, 0, 5, 20), 2);
    EXPECT_EQ(IndexOfTime(t, 0, 5, 23), 2); // nearer to 20
    EXPECT_EQ(IndexOfTime(t, 0, 5, 27), 3); // nearer to 30
    EXPECT_EQ(IndexOfTime(t, 0, 5, 25), 2); // a tie gives the lower index
    EXPECT_EQ(IndexOfTime(t, 0, 5, -5), 0);
    EXPECT_EQ(IndexOfTime(t, 0, 5, 99), 5);
    EXPECT_EQ(IndexOfTime(t, 3, 3, 0), 3); // one index: that one
    EXPECT_EQ(IndexOfTime(t, 2, 4, 0), 2); // within lo..hi only
}

TEST(ViewerIndexOfTime, RangeOutsideTheTimesGivesMinusOne)
{
    const std::vector<double> t = {0, 10, 20};
    // -1 comes back when lo is below 0, hi is past the last index, lo exceeds hi, or there are no
    // times.
    EXPECT_EQ(IndexOfTime(t, -1, 2, 5), -1);
    EXPECT_EQ(IndexOfTime(t, 0, 3, 5), -1);
    EXPECT_EQ(IndexOfTime(t, 2, 1, 5), -1);
    EXPECT_EQ(IndexOfTime({}, 0, 0, 5), -1);
}

TEST(ViewerColours, FirstChannelsGetTheFixedColours)
{
    // The argument is a seed: the first nine colours are fixed whatever it is, and the rest are
    // random values no larger than 0x00FFFFFE.
    const auto a = InitialChannelColors(1);
    const uint32_t fixed[] = {0x000000FF, 0x00FF0000, 0x0000FF00, 0x000080FF, 0x00FFAA00,
                              0x00FF00AA, 0x00003000, 0x00008080, 0x0080FF00};
    for (size_t i = 0; i < std::size(fixed); ++i)
        EXPECT_EQ(a[i], fixed[i]) << i;
    for (size_t i = 9; i < a.size(); ++i)
        EXPECT_LE(a[i], 0x00FFFFFEu);
    // Another seed changes only the random part.
    const auto b = InitialChannelColors(2);
    EXPECT_TRUE(std::equal(a.begin(), a.begin() + 9, b.begin()));
    EXPECT_FALSE(std::equal(a.begin() + 9, a.end(), b.begin() + 9));
}

TEST(ViewerVisibility, SameChannelCountKeepsTheChoiceAndSelectsTheLastVisible)
{
    std::array<bool, kMaxChannels> visible{};
    int32_t selected = -1;
    // With the same channel count (4) the saved flags are copied and the last visible channel, 2,
    // becomes selected.
    RestoreVisibility({false, true, true, false}, 4, visible, selected);
    EXPECT_FALSE(visible[0]);
    EXPECT_TRUE(visible[1]);
    EXPECT_TRUE(visible[2]);
    EXPECT_FALSE(visible[3]);
    EXPECT_EQ(selected, 2);
}

TEST(ViewerVisibility, OtherChannelCountShowsOnlyTheFirstChannel)
{
    std::array<bool, kMaxChannels> visible{};
    visible[5] = true;
    int32_t selected = 7;
    // A saved list of 2 flags for 3 channels is not used: every flag is cleared, the earlier
    // visible[5] too, and only channel 0 is shown and selected.
    RestoreVisibility({false, true}, 3, visible, selected);
    EXPECT_TRUE(visible[0]);
    EXPECT_EQ(std::count(visible.begin(), visible.end(), true), 1);
    EXPECT_EQ(selected, 0);
}

} // namespace
} // namespace vurodor
