// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a long recording for the load and statistics figures: LINES data lines a tenth of a
// second apart (a meter that logs ten values a second), four channels of noisy, switching signals
// over every magnitude class the writer formats, a text comment every 1000 lines and the "#C",
// "#R" and "#T" lines at the end, all through the program's own writer. A fixed seed makes the
// same file every time.
//
//     make_bench_log OUT LINES
#include "core/DateTime.h"
#include "core/LogWriter.h"
#include "core/TAufzeichnung.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <random>
#include <string>

using namespace vurodor;

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: make_bench_log OUT LINES\n");
        return 64;
    }
    const long lines = std::strtol(argv[2], nullptr, 10);
    if (lines < 2 || lines > 100'000'000)
    {
        std::fprintf(stderr, "make_bench_log: LINES must lie in 2..100000000\n");
        return 64;
    }
    const auto n = static_cast<int32_t>(lines);

    TAufzeichnung rec;
    const char codes[] = {'B', 'E', 'U', 'P'};
    const char* const names[] = {"B-Feld", "E-Feld", "Koerper", "HF"};
    // Typical level and the level while an appliance is on: values from 0.001 to a few thousand.
    const float low[] = {35, 1.5f, 120, 0.02f};
    const float high[] = {450, 14, 2600, 3.5f};
    for (int k = 0; k < 4; ++k)
    {
        rec.Channels.push_back(std::make_unique<TKanal>(names[k], codes[k]));
        rec.Channel(k).SetCount(n);
    }
    rec.Times.resize(static_cast<size_t>(n));
    const double start = EncodeDateTime(2021, 3, 12, 22, 0, 0);
    std::mt19937 random(20210312);
    std::normal_distribution<float> noise(0, 1);
    std::uniform_int_distribution<int> switching(0, 40000);
    bool on[4] = {};
    for (int32_t i = 0; i < n; ++i)
    {
        const auto s = static_cast<size_t>(i);
        rec.Times[s] = start + i * 0.1 / kSecondsPerDay;
        for (int k = 0; k < 4; ++k)
        {
            if (switching(random) == 0)
                on[k] = !on[k];
            const float level = on[k] ? high[k] : low[k];
            const float v = level * (1.0f + 0.15f * noise(random));
            rec.Channel(k).Samples[s] = v < 0 ? -v : v;
        }
        if (i % 1000 == 500)
        {
            TKommentar c;
            c.Text = "Messpunkt " + std::to_string(i / 1000);
            c.SampleIndex = i;
            rec.Comments.push_back(c);
        }
    }
    rec.Channel(0).Params.EdgeCriterion = AbsIncrement;
    rec.Channel(0).Params.EdgeThreshold = 60;
    rec.ViewFrom = 0;
    rec.ViewTo = n - 1;
    rec.Title = "Schlafzimmer,Nacht";
    try
    {
        WriteLogFile(rec, argv[1]);
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "make_bench_log: %s\n", e.what());
        return 1;
    }
    return 0;
}
