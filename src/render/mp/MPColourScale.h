// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRgb>

namespace vurodor
{

// Colours of the multi-point pictures, from far below the first guidance level to far above the
// third.
namespace mpcolour
{
constexpr QRgb C0 = 0xFF007F00;
constexpr QRgb C1 = 0xFF00FF00;
constexpr QRgb C2 = 0xFFAAFF00;
constexpr QRgb C3 = 0xFFFFFF00;
constexpr QRgb C4 = 0xFFFFD500;
constexpr QRgb C5 = 0xFFFF0000;
constexpr QRgb C6 = 0xFFFF007F;
constexpr QRgb C7 = 0xFF7F00FF;
constexpr QRgb Olive = 0xFF907000;
constexpr QRgb White = 0xFFFFFFFF;
// A quantity without guidance levels cannot be judged; its values get a neutral grey.
constexpr QRgb NoLevels = 0xFFC0C0C0;
} // namespace mpcolour

// Where x lies between lo and hi on a logarithmic scale: 0 at or below lo, 1 at or above hi; 0
// when lo is below 0.001 or hi / lo is tiny in magnitude.
double LogFraction(double lo, double hi, double x);

// a mixed with b by f (clamped to 0..1), each channel rounded to the nearest integer.
QRgb Blend(QRgb a, QRgb b, double f);

// a at or below lo, b at or above hi, blended on the logarithmic scale between them.
QRgb BlendRange(QRgb a, QRgb b, double lo, double hi, double x);

// The colour of a value's magnitude against three guidance levels: dark green below half the
// first level, through light green, yellow, orange and red, to violet from L3 * L3 / L2 upward.
class MPColourScale
{
public:
    MPColourScale(double level1, double level2, double level3);

    QRgb ScaleColour(double x) const;

private:
    bool HasLevels;
    double L1, L2, L3;
    double R, S1, S2, S3, S4;
};

} // namespace vurodor
