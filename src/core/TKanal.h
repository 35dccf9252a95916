// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/FlagColumn.h"
#include "core/SampleSummary.h"
#include "core/TStatsParams.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vurodor
{

// One measured quantity of a recording: its samples with a flag each, its unit and colour, the
// sub-channels of a vector sum, and the statistics cache over the viewed range.
class TKanal
{
public:
    TKanal(const std::string& name, char unitCode);

    std::string UnitText;
    char UnitCode = '_';
    bool StatsValid = false;
    uint32_t Color = 0; // 0x00BBGGRR
    std::vector<float> Samples;
    std::vector<TKanal*> SubChannels; // not owned
    // Set on a sum when one of its components is deleted: its samples can no longer be computed
    // and are kept as they are, also when it becomes a component of another sum.
    bool ComponentDeleted = false;
    FlagColumn SampleFlags; // 1 = error mark: left out of the curve
    std::string Name;
    std::vector<int32_t> Histogram;
    std::vector<uint8_t> EdgeColumns;
    double MinValue = 0;
    double MaxValue = 0;
    double MeanValue = 0;
    double StdDev = 0;
    double Percentile95 = 0;
    double BinWidth = 0;
    double EdgesPerHour = 0;
    double MeanPeak = 0;
    TStatsParams LastParams;
    TStatsParams Params;
    double SampleInterval = 0; // days
    // Magnitudes per block of samples for drawing wide views; built with the statistics.
    SampleSummary Summary;

    void SetUnitCode(char code);
    void SetUnitText(const std::string& text);
    const std::string& GetUnitText() const { return UnitText; }
    char GetUnitCode() const { return UnitCode; }
    void SetName(const std::string& name) { Name = name; }

    // The name shown and exported: "3D" is shown as the text for "Total".
    std::string DisplayName() const;

    int32_t Count() const { return static_cast<int32_t>(Samples.size()); }
    void SetCount(int32_t n);

    void AddSubChannel(TKanal* k);
    // The vector sum of the sub-channels, each computed first (a sub-channel may be a sum too);
    // nothing for a channel without sub-channels or one that lost a component.
    void ComputeFromSubChannels();

    // Recomputes the statistics cache when Params differ from LastParams.
    void EnsureStats();

    bool GetStatsValid() const { return StatsValid; }
    void SetStatsValid(bool valid) { StatsValid = valid; }

    // The payload of the channel's "#C" line: name, display name, edge criterion and threshold.
    std::string Description() const;
    // Takes the edge settings back from such a payload; throws VError for a criterion that is not
    // an integer.
    void ParseDescription(const std::string& s);
};

// The edge threshold as a description writes it: exponent form with ".", a leading blank for
// values of 0 and above.
std::string FormatThreshold(double value);

} // namespace vurodor
