// SPDX-License-Identifier: GPL-3.0-or-later
#include "multipoint/MPConversions.h"
#include "multipoint/TMPDataSet.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace vurodor;

namespace
{

// Builds a heap-allocated data set with the given name and unit code. Values go to points 0, 1, 2,
// … in the order given, and PointCount becomes their number. Levels 1 to 3 are then set to l1, l2
// and l3, which default to 20, 100 and 500.
std::unique_ptr<TMPDataSet> MakeSet(const std::string& name, char unit,
                                    std::initializer_list<double> values, double l1 = 20,
                                    double l2 = 100, double l3 = 500)
{
    auto s = std::make_unique<TMPDataSet>();
    s->Name = name;
    s->UnitCode = unit;
    int i = 0;
    for (double v : values)
        s->SetValue(i++, v);
    // PointCount is set only after the loop, so the relative modes take their reference from
    // exactly the values passed in and from no point beyond them.
    s->PointCount = i;
    s->SetLevel(1, l1);
    s->SetLevel(2, l2);
    s->SetLevel(3, l3);
    return s;
}

// Has no members of its own. It only gives the tests a TMPPicture object to attach, so they can
// see whether the data set keeps it or drops it.
class CountingPicture : public TMPPicture
{
};

} // namespace

// A default data set is in absolute mode, has levels 0, 1 and 2 and a value of 0 at each of its
// ten points, and has no picture.
TEST(TMPDataSet, StartsEmpty)
{
    TMPDataSet s;
    EXPECT_EQ(s.Mode(), TMPDataSet::Absolute);
    EXPECT_EQ(s.Level1(), 0);
    EXPECT_EQ(s.Level2(), 1);
    EXPECT_EQ(s.Level3(), 2);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(s.Value(i), 0);
    EXPECT_EQ(s.Picture(), nullptr);
}

// For the values 5, 2 and 7 the reference is the mean 14/3, the maximum 7 or the minimum 2. For
// example, relative to the maximum, point 0 shows 5 − 7 = −2.
TEST(TMPDataSet, ValueInTheFourModes)
{
    auto s = MakeSet("x", 'B', {5, 2, 7});
    s->SetValue(5, 100); // beyond the points in use: no part of any reference
    struct Case
    {
        int mode;
        double expected[3];
    };
    const Case cases[] = {
        {TMPDataSet::Absolute, {5, 2, 7}},
        {TMPDataSet::RelativeToMean, {5 - 14.0 / 3, 2 - 14.0 / 3, 7 - 14.0 / 3}},
        {TMPDataSet::RelativeToMax, {-2, -5, 0}},
        {TMPDataSet::RelativeToMin, {3, 0, 5}},
    };
    for (const Case& c : cases)
    {
        s->SetMode(c.mode);
        EXPECT_EQ(s->Mode(), c.mode);
        for (int i = 0; i < 3; ++i)
            EXPECT_DOUBLE_EQ(s->Value(i), c.expected[i]) << "mode " << c.mode << " point " << i;
    }
    // The minimum is still 2, taken from the three points in use, so point 5 shows 100 − 2 = 98.
    s->SetMode(TMPDataSet::RelativeToMin);
    EXPECT_DOUBLE_EQ(s->Value(5), 98); // any point shows relative to the reference
}

// Only indexes 0 to 9 are valid. Both SetValue and Value throw std::out_of_range outside that
// range, on either side.
TEST(TMPDataSet, PointIndexOutsideTheTenIsARangeError)
{
    TMPDataSet s;
    EXPECT_THROW(s.SetValue(10, 1), std::out_of_range);
    EXPECT_THROW(s.SetValue(-1, 1), std::out_of_range);
    EXPECT_THROW(s.Value(10), std::out_of_range);
    EXPECT_NO_THROW(s.SetValue(9, 1));
}

// A default set has no points in use, so no mode has a reference to subtract, and the raw 4 comes
// back in all four modes.
TEST(TMPDataSet, RelativeModeWithoutPointsHasNoReference)
{
    TMPDataSet s;
    s.SetValue(0, 4);
    for (int m = 0; m < 4; ++m)
    {
        s.SetMode(m);
        EXPECT_EQ(s.Value(0), 4) << m;
    }
}

TEST(TMPDataSet, ScaleValuesScalesPointsInUseAndLevels)
{
    auto s = MakeSet("x", 'B', {10, 20, 30});
    s->SetValue(7, 5);
    // A factor of 0.5 halves points 0 to 2 and the three levels (20, 100 and 500 become 10, 50 and
    // 250). Point 7 lies beyond PointCount 3 and keeps its 5.
    s->ScaleValues(0.5);
    EXPECT_DOUBLE_EQ(s->RawValue(0), 5);
    EXPECT_DOUBLE_EQ(s->RawValue(2), 15);
    EXPECT_DOUBLE_EQ(s->RawValue(7), 5);
    EXPECT_DOUBLE_EQ(s->Level1(), 10);
    EXPECT_DOUBLE_EQ(s->Level2(), 50);
    EXPECT_DOUBLE_EQ(s->Level3(), 250);
}

// SetLevel keeps the picture, even for the unknown level 4, and it still changes level 1.
// SetValue, SetMode and ScaleValues each drop the picture, so keep() attaches a fresh one before
// each of these calls.
TEST(TMPDataSet, ChangesDropThePictureButLevelsDoNot)
{
    auto s = MakeSet("x", 'B', {1, 2, 3, 4});
    auto keep = [&] { s->SetPicture(std::make_unique<CountingPicture>()); };
    keep();
    s->SetLevel(1, 3);
    s->SetLevel(4, 9); // no such level
    EXPECT_NE(s->Picture(), nullptr);
    EXPECT_DOUBLE_EQ(s->Level1(), 3);
    s->SetValue(0, 7);
    EXPECT_EQ(s->Picture(), nullptr);
    keep();
    s->SetMode(2);
    EXPECT_EQ(s->Picture(), nullptr);
    keep();
    s->ScaleValues(2);
    EXPECT_EQ(s->Picture(), nullptr);
}

TEST(TMPDataSet, FormatValue)
{
    struct Case
    {
        double x;
        const char* text;
    };
    // The cases expect three decimals at most, with trailing zeros dropped, and none from 1000 up.
    // A half goes to the even neighbour: 1234.5 gives 1234 and 1235.5 gives 1236. 999.9999 rounds
    // up to 1000, and 0.0004 rounds down to 0.
    const Case cases[] = {
        {1000, "1000"},      {1234.5, "1234"},   {1235.5, "1236"}, {0.12345, "0.123"},
        {2.5, "2.5"},        {0, "0"},           {-2500, "-2500"}, {0.0004, "0"},
        {12.3456, "12.346"}, {999.9999, "1000"}, {1000.4, "1000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TMPDataSet::FormatValue(c.x), c.text) << c.x;
    // The second argument is the decimal separator. It appears only where a fraction is left.
    EXPECT_EQ(TMPDataSet::FormatValue(0.12345, ','), "0,123");
    EXPECT_EQ(TMPDataSet::FormatValue(1234.5, ','), "1234");
}

TEST(MPConversions, NanoTeslaToMilliGaussAndBack)
{
    MPDataSets sets;
    // Set 1 has the E code, so it must stay untouched. Set 2 has no bracketed unit in its name,
    // and set 3 has two.
    sets.push_back(MakeSet("Bett [nT]", 'B', {50, 120, 30}));
    sets.push_back(MakeSet("E-Feld [V/m]", 'E', {2, 3, 4}, 0.3, 1.5, 10));
    sets.push_back(MakeSet("Ohne", 'B', {100, 200, 300}));
    sets.push_back(MakeSet("a [nT] b [nT]", 'B', {1, 2, 3}));

    // Direction 1 divides the B sets by 100 (120 nT becomes 1.2 mG, level 20 becomes 0.2) and
    // marks them with code 'b'. A name loses everything from its first "[", and "[mG]" is appended
    // in its place. So "Ohne" turns into "[mG]" and "a [nT] b [nT]" turns into "a [mG]".
    EXPECT_EQ(SwitchNanoTeslaMilliGauss(sets, 1), 2);
    EXPECT_EQ(sets[0]->Name, "Bett [mG]");
    EXPECT_EQ(sets[0]->UnitCode, 'b');
    EXPECT_DOUBLE_EQ(sets[0]->RawValue(1), 1.2);
    EXPECT_DOUBLE_EQ(sets[0]->Level1(), 0.2);
    EXPECT_DOUBLE_EQ(sets[0]->Level3(), 5);
    EXPECT_EQ(sets[1]->Name, "E-Feld [V/m]");
    EXPECT_DOUBLE_EQ(sets[1]->RawValue(0), 2);
    EXPECT_EQ(sets[2]->Name, "[mG]");
    EXPECT_EQ(sets[3]->Name, "a [mG]");

    // Going back multiplies by 100. EXPECT_NEAR allows for the rounding of the divide-and-multiply
    // round trip.
    EXPECT_EQ(SwitchNanoTeslaMilliGauss(sets, 2), 1);
    EXPECT_EQ(sets[0]->Name, "Bett [nT]");
    EXPECT_EQ(sets[0]->UnitCode, 'B');
    EXPECT_NEAR(sets[0]->RawValue(1), 120, 1e-12);
    EXPECT_NEAR(sets[0]->Level2(), 100, 1e-12);
    EXPECT_EQ(sets[2]->Name, "[nT]");
    EXPECT_EQ(sets[2]->UnitCode, 'B');
    EXPECT_NEAR(sets[2]->RawValue(2), 300, 1e-12);
}

TEST(MPConversions, AnalyserVoltagesBecomePowerDensity)
{
    MPDataSets sets;
    sets.push_back(MakeSet("HF-Analyser [mV]", 'U', {2000, -150, 500}, 10, 100, 1000));
    sets.push_back(MakeSet("Bett [nT]", 'B', {50, 120, 30}));
    EXPECT_TRUE(HasUnit(sets, 'U'));
    // With a factor of 0.01, 2000 mV becomes 20 and −150 becomes −1.5. The expected levels 0.1, 10
    // and 1000 are not 10, 100 and 1000 times 0.01, so the conversion sets its own levels for code
    // 'P'. The B set is left as it was.
    ConvertAnalyserVoltages(sets, 0.01);
    EXPECT_EQ(sets[0]->Name, "HF uW/m^2");
    EXPECT_EQ(sets[0]->UnitCode, 'P');
    EXPECT_DOUBLE_EQ(sets[0]->RawValue(0), 20);
    EXPECT_DOUBLE_EQ(sets[0]->RawValue(1), -1.5);
    EXPECT_DOUBLE_EQ(sets[0]->Level1(), 0.1);
    EXPECT_DOUBLE_EQ(sets[0]->Level2(), 10);
    EXPECT_DOUBLE_EQ(sets[0]->Level3(), 1000);
    EXPECT_EQ(sets[1]->Name, "Bett [nT]");
    EXPECT_DOUBLE_EQ(sets[1]->RawValue(0), 50);
    EXPECT_FALSE(HasUnit(sets, 'U'));
}
