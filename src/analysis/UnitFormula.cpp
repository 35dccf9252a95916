// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/UnitFormula.h"

#include "analysis/DerivedChannel.h"
#include "analysis/RefusalTexts.h"
#include "core/VError.h"
#include "text/Texte.h"

#include <cfloat>
#include <cmath>

namespace vurodor
{

namespace
{

// Two example inputs closer than this make the fit meaningless.
constexpr double kSingular = 1e-05;

} // namespace

double UnitFormula::operator()(double x) const
{
    return QuadCoeff * x * x + LinearCoeff * x + OffsetCoeff + RootCoeff * std::sqrt(std::fabs(x));
}

UnitFormula PowerToFieldFormula()
{
    UnitFormula f;
    f.LinearCoeff = 0;
    f.RootCoeff = kPowerToFieldRoot;
    return f;
}

bool FitParabola(const std::array<FormulaExample, 3>& examples, UnitFormula& formula)
{
    const double x0 = examples[0].X, y0 = examples[0].Y;
    const double x1 = examples[1].X, y1 = examples[1].Y;
    const double x2 = examples[2].X, y2 = examples[2].Y;
    const double D = (x2 * x2 - x1 * x1) * x0 - x2 * x2 * x1 + x1 * x1 * x2 + (x1 - x2) * x0 * x0;
    if (!(std::fabs(D) > kSingular))
        return false;
    formula.QuadCoeff = ((y2 - y1) * x0 - y2 * x1 + y1 * x2 + (x1 - x2) * y0) / D;
    formula.LinearCoeff =
        (-x0 * x0 * (y2 - y1) + x1 * x1 * y2 - x2 * x2 * y1 - (x1 * x1 - x2 * x2) * y0) / D;
    formula.OffsetCoeff = ((x2 * x2 * y1 - x1 * x1 * y2) * x0 + (y2 * x1 - y1 * x2) * x0 * x0 +
                           (x1 * x1 * x2 - x2 * x2 * x1) * y0) /
                          D;
    return true;
}

// NaN and the infinities fail the comparison too.
bool FitsSample(double value) { return std::fabs(value) <= FLT_MAX; }

int FormulaChannel(TAufzeichnung& rec, int selected, const UnitFormula& formula,
                   const std::string& unit)
{
    if (selected < 0 || selected >= rec.ChannelCount())
        return -1;
    const TKanal& source = rec.Channel(selected);
    const bool wasModified = rec.Modified;
    // Checked in the one pass over the samples; a value that does not fit is stored as 0 until
    // the channel is taken back below (converting it would be undefined).
    bool misfit = false;
    const auto value = [&formula, &misfit](double x)
    {
        const double y = formula(x);
        if (FitsSample(y))
            return y;
        misfit = true;
        return 0.0;
    };
    AppendDerivedChannel(rec, source, source.DisplayName() + " in " + unit, value)
        .SetUnitText(unit);
    if (!misfit)
        return rec.ChannelCount() - 1;

    rec.Channels.pop_back();
    rec.Modified = wasModified;
    int32_t first = 0;
    while (FitsSample(formula(source.Samples[static_cast<size_t>(first)])))
        ++first;
    std::string text = Txt(kTextConversionOutOfRange);
    if (const size_t at = text.find("%0"); at != std::string::npos)
        text.replace(at, 2, std::to_string(first));
    throw VError(text);
}

} // namespace vurodor
