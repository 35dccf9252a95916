// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/compare/FigureTexts.h"

#include "core/Formats.h"
#include "core/Units.h"
#include "render/StatsPanel.h"
#include "render/compare/CompareTexts.h"
#include "render/report/BandBar.h"
#include "text/ClientReportTexts.h"
#include "text/Texte.h"

#include <QFileInfo>
#include <QStringList>
#include <cmath>

namespace vurodor
{

namespace
{

// Looks up row id of the text table and hands it to Qt as a QString.
QString T(int id) { return QString::fromStdString(Txt(id)); }

// The number without its sign; the sign is put in front by the caller.
std::string Magnitude(Figure f, double v, const std::string& unitText, char sep)
{
    // Edges per hour and band shares get one fixed decimal and their own unit; every other figure
    // goes through FormatStatValue with the channel's unit text. The value is expected without its
    // sign.
    if (f == Figure::EdgesPerHour)
        return FormatFixed(v, 1, sep) + " /h";
    if (IsBandShare(f))
        return FormatFixed(v, 1, sep) + " %";
    return FormatStatValue(v, unitText, sep);
}

} // namespace

// Written in every cell whose figure or change is absent.
QString NoFigureText() { return QStringLiteral("—"); }

std::vector<FigureRow> FigureRows(const TAufzeichnung& a, const TAufzeichnung& b,
                                  const PairFigures& p, const QLocale& locale)
{
    // Each side keeps its own unit text, so the A and B columns are formatted with their own
    // channels' units.
    const std::string& unitA = a.Channel(p.Pair.A).UnitText;
    const std::string& unitB = b.Channel(p.Pair.B).UnitText;
    const char codeA = a.Channel(p.Pair.A).UnitCode;
    const char codeB = b.Channel(p.Pair.B).UnitCode;
    // Band rows appear when either side's unit has a positive first guidance level, and their
    // names take that unit, A's when both qualify. For example, A without levels and B with levels
    // shows the bands named by B's unit code.
    const bool bands = GuidanceLevel(codeA, 0) > 0 || GuidanceLevel(codeB, 0) > 0;
    const char bandUnit = GuidanceLevel(codeA, 0) > 0 ? codeA : codeB;
    const char sep = DecimalSeparatorOf(locale);
    std::vector<FigureRow> rows;
    for (const Figure f : AllFigures())
    {
        if (IsBandShare(f) && !bands)
            continue;
        // One PairChange call gives both the absolute change and the per cent change for the row;
        // the change column is written with A's unit text.
        const FigureChange change = PairChange(a, b, p, f);
        // A share changes in percentage points; a per cent of a per cent would mean nothing.
        rows.push_back({f, FigureName(f, bandUnit, sep),
                        FigureText(f, FigureValue(p.A, f), unitA, locale),
                        FigureText(f, FigureValue(p.B, f), unitB, locale),
                        ChangeText(f, change.Absolute, unitA, locale),
                        IsBandShare(f) ? QString() : PerCentText(change.PerCent, locale)});
    }
    return rows;
}

QString RecordingLabel(const TAufzeichnung& rec)
{
    QStringList lines;
    // Lines that are empty or only spaces are dropped and the rest joined with " – "; lines
    // "Kitchen", "  ", "Night" give "Kitchen – Night".
    for (const std::string& line : rec.TitleLines())
        if (line.find_first_not_of(' ') != std::string::npos)
            lines << QString::fromStdString(line);
    if (!lines.isEmpty())
        return lines.join(QStringLiteral(" – "));
    // Without any usable title line, the file name without its folder names the recording.
    return QFileInfo(QString::fromStdString(rec.FileName)).fileName();
}

QString PairLabel(const TAufzeichnung& a, const TAufzeichnung& b, const ChannelPair& pair)
{
    const TKanal& ka = a.Channel(pair.A);
    const TKanal& kb = b.Channel(pair.B);
    auto named = [](const TKanal& k)
    {
        QString s = QString::fromStdString(k.DisplayName());
        if (!k.UnitText.empty())
            s += QStringLiteral(" [") + QString::fromStdString(k.UnitText) + ']';
        return s;
    };
    const QString na = named(ka);
    const QString nb = named(kb);
    // Equal labels are shown once; "Bx [nT]" and "Bx [µT]" give "Bx [nT] / Bx [µT]".
    return na == nb ? na : na + QStringLiteral(" / ") + nb;
}

QString FigureName(Figure f, char unitCode, char sep)
{
    // Figures that are not shares map by their enum position onto the text rows from kTextMinimum
    // on, so index 0 takes row kTextMinimum and the order of Figure has to follow those rows.
    const int index = static_cast<int>(f);
    if (!IsBandShare(f))
        return T(kTextMinimum + index);
    // band counts from 0 at Figure::BelowLevel0; with guidance levels the band's value range
    // replaces "%0" in the share text, otherwise the fixed band names from kTextShareBelowLevel0
    // on are used.
    const int band = index - static_cast<int>(Figure::BelowLevel0);
    if (GuidanceLevel(unitCode, 0) > 0)
        return T(kTextShareOfTime).replace(QLatin1String("%0"), BandRangeText(unitCode, band, sep));
    return T(kTextShareBelowLevel0 + band);
}

QString FigureUnit(Figure f, const std::string& unitText)
{
    if (f == Figure::EdgesPerHour)
        return QStringLiteral("/h");
    if (IsBandShare(f))
        return QStringLiteral("%");
    return QString::fromStdString(unitText);
}

QString FigureNumber(Figure f, std::optional<double> value, const std::string& unitText,
                     const QLocale& locale, bool signedChange)
{
    if (!value)
        return QString();
    const char sep = DecimalSeparatorOf(locale);
    // The same decimals as the text columns: one for edges per hour and shares, three for mG, two
    // for every other unit.
    const int decimals =
        f == Figure::EdgesPerHour || IsBandShare(f) ? 1 : (unitText == "mG" ? 3 : 2);
    const std::string digits = FormatFixed(std::fabs(*value), decimals, sep);
    // A value that rounds to zero is written without a sign, so -0.004 with two decimals and '.'
    // gives "0.00", not "-0.00".
    if (digits == FormatFixed(0, decimals, sep))
        return QString::fromStdString(digits);
    // A negative value always gets "-"; "+" is added only when signedChange is set.
    const QString sign = *value < 0 ? QStringLiteral("-")
                         : signedChange ? QStringLiteral("+")
                                        : QString();
    return sign + QString::fromStdString(digits);
}

QString FigureText(Figure f, std::optional<double> value, const std::string& unitText,
                   const QLocale& locale)
{
    if (!value)
        return NoFigureText();
    return QString::fromStdString(Magnitude(f, *value, unitText, DecimalSeparatorOf(locale)));
}

QString ChangeText(Figure f, std::optional<double> change, const std::string& unitText,
                   const QLocale& locale)
{
    if (!change)
        return NoFigureText();
    const char sep = DecimalSeparatorOf(locale);
    const double v = *change;
    QString text;
    // Shares change in percentage points with one decimal and the table's word for them; other
    // figures format the absolute value through Magnitude so the sign can be put in front once.
    if (IsBandShare(f))
        text = QString::fromStdString(FormatFixed(std::fabs(v), 1, sep)) + ' ' +
               T(kTextPercentagePoints);
    else
        text = QString::fromStdString(Magnitude(f, std::fabs(v), unitText, sep));
    // The sign of what is shown: a change that rounds to zero has none.
    const QString zero = QString::fromStdString(Magnitude(f, 0, unitText, sep));
    // Shares compare only their digits with zero's, the others the whole shown text; an
    // edges-per-hour change of -0.04 shows "0.0 /h", equal to zero's text, so it gets no sign.
    const bool shownAsZero =
        IsBandShare(f) ? FormatFixed(std::fabs(v), 1, sep) == FormatFixed(0, 1, sep) : text == zero;
    if (shownAsZero)
        return text;
    return (v > 0 ? QStringLiteral("+") : QStringLiteral("-")) + text;
}

QString PerCentText(std::optional<double> perCent, const QLocale& locale)
{
    if (!perCent)
        return NoFigureText();
    const char sep = DecimalSeparatorOf(locale);
    // One decimal on the absolute value: 12.345 gives "+12.3 %", -0.04 gives "0.0 %" without a
    // sign.
    const std::string digits = FormatFixed(std::fabs(*perCent), 1, sep);
    const QString text = QString::fromStdString(digits) + QStringLiteral(" %");
    if (digits == FormatFixed(0, 1, sep))
        return text;
    return (*perCent > 0 ? QStringLiteral("+") : QStringLiteral("-")) + text;
}

} // namespace vurodor
