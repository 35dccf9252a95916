// SPDX-License-Identifier: GPL-3.0-or-later
// The files for other programs: the measurement report of a recording of a million samples in
// four channels with a thousand comments (statistics, graph, panels, several pages of comments),
// and the graph alone as SVG, PDF and PNG of a large window's size.
#include "core/DateTime.h"
#include "core/Statistics.h"
#include "core/TAufzeichnung.h"
#include "render/export/PictureExport.h"
#include "render/report/MeasurementReport.h"

#include <QDir>
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>

using namespace vurodor;

namespace
{

// One sample a second, so the recording spans 1,000,000 seconds, about eleven and a half days.
constexpr int kSamples = 1'000'000;
// With kSamples / kComments = 1000, comment i sits at sample 1000 * i, so the last one is at
// sample 999,000.
constexpr int kComments = 1000;

// Four channels of noise over slow steps, one sample a second, a comment every 1000 samples.
TAufzeichnung& Recording()
{
    // The recording is built once, on the first call, and shared by every benchmark. Input() keeps
    // a pointer to it, so it must outlive them all.
    static TAufzeichnung rec = []
    {
        TAufzeichnung r;
        const double start = EncodeDateTime(2021, 3, 12, 22, 0, 0);
        r.Times.resize(kSamples);
        for (int i = 0; i < kSamples; ++i)
            r.Times[size_t(i)] = start + i / kSecondsPerDay;
        // A fixed seed gives the same samples on every run, so the figures of two runs compare.
        std::mt19937 random(7);
        std::normal_distribution<float> noise(0, 1);
        const char* const names[] = {"B-Feld", "E-Feld", "Koerper", "HF"};
        const char units[] = {'B', 'E', 'U', 'P'};
        const uint32_t colors[] = {0x000000FF, 0x00FF0000, 0x0000FF00, 0x000080FF};
        const float levels[] = {120, 25, 330, 15};
        for (int c = 0; c < 4; ++c)
        {
            auto k = std::make_unique<TKanal>(names[c], units[c]);
            k->SetCount(kSamples);
            k->Color = colors[c];
            for (int i = 0; i < kSamples; ++i)
            {
                // Blocks of 50,000 samples alternate between 0.3 and the full level. For the
                // B-Feld level of 120, samples 0 to 49,999 hover around 36 and samples 50,000 to
                // 99,999 around 120, with noise of standard deviation 6.
                const float step = (i / 50000) % 2 ? 1.0f : 0.3f;
                k->Samples[size_t(i)] = levels[c] * step + levels[c] * 0.05f * noise(random);
            }
            r.Channels.push_back(std::move(k));
        }
        for (int i = 0; i < kComments; ++i)
            r.Comments.push_back({"C\"Comment " + std::to_string(i) + "\"", -1, -1, -1, -1,
                                  i * (kSamples / kComments)});
        r.Title = "\"Bench, a million samples\"";
        r.FileName = "/bench/million.txt";
        // The view covers every sample, so the report and the graphs draw the whole million.
        r.ViewFrom = 0;
        r.ViewTo = kSamples - 1;
        return r;
    }();
    return rec;
}

GraphInput Input()
{
    GraphInput in;
    in.Recording = &Recording();
    in.SelectedChannel = 0;
    in.Locale = QLocale::c();
    for (int i = 0; i < 4; ++i)
        in.ChannelVisible[size_t(i)] = true;
    return in;
}

QString OutPath(const char* name) { return QDir::temp().filePath(QLatin1String(name)); }

void BM_MeasurementReport(benchmark::State& state)
{
    ReportOptions options;
    options.Graph = Input();
    options.Font = QGuiApplication::font();
    // The first iteration flips this to 1183, the second back to 1182, and so on.
    options.StatsColumns = 1182;
    int pages = 0;
    for (auto _ : state)
    {
        // A new column count each time, so that the statistics are computed as for a new view.
        options.StatsColumns = options.StatsColumns == 1182 ? 1183 : 1182;
        if (!WriteMeasurementReport(OutPath("bench_report.pdf"), options, nullptr, &pages))
            state.SkipWithError("report not written");
    }
    // The page count is that of the last written report; it stays 0 if no iteration ran.
    state.counters["pages"] = pages;
    state.SetItemsProcessed(state.iterations() * int64_t(kSamples) * 4);
}

void ExportGraphAs(benchmark::State& state, const char* name)
{
    const GraphInput in = Input();
    // The statistics are computed once, outside the timed loop, for 1400 columns, the exported
    // picture's width, so the loop times the export.
    makestats(Recording(), in.ChannelVisible, false, 1400);
    for (auto _ : state)
        if (!ExportGraph(OutPath(name), QSize(1400, 700), in, QGuiApplication::font()))
            state.SkipWithError("graph not written");
    state.SetItemsProcessed(state.iterations() * int64_t(kSamples) * 4);
}

// The three benchmarks differ only in the output file's name.
void BM_ExportGraphSvg(benchmark::State& state) { ExportGraphAs(state, "bench_graph.svg"); }
void BM_ExportGraphPdf(benchmark::State& state) { ExportGraphAs(state, "bench_graph.pdf"); }
void BM_ExportGraphPng(benchmark::State& state) { ExportGraphAs(state, "bench_graph.png"); }

} // namespace

BENCHMARK(BM_MeasurementReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportGraphSvg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportGraphPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportGraphPng)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // This is set before the QGuiApplication exists, so the benchmarks run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The benchmark flags are read after Qt has taken its own from argc and argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
