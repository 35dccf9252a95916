// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "multipoint/TMPPicture.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace vurodor
{

// One quantity of a multi-point measurement: its name, unit, guidance levels and up to ten point
// values, how they are shown (absolute or relative) and the cached picture of them.
class TMPDataSet
{
public:
    static constexpr int kMaxPoints = 10;

    // How values are shown: the reading minus a reference taken over the points in use.
    enum Modes
    {
        Absolute = 0,
        RelativeToMean = 1,
        RelativeToMax = 2,
        RelativeToMin = 3
    };

    std::string Name;
    char UnitCode = '_';
    int PointCount = 0; // points in use; 4, 6 and 9 have pictures of their own

    // Values[i] = v for i in 0..9; std::out_of_range otherwise. Drops the picture.
    void SetValue(int i, double v);
    // The reading itself, without the mode's reference.
    double RawValue(int i) const;

    // Sets Level1, Level2 or Level3 for k = 1, 2, 3; any other k does nothing. Keeps the picture.
    void SetLevel(int k, double v);
    // Sets the three levels to the guidance levels of the unit with code unit. Keeps the picture.
    void SetGuidanceLevels(char unit);
    double Level1() const { return Levels[0]; }
    double Level2() const { return Levels[1]; }
    double Level3() const { return Levels[2]; }

    // Drops the picture.
    void SetMode(int m);
    int Mode() const { return ShowMode; }

    // The value of point i as shown in the current mode; i in 0..9, std::out_of_range otherwise.
    double Value(int i) const;

    // Multiplies the values in use and the three levels by f; drops the picture.
    void ScaleValues(double f);

    // The text of a shown value: whole numbers above 1000, otherwise at most three decimals with
    // trailing zeros left out. decimalSeparator is the user's.
    static std::string FormatValue(double x, char decimalSeparator = '.');

    TMPPicture* Picture() const { return CachedPicture.get(); }
    void SetPicture(std::unique_ptr<TMPPicture> picture) { CachedPicture = std::move(picture); }
    void DropPicture() { CachedPicture.reset(); }

private:
    // The reference the mode subtracts, over the points in use.
    double Reference() const;

    std::array<double, kMaxPoints> Values{};
    std::array<double, 3> Levels{0, 1, 2};
    int ShowMode = Absolute;
    std::unique_ptr<TMPPicture> CachedPicture;
};

// The data sets of one multi-point window, in tile order.
using MPDataSets = std::vector<std::unique_ptr<TMPDataSet>>;

} // namespace vurodor
