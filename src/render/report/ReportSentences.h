// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/compare/Comparison.h"
#include "core/TAufzeichnung.h"

#include <QLocale>
#include <QString>
#include <string>

namespace vurodor
{

// The sentences with which the reports say in plain words what the figures show. Their numbers
// are the figures of the tables rounded to one decimal fewer than the tables give (mG keeps two):
// a sentence is read, a table looked up.

// A value with the sentence's decimals and its unit: "99,5 nT".
QString SentenceValue(double value, const std::string& unitText, char decimalSeparator);

// A share of the time: "79,5 %", and "0 %" or "100 %" where nothing is left to round.
QString SentenceShare(double perCent, char decimalSeparator);

// What a channel with guidance levels did over from..to: "79,5 % der Zeit ab 100 nT, im Mittel
// 99,5 nT, höchstens 133,9 nT um 03:12": the share of the time at or above the highest level
// reached for more than 1 % of it (or below the first level), the mean, the maximum and when it
// was first reached (with the date when the range is longer than a day). Empty for a unit without
// levels or a range without current statistics.
QString MeasurementSentence(const TAufzeichnung& rec, int channel, int32_t from, int32_t to,
                            const QLocale& dateLocale, char decimalSeparator);

// What changed from A to B in a pair: "B-Feld: Mittelwert von 99,5 nT auf 17,1 nT gesunken
// (−83 %); Zeit ab 100 nT von 79,5 % auf 0 %." The time is that at or above the highest level
// either reached for more than 1 % of it (at least the first level); it is left out where the
// shares cannot be compared, and the sentence is empty where the means cannot.
QString ComparisonSentence(const TAufzeichnung& a, const TAufzeichnung& b, const PairFigures& p,
                           char decimalSeparator);

// How B was moved to lie over A, in days, hours and minutes: "B um 7 Tage früher gelegt".
QString ShiftText(double secondsOfB, char decimalSeparator);

} // namespace vurodor
