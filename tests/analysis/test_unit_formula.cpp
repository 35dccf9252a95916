// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/UnitFormula.h"
#include "core/Units.h"
#include "core/VError.h"
#include "text/Texte.h"

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>

using namespace vurodor;

namespace
{

// Builds a recording with one channel, unit code 'P', and one sample per second. Every sample
// carries error flag 1, so tests can check that a derived channel does not inherit it.
TAufzeichnung PowerDensityRecording(std::initializer_list<float> samples)
{
    TAufzeichnung rec;
    rec.Channels.push_back(std::make_unique<TKanal>("HF", 'P'));
    for (float s : samples)
    {
        // Times.size() before the push equals the new sample's index, so sample i lies i seconds
        // after day 45000.
        rec.Times.push_back(45000 + rec.Times.size() / 86400.0);
        rec.Channel(0).Samples.push_back(s);
        rec.Channel(0).SampleFlags.push_back(1);
    }
    return rec;
}

// The tests read the formula as a·x² + b·x + c + d·√|x|, with the four arguments in that order.
UnitFormula Coefficients(double a, double b, double c, double d)
{
    UnitFormula f;
    f.QuadCoeff = a;
    f.LinearCoeff = b;
    f.OffsetCoeff = c;
    f.RootCoeff = d;
    return f;
}

} // namespace

TEST(UnitFormula, EvaluatesEveryTermWithTheRootOfTheMagnitude)
{
    // With a=2, b=-3, c=5 and d=4: f(0) is the offset 5. f(4) = 32 - 12 + 5 + 8 = 33, and f(-4) =
    // 32 + 12 + 5 + 8 = 57.
    const UnitFormula f = Coefficients(2, -3, 5, 4);
    EXPECT_DOUBLE_EQ(f(0), 5);
    EXPECT_DOUBLE_EQ(f(4), 2 * 16 - 12 + 5 + 4 * 2);
    // Negative inputs stay signed everywhere but under the root.
    EXPECT_DOUBLE_EQ(f(-4), 2 * 16 + 12 + 5 + 4 * 2);
    // The proposal: 100 uW/m^2 are 194.164 mV/m.
    EXPECT_NEAR(PowerToFieldFormula()(100), 194.164, 1e-9);
}

TEST(UnitFormula, FitsTheParabolaThroughThreeExamples)
{
    struct Case
    {
        const char* what;
        std::array<FormulaExample, 3> examples;
        double a, b, c;
    };
    // The worked example lies on the line y = 2x. In the true parabola 1+2+3 = 6, 4+4+3 = 11 and
    // 16+8+3 = 27. The negative case fits y = x².
    const Case cases[] = {
        {"the worked example", {{{0, 0}, {5, 10}, {10, 20}}}, 0, 2, 0},
        {"a true parabola", {{{1, 6}, {2, 11}, {4, 27}}}, 1, 2, 3},
        {"inputs in any order", {{{4, 27}, {1, 6}, {2, 11}}}, 1, 2, 3},
        {"negative inputs", {{{-2, 4}, {0, 0}, {3, 9}}}, 1, 0, 0},
    };
    for (const Case& c : cases)
    {
        // Starts from values no case expects, so each fitted coefficient must really be written by
        // FitParabola.
        UnitFormula f = Coefficients(9, 9, 9, 7);
        ASSERT_TRUE(FitParabola(c.examples, f)) << c.what;
        EXPECT_NEAR(f.QuadCoeff, c.a, 1e-12) << c.what;
        EXPECT_NEAR(f.LinearCoeff, c.b, 1e-12) << c.what;
        EXPECT_NEAR(f.OffsetCoeff, c.c, 1e-12) << c.what;
        EXPECT_EQ(f.RootCoeff, 7) << c.what; // the root term is not fitted
    }
}

TEST(UnitFormula, EqualOrNearlyEqualInputsLeaveTheCoefficients)
{
    const std::array<FormulaExample, 3> singular[] = {
        {{{5, 0}, {5, 10}, {10, 20}}},      // X0 = X1
        {{{0, 0}, {10, 10}, {10, 20}}},     // X1 = X2
        {{{0, 0}, {0.001, 1}, {0.002, 2}}}, // determinant below 1e-05
        {{{0, 0}, {NAN, 1}, {2, 2}}},       // no number at all
    };
    // On failure FitParabola returns false and leaves all four coefficients exactly as they were.
    for (const auto& examples : singular)
    {
        UnitFormula f = Coefficients(1, 2, 3, 4);
        EXPECT_FALSE(FitParabola(examples, f));
        EXPECT_EQ(f.QuadCoeff, 1);
        EXPECT_EQ(f.LinearCoeff, 2);
        EXPECT_EQ(f.OffsetCoeff, 3);
        EXPECT_EQ(f.RootCoeff, 4);
    }
}

TEST(UnitFormula, ChannelIsNamedAfterTheSourceAndTakesTheCodeOfItsUnit)
{
    TAufzeichnung rec = PowerDensityRecording({100, -100, 0, 4});
    // FormulaChannel returns the index of the appended channel, here 1. It names the channel
    // "<source> in <unit>" and gives kPowerToFieldUnit the code 'D'.
    ASSERT_EQ(FormulaChannel(rec, 0, PowerToFieldFormula(), kPowerToFieldUnit), 1);
    const TKanal& e = rec.Channel(1);
    EXPECT_EQ(e.Name, "HF in mV/m");
    EXPECT_EQ(e.UnitText, "mV/m");
    EXPECT_EQ(e.UnitCode, 'D');
    ASSERT_EQ(e.Count(), 4);
    // The formula works on the magnitude, so -100 also gives 194.164. For 4 the root scales as
    // √4/√100 = 1/5, so 194.164 becomes 2 × 19.4164.
    EXPECT_FLOAT_EQ(e.Samples[0], 194.164f);
    EXPECT_FLOAT_EQ(e.Samples[1], 194.164f);
    EXPECT_FLOAT_EQ(e.Samples[2], 0);
    EXPECT_FLOAT_EQ(e.Samples[3], 2 * 19.4164f);
    for (uint8_t flag : e.SampleFlags)
        EXPECT_EQ(flag, 0); // the source's error marks are not carried over
    // Adding a channel marks the recording modified; NoChannelNothingDone checks the opposite.
    EXPECT_TRUE(rec.Modified);

    // A unit without a code keeps its text; a sum named "3D" lends its display name.
    rec.Channels.push_back(std::make_unique<TKanal>("3D", 'B'));
    rec.Channel(2).SetCount(4);
    rec.Channel(2).Samples = {1, 2, 3, 4};
    ASSERT_EQ(FormulaChannel(rec, 2, Coefficients(0, 0.001, 0, 0), "kA/m"), 3);
    EXPECT_EQ(rec.Channel(3).UnitText, "kA/m");
    EXPECT_EQ(rec.Channel(3).UnitCode, kNoUnit);
    // The name comes from the source's DisplayName(), not its Name. The linear factor 0.001 turns
    // sample 4 into 0.004.
    EXPECT_EQ(rec.Channel(3).Name, rec.Channel(2).DisplayName() + " in kA/m");
    EXPECT_FLOAT_EQ(rec.Channel(3).Samples[3], 0.004f);
}

TEST(UnitFormula, NoChannelNothingDone)
{
    TAufzeichnung rec = PowerDensityRecording({1});
    // Index -1 and index 1, one past the only channel, both return -1. The channel count and
    // Modified stay unchanged.
    EXPECT_EQ(FormulaChannel(rec, -1, PowerToFieldFormula(), "mV/m"), -1);
    EXPECT_EQ(FormulaChannel(rec, 1, PowerToFieldFormula(), "mV/m"), -1);
    EXPECT_EQ(rec.ChannelCount(), 1);
    EXPECT_FALSE(rec.Modified);
}

TEST(UnitFormula, ShortTimeAxisBoundsTheComputedSamples)
{
    // After a damaged load the source may hold more samples than the axis: those stay 0.
    TAufzeichnung rec = PowerDensityRecording({100, 100, 100});
    // Dropping the last stamp leaves 2 times for 3 samples. The new channel still gets 3 samples,
    // but only indices 0 and 1 are computed.
    rec.Times.pop_back();
    ASSERT_EQ(FormulaChannel(rec, 0, PowerToFieldFormula(), "mV/m"), 1);
    ASSERT_EQ(rec.Channel(1).Count(), 3);
    EXPECT_FLOAT_EQ(rec.Channel(1).Samples[1], 194.164f);
    EXPECT_FLOAT_EQ(rec.Channel(1).Samples[2], 0);
}

TEST(UnitFormula, SampleFitsWhenFiniteWithinTheFloatRange)
{
    // above is the next double after FLT_MAX, the smallest finite value that must be refused.
    const double above = std::nextafter(static_cast<double>(FLT_MAX), HUGE_VAL);
    struct Case
    {
        double value;
        bool fits;
    };
    const Case cases[] = {
        {0, true},         {-0.0, true},       {1e-50, true}, // below the float's range: 0
        {FLT_MAX, true},   {-FLT_MAX, true},   {above, false},
        {-above, false},   {1e39, false},      {1e101, false},
        {HUGE_VAL, false}, {-HUGE_VAL, false}, {std::nan(""), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitsSample(c.value), c.fits) << c.value;
}

// Results a sample cannot hold would be saved as cells that read back as 0: the conversion is
// refused, naming the first such sample, and the recording stays as it was.
TEST(UnitFormula, ResultsThatDoNotFitASampleAreRefused)
{
    // The test compares the exact English message, so the language is switched here and restored
    // at the end.
    const int language = Sprache();
    SetSprache(English);
    struct Case
    {
        const char* what;
        UnitFormula formula;
        int sample;
    };
    // From samples 0, 10 and 100: 1e99 × 100 = 1e101 fails at sample 1. -1e37 × 10 = -1e38 fits
    // but × 100 fails at sample 2. 1e308 × 100 overflows to infinity, and infinity plus -1e308 ×
    // 10 gives NaN.
    const Case cases[] = {
        {"finite, beyond the float (a coefficient the dialog allows)", Coefficients(1e99, 0, 0, 0),
         1},
        {"negative beyond the float", Coefficients(0, -1e37, 0, 0), 2},
        {"infinite in double", Coefficients(1e308, 0, 0, 0), 1},
        {"not a number", Coefficients(1e308, -1e308, 0, 0), 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TAufzeichnung rec = PowerDensityRecording({0, 10, 100});
        try
        {
            FormulaChannel(rec, 0, c.formula, "V/m");
            ADD_FAILURE() << "converted";
        }
        catch (const VError& e)
        {
            // The number in the message is the zero-based index of the first sample that does not
            // fit.
            EXPECT_EQ(std::string(e.what()),
                      "The conversion gives a value at sample " + std::to_string(c.sample) +
                          " that cannot be stored (beyond ±3.4·10³⁸ or not a number). No "
                          "channel was added.");
        }
        // After the refusal the recording still has its one channel and is not marked modified.
        EXPECT_EQ(rec.ChannelCount(), 1);
        EXPECT_FALSE(rec.Modified);
    }
    // Up to the float's largest value it is converted.
    TAufzeichnung rec = PowerDensityRecording({0, 10, 100});
    // 3.4e36 × 100 = 3.4e38 stays just below FLT_MAX ≈ 3.4028e38, so it is stored.
    ASSERT_EQ(FormulaChannel(rec, 0, Coefficients(0, 3.4e36, 0, 0), "V/m"), 1);
    EXPECT_EQ(rec.Channel(1).Samples[2], 3.4e38f);
    SetSprache(language);
}
