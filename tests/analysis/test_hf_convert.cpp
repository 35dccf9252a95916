// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/HFConvert.h"
#include "core/Units.h"

#include <gtest/gtest.h>

using namespace vurodor;

namespace
{

// Channel 0 is a filler 'B' channel, and the channel under test has every flag set to 1 so the
// tests can see that a converted channel starts with cleared flags; the stamps are one second
// apart in days.
TAufzeichnung Recording(char unit, std::initializer_list<float> samples,
                        const std::string& name = "Analyser")
{
    TAufzeichnung rec;
    rec.Channels.push_back(std::make_unique<TKanal>("Bx", 'B'));
    rec.Channels.push_back(std::make_unique<TKanal>(name, unit));
    for (float s : samples)
    {
        rec.Times.push_back(45000 + rec.Times.size() / 86400.0);
        rec.Channel(0).Samples.push_back(1);
        rec.Channel(0).SampleFlags.push_back(0);
        rec.Channel(1).Samples.push_back(s);
        rec.Channel(1).SampleFlags.push_back(1);
    }
    return rec;
}

} // namespace

// The converted channel is appended after the two existing ones and its index is returned; in
// these cases each value is the magnitude times 0.01, so 2000 gives 20 and -150 gives 1.5.
// StatsValid is false, and the source channel is unchanged.
TEST(HFConvert, AnalyserChannelBecomesPowerDensity)
{
    TAufzeichnung rec = Recording('U', {2000, -150, 0, 0.5f});
    const int k = HFConvertChannel(rec, 1, 0.01);
    ASSERT_EQ(k, 2);
    const TKanal& hf = rec.Channel(k);
    EXPECT_EQ(hf.Name, "HF");
    EXPECT_EQ(hf.UnitCode, 'P');
    EXPECT_EQ(hf.UnitText, UnitTextOf('P'));
    EXPECT_FALSE(hf.StatsValid);
    ASSERT_EQ(hf.Count(), 4);
    EXPECT_FLOAT_EQ(hf.Samples[0], 20);
    EXPECT_FLOAT_EQ(hf.Samples[1], 1.5f); // negative voltages give positive power densities
    EXPECT_FLOAT_EQ(hf.Samples[2], 0);
    EXPECT_FLOAT_EQ(hf.Samples[3], 0.005f);
    for (uint8_t flag : hf.SampleFlags)
        EXPECT_EQ(flag, 0);
    EXPECT_TRUE(rec.Modified);
    EXPECT_FLOAT_EQ(rec.Channel(1).Samples[1], -150); // the source stays as it was
}

// A 'u' channel goes through the same calculation as 'U': 0.5 times 8000 gives 4000.
TEST(HFConvert, VoltsAreTakenAsMillivoltsToo)
{
    TAufzeichnung rec = Recording('u', {0.5f});
    ASSERT_EQ(HFConvertChannel(rec, 1, 8000), 2);
    EXPECT_FLOAT_EQ(rec.Channel(2).Samples[0], 4000);
}

// A selection of -1 and a channel index past the end both return -1, add no channel and leave
// Modified false.
TEST(HFConvert, NoSelectedChannelDoesNothing)
{
    TAufzeichnung rec = Recording('U', {1, 2});
    EXPECT_EQ(HFConvertChannel(rec, -1, 0.01), -1);
    EXPECT_EQ(PowerToField(rec, 2), -1);
    EXPECT_EQ(rec.ChannelCount(), 2);
    EXPECT_FALSE(rec.Modified);
}

// A hundredfold power density gives a tenfold field, 19.416 against 194.16, so the field follows
// the square root; -100 is read by its magnitude, 0 stays 0, and flags are cleared.
TEST(HFConvert, PowerDensityToFieldStrength)
{
    TAufzeichnung rec = Recording('P', {1, 100, 0, -100}, "HF");
    const int k = PowerToField(rec, 1);
    ASSERT_EQ(k, 2);
    const TKanal& e = rec.Channel(k);
    EXPECT_EQ(e.Name, "HF in mV/m");
    EXPECT_EQ(e.UnitCode, 'D');
    EXPECT_EQ(e.UnitText, "mV/m");
    EXPECT_NEAR(e.Samples[0], 19.416, 0.0005);
    EXPECT_NEAR(e.Samples[1], 194.16, 0.005);
    EXPECT_EQ(e.Samples[2], 0);
    EXPECT_NEAR(e.Samples[3], 194.16, 0.005);
    EXPECT_EQ(e.SampleFlags[1], 0);
    EXPECT_TRUE(rec.Modified);
}

TEST(HFConvert, ChannelNamedTotalIsNamedAsShown)
{
    TAufzeichnung rec = Recording('P', {1}, "3D");
    const int k = PowerToField(rec, 1);
    // The new name is built from DisplayName rather than Name, and the two can differ for a
    // channel named "3D".
    EXPECT_EQ(rec.Channel(k).Name, rec.Channel(1).DisplayName() + " in mV/m");
}

TEST(HFConvert, WhichUnitsOfferWhichConversion)
{
    // Only 'U' and 'u' offer the conversion to power density, and only 'P' offers the conversion
    // to field strength.
    for (char u : std::string("BbEeUPDumf_ "))
    {
        EXPECT_EQ(HFConvertOffered(u), u == 'U' || u == 'u') << u;
        EXPECT_EQ(PowerToFieldOffered(u), u == 'P') << u;
    }
}
