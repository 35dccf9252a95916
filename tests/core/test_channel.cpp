// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TAufzeichnung.h"
#include "core/TKanal.h"
#include "text/Texte.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vurodor
{
namespace
{

struct LanguageGuard
{
    // Saves the language in force when the guard is made, so that a test switching languages
    // leaves later tests with the one they started with.
    int saved = Sprache();
    ~LanguageGuard() { SetSprache(saved); }
};

TEST(Channel, NewChannelDefaults)
{
    // A new channel has no samples, invalid statistics, threshold -1 and criterion 0, and its
    // LastParams equals default TStatsParams.
    TKanal k("E", 'E');
    EXPECT_EQ(k.Count(), 0);
    EXPECT_FALSE(k.GetStatsValid());
    EXPECT_EQ(k.Params.EdgeThreshold, -1.0);
    EXPECT_EQ(k.Params.EdgeCriterion, 0);
    EXPECT_EQ(k.LastParams, TStatsParams{});
}

// SetCount resizes Samples and SampleFlags together. Existing entries keep their values and new
// ones are 0; a negative count empties both.
TEST(Channel, SetCountKeepsValuesAndZeroesNewOnes)
{
    TKanal k("B", 'B');
    k.SetCount(2);
    k.Samples[1] = 7;
    k.SampleFlags[1] = 1;
    k.SetCount(4);
    ASSERT_EQ(k.SampleFlags.size(), 4u);
    EXPECT_EQ(k.Samples[1], 7);
    EXPECT_EQ(k.SampleFlags[1], 1);
    EXPECT_EQ(k.Samples[3], 0);
    k.SetCount(-3);
    EXPECT_EQ(k.Count(), 0);
    EXPECT_TRUE(k.SampleFlags.empty());
}

TEST(Channel, TotalIsShownInTheCurrentLanguage)
{
    LanguageGuard guard;
    // Only the exact name "3D" is shown as the translated word for a total. The lower-case "3d" is
    // shown as it is, and Name itself never changes.
    TKanal k("3D", 'B');
    SetSprache(German);
    EXPECT_EQ(k.DisplayName(), "Summe");
    SetSprache(English);
    EXPECT_EQ(k.DisplayName(), "Total");
    EXPECT_EQ(k.Name, "3D");
    EXPECT_EQ(TKanal("3d", 'B').DisplayName(), "3d");
}

// Sums nest: computing sum also fills xy, whose first sample is |(3, 4)| = 5, and sum's is |(5,
// 12)| = 13. The second samples give sqrt(1 + 1 + 1). The flags that sum held are reset to 0.
TEST(Channel, VectorSumOfNestedSubChannels)
{
    TKanal x("X", 'B'), y("Y", 'B'), z("Z", 'B'), xy("XY", 'B'), sum("3D", 'B');
    for (TKanal* k : {&x, &y, &z})
        k->SetCount(2);
    x.Samples = {3, 1};
    y.Samples = {4, 1};
    z.Samples = {12, 1};
    x.Params.EdgeCriterion = 2;
    xy.AddSubChannel(&x);
    xy.AddSubChannel(&y);
    sum.AddSubChannel(&xy);
    sum.AddSubChannel(&z);
    // These are set to 1 and 0 beforehand so that the checks below show they were overwritten.
    sum.SampleFlags = {1, 1};
    sum.Samples = {0, 0};
    sum.ComputeFromSubChannels();
    ASSERT_EQ(sum.Count(), 2);
    EXPECT_FLOAT_EQ(sum.Samples[0], 13);
    EXPECT_FLOAT_EQ(sum.Samples[1], std::sqrt(3.0f));
    EXPECT_EQ(sum.SampleFlags[0], 0);
    EXPECT_FLOAT_EQ(xy.Samples[0], 5);
    EXPECT_EQ(xy.Params.EdgeCriterion, 0) << "params come from the last sub-channel added";
}

TEST(Channel, VectorSumRejectsShortSubChannel)
{
    // Sub-channels of different lengths, here 3 and 2 samples, make the computation throw
    // runtime_error.
    TKanal a("A", 'B'), b("B", 'B'), sum("S", 'B');
    a.SetCount(3);
    b.SetCount(2);
    sum.AddSubChannel(&a);
    sum.AddSubChannel(&b);
    EXPECT_THROW(sum.ComputeFromSubChannels(), std::runtime_error);
}

TEST(Channel, DescriptionRoundTripsEdgeSettings)
{
    // The quote marks in the name are doubled in the description, where the name is written twice.
    // The criterion and then the threshold follow, the threshold quoted in exponent form ("
    // 1.25…").
    TKanal k("Bx \"lab\"", 'B');
    k.Params.EdgeCriterion = 2;
    k.Params.EdgeThreshold = 12.5;
    const std::string d = k.Description();
    EXPECT_EQ(d.substr(0, 22), "\"Bx \"\"lab\"\"\",\"Bx \"\"lab");
    EXPECT_NE(d.find(",2,\" 1.25"), std::string::npos) << d;

    TKanal back("other", 'E');
    back.ParseDescription(d);
    EXPECT_EQ(back.Params.EdgeCriterion, 2);
    EXPECT_DOUBLE_EQ(back.Params.EdgeThreshold, 12.5);

    // A small negative threshold must survive the round trip as well.
    k.Params.EdgeThreshold = -0.003;
    back.ParseDescription(k.Description());
    EXPECT_DOUBLE_EQ(back.Params.EdgeThreshold, -0.003);
}

TEST(Channel, ParseDescriptionCases)
{
    TKanal k("A", 'B');
    k.ParseDescription("A,A,3"); // three items: unchanged
    EXPECT_EQ(k.Params.EdgeCriterion, 0);
    EXPECT_EQ(k.Params.EdgeThreshold, -1.0);
    k.ParseDescription(" A,A,1,\" 2.5E+01\"");
    EXPECT_EQ(k.Params.EdgeCriterion, 1);
    EXPECT_EQ(k.Params.EdgeThreshold, 25);
    k.ParseDescription("A,A,1,abc");
    EXPECT_EQ(k.Params.EdgeThreshold, 0) << "a threshold that is no number reads as 0";
    // A criterion that is not a whole number throws, whether it is a word or a decimal.
    EXPECT_THROW(k.ParseDescription("A,A,x,1"), std::runtime_error);
    EXPECT_THROW(k.ParseDescription("A,A,1.5,1"), std::runtime_error);
}

TEST(Recording, DeleteChannelMovesTheLastIntoPlace)
{
    // DeleteChannel moves the last channel into the freed place instead of shifting the rest: from
    // A B C D, deleting 1 gives A D C, and it sets Modified. Deleting the last place just drops
    // it.
    TAufzeichnung rec;
    for (const char* name : {"A", "B", "C", "D"})
        rec.Channels.push_back(std::make_unique<TKanal>(name, 'B'));
    rec.DeleteChannel(1);
    ASSERT_EQ(rec.ChannelCount(), 3);
    EXPECT_EQ(rec.Channel(0).Name, "A");
    EXPECT_EQ(rec.Channel(1).Name, "D");
    EXPECT_EQ(rec.Channel(2).Name, "C");
    EXPECT_TRUE(rec.Modified);
    rec.DeleteChannel(2);
    EXPECT_EQ(rec.Channel(0).Name, "A");
    EXPECT_EQ(rec.Channel(1).Name, "D");
    rec.Clear();
    EXPECT_EQ(rec.ChannelCount(), 0);
}

TEST(Recording, DeletedComponentLeavesItsSumWithItsSamples)
{
    TAufzeichnung rec;
    for (const char* name : {"X", "Y", "Z"})
    {
        rec.Channels.push_back(std::make_unique<TKanal>(name, 'B'));
        rec.Channels.back()->Samples = {3};
        rec.Channels.back()->SampleFlags = {0};
    }
    auto sum = std::make_unique<TKanal>("X Y", 'B');
    sum->AddSubChannel(&rec.Channel(0));
    sum->AddSubChannel(&rec.Channel(1));
    sum->Samples = {5};
    sum->SampleFlags = {0};
    rec.Channels.push_back(std::move(sum));

    // The deleted X disappears from the sum's sub-channel list. The sum keeps its samples and its
    // pointer to Y, which stays the same object at place 1.
    rec.DeleteChannel(0); // the sum moves into place 0
    ASSERT_EQ(rec.ChannelCount(), 3);
    const TKanal& kept = rec.Channel(0);
    EXPECT_EQ(kept.Name, "X Y");
    EXPECT_EQ(kept.Samples, std::vector<float>{5});
    ASSERT_EQ(kept.SubChannels.size(), 1u);
    EXPECT_EQ(kept.SubChannels[0], &rec.Channel(1));
    EXPECT_EQ(rec.Channel(1).Name, "Y");
}

TEST(Recording, TitleLinesAsCommaText)
{
    TAufzeichnung rec;
    // SetTitleLines joins the lines with commas, quoting a line that holds a comma or a quote and
    // doubling its quote marks. TitleLines splits them back, and an empty title gives no lines.
    rec.SetTitleLines({"Schlafzimmer", "Herr \"M\", Bett"});
    EXPECT_EQ(rec.Title, "Schlafzimmer,\"Herr \"\"M\"\", Bett\"");
    EXPECT_EQ(rec.TitleLines(), (std::vector<std::string>{"Schlafzimmer", "Herr \"M\", Bett"}));
    rec.Title.clear();
    EXPECT_TRUE(rec.TitleLines().empty());
}

} // namespace
} // namespace vurodor
