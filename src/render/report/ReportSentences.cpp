// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/report/ReportSentences.h"

#include "analysis/BandVerdict.h"
#include "analysis/GuidanceBands.h"
#include "core/Formats.h"
#include "render/report/BandBar.h"
#include "render/report/ReportDates.h"
#include "render/report/ReportTexts.h"
#include "text/ClientReportTexts.h"
#include "text/Texte.h"

#include <cmath>

namespace vurodor
{

namespace
{

QString T(int id) { return QString::fromStdString(Txt(id)); }

// The placeholders "%0", "%1", … are replaced one after another in the order of values.
QString Fill(QString text, const QStringList& values)
{
    for (int i = 0; i < values.size(); ++i)
        text.replace(QStringLiteral("%%1").arg(i), values[i]);
    return text;
}

// Only "mG" gets two decimals in sentences; every other unit, and an empty one, gets one.
int SentenceDecimals(const std::string& unitText) { return unitText == "mG" ? 2 : 1; }

// A share's number: one decimal, none where nothing is left to round.
QString ShareNumber(double perCent, char sep)
{
    // Exactly 0 and 100 come out as "0" and "100"; any other share gets one decimal, so 79.46
    // gives "79,5" with ',' as sep.
    if (perCent == 0 || perCent == 100)
        return QString::number(int(perCent));
    return QString::fromStdString(FormatFixed(perCent, 1, sep));
}

// The level and the share of the time at or above it, or below the first level when none was
// reached: the first half of a measurement sentence.
QString BandPart(char unitCode, const std::array<double, kGuidanceBandCount>& shares, char sep)
{
    // A band of 0 picks the share below the first level, shares[0]. Otherwise band k reports the
    // share at or above level k - 1.
    const int band = HighestBandReached(shares);
    if (band == 0)
        return Fill(T(kTextTimeBelow),
                    {ShareNumber(shares[0], sep), LevelText(unitCode, 0, sep)});
    return Fill(T(kTextTimeAtOrAbove), {ShareNumber(ShareAtOrAbove(shares, band), sep),
                                        LevelText(unitCode, band - 1, sep)});
}

} // namespace

QString SentenceValue(double value, const std::string& unitText, char sep)
{
    QString s = QString::fromStdString(FormatFixed(value, SentenceDecimals(unitText), sep));
    // An empty unit leaves the number alone, with no trailing space.
    if (!unitText.empty())
        s += ' ' + QString::fromStdString(unitText);
    return s;
}

QString SentenceShare(double perCent, char sep) { return ShareNumber(perCent, sep) + QStringLiteral(" %"); }

QString MeasurementSentence(const TAufzeichnung& rec, int channel, int32_t from, int32_t to,
                            const QLocale& dateLocale, char sep)
{
    const TKanal& k = rec.Channel(channel);
    const auto shares = GuidanceBandShares(k, from, to);
    // Empty unless there are band shares, the range is not empty, and the channel's statistics
    // were worked out over exactly from..to, since MeanValue and MaxValue belong to that range.
    if (!shares || !(from < to) || k.Params.FromIndex != from || k.Params.ToIndex != to)
        return {};
    // Where the maximum was first reached.
    int32_t at = from;
    // Takes the first sample equal to MaxValue; if none compares equal, at stays at from.
    for (int32_t i = from; i <= to; ++i)
        if (double(k.Samples[size_t(i)]) == k.MaxValue)
        {
            at = i;
            break;
        }
    const double when = rec.Times[size_t(at)];
    // The date is shown only when the range's times differ by more than 1; the date-time text
    // loses its last three characters.
    const bool longer = rec.Times[size_t(to)] - rec.Times[size_t(from)] > 1;
    const QString time = longer ? ReportDateTimeText(when, dateLocale).left(
                                      ReportDateTimeText(when, dateLocale).size() - 3)
                                : ReportClockText(when);
    return BandPart(k.UnitCode, *shares, sep) +
           Fill(T(kTextMeanAndMaximum), {SentenceValue(k.MeanValue, k.UnitText, sep),
                                         SentenceValue(k.MaxValue, k.UnitText, sep), time});
}

QString ComparisonSentence(const TAufzeichnung& a, const TAufzeichnung& b, const PairFigures& p,
                           char sep)
{
    const TKanal& ka = a.Channel(p.Pair.A);
    if (!FigureComparable(a, b, p.Pair, Figure::Mean) || !p.A.Mean || !p.B.Mean)
        return {};
    const QString name = QString::fromStdString(ka.DisplayName());
    const int decimals = SentenceDecimals(ka.UnitText);
    const double before = *p.A.Mean;
    const double after = *p.B.Mean;
    QString s;
    // Means count as unchanged when they print alike at the sentence's decimals: 99.54 and 99.46
    // both give "99,5".
    if (FormatFixed(before, decimals, sep) == FormatFixed(after, decimals, sep))
        s = Fill(T(kTextMeanUnchanged), {name, SentenceValue(before, ka.UnitText, sep)});
    else
    {
        const FigureChange change = ChangeOf(p.A.Mean, p.B.Mean);
        QString perCent;
        if (change.PerCent)
        {
            // The change is rounded to whole per cent and signed with U+2212 or '+'; a change that
            // rounds to 0 gets no sign, and −83.4 gives "−83 %".
            const double rounded = std::nearbyint(*change.PerCent);
            perCent = (rounded < 0 ? QStringLiteral("\u2212") : rounded > 0 ? QStringLiteral("+")
                                                                             : QString()) +
                      QString::number(std::fabs(rounded), 'f', 0) + QStringLiteral(" %");
        }
        s = Fill(T(after < before ? kTextMeanFell : kTextMeanRose),
                 {name, SentenceValue(before, ka.UnitText, sep),
                  SentenceValue(after, ka.UnitText, sep), perCent});
        // Without a per cent figure, the template's then empty " ()" is taken out.
        if (perCent.isEmpty())
            s.remove(QStringLiteral(" ()"));
    }
    if (FigureComparable(a, b, p.Pair, Figure::BelowLevel0) && p.A.Bands && p.B.Bands)
    {
        // Uses the higher of the two highest bands, and never less than 1, so the time is that at
        // or above at least level 0.
        const int band = std::max({HighestBandReached(*p.A.Bands), HighestBandReached(*p.B.Bands),
                                   1});
        s += Fill(T(kTextTimeAtOrAboveFromTo),
                  {LevelText(ka.UnitCode, band - 1, sep),
                   SentenceShare(ShareAtOrAbove(*p.A.Bands, band), sep),
                   SentenceShare(ShareAtOrAbove(*p.B.Bands, band), sep)});
    }
    return s + '.';
}

QString ShiftText(double secondsOfB, char sep)
{
    // The shift is rounded to milliseconds, so any |secondsOfB| below 0.0005 s reads as not
    // shifted.
    if (std::nearbyint(secondsOfB * 1000) == 0)
        return T(kTextNotShifted);
    return Fill(T(secondsOfB < 0 ? kTextShiftEarlier : kTextShiftLater),
                {SpanInWords(secondsOfB, sep)});
}

} // namespace vurodor
