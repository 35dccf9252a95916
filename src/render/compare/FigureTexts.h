// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/compare/ChannelPairing.h"
#include "analysis/compare/Comparison.h"
#include "analysis/compare/RangeFigures.h"
#include "core/TAufzeichnung.h"

#include <QLocale>
#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace vurodor
{

// The texts of the comparison's table, as the statistics panel writes its numbers: values and
// spread with two decimals and the unit (three for mG), edges per hour with one decimal and
// "/h", shares of the bands with one decimal and "%". An absent figure is "—".

// The name of a figure: the panel's row names, and the shares of the bands by the values they span
// for a unit with guidance levels ("Share of time 20 – 100 nT"), by their levels otherwise.
QString FigureName(Figure f, char unitCode = ' ', char decimalSeparator = '.');

// The unit a figure's number is counted in: the channel's unit text, "/h" or "%".
QString FigureUnit(Figure f, const std::string& unitText);

// A figure as a plain number for a spreadsheet, with the decimals the table shows, the locale's
// decimal separator and no unit; empty where there is none. signedChange writes "+" before a
// rise as the change column does.
QString FigureNumber(Figure f, std::optional<double> value, const std::string& unitText,
                     const QLocale& locale, bool signedChange = false);

// A figure of a channel with that unit.
QString FigureText(Figure f, std::optional<double> value, const std::string& unitText,
                   const QLocale& locale);

// The difference B − A in the figure's own terms, with its sign ("+" for a rise); the shares in
// percentage points.
QString ChangeText(Figure f, std::optional<double> change, const std::string& unitText,
                   const QLocale& locale);

// The change in per cent with its sign and one decimal.
QString PerCentText(std::optional<double> perCent, const QLocale& locale);

// The text for "no figure".
QString NoFigureText();

// One row of a pair's table of figures, as text.
struct FigureRow
{
    Figure Which = Figure::Min;
    QString Name;
    QString A;
    QString B;
    QString Change;
    QString PerCent;
};

// The rows of a pair's table: every figure, the shares of the bands only where a side's unit has
// guidance levels, named by their values and changed in percentage points only (no per cent).
std::vector<FigureRow> FigureRows(const TAufzeichnung& a, const TAufzeichnung& b,
                                  const PairFigures& p, const QLocale& locale);

// How a recording is named to the user: its heading's lines, or its file's name without the
// folder when it has no heading.
QString RecordingLabel(const TAufzeichnung& rec);

// The heading of a pair: the channel's name and unit, both sides' where they differ.
QString PairLabel(const TAufzeichnung& a, const TAufzeichnung& b, const ChannelPair& pair);

} // namespace vurodor
