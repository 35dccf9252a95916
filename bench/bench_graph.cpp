// Painting the time graph: a recording of a million samples in four channels into a bitmap of
// the size of a large viewer window, with the statistics already current as after a repaint's
// makestats.
#include "core/DateTime.h"
#include "core/Statistics.h"
#include "core/TAufzeichnung.h"
#include "render/graph/PaintGraph.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <random>

using namespace vurodor;

namespace
{

constexpr int kSamples = 1'000'000;
constexpr int kWidth = 1400;
constexpr int kHeight = 700;

// Four channels of noise over slow steps, one sample a second.
TAufzeichnung& Recording()
{
    static TAufzeichnung rec = []
    {
        TAufzeichnung r;
        const double start = EncodeDateTime(2021, 3, 12, 22, 0, 0);
        r.Times.resize(kSamples);
        for (int i = 0; i < kSamples; ++i)
            r.Times[size_t(i)] = start + i / kSecondsPerDay;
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
                const float step = (i / 50000) % 2 ? 1.0f : 0.3f;
                k->Samples[size_t(i)] = levels[c] * step + levels[c] * 0.05f * noise(random);
            }
            r.Channels.push_back(std::move(k));
        }
        return r;
    }();
    return rec;
}

void PaintView(benchmark::State& state, int from, int to, bool edges)
{
    TAufzeichnung& rec = Recording();
    rec.ViewFrom = from;
    rec.ViewTo = to;
    GraphInput in;
    in.Recording = &rec;
    in.SelectedChannel = 0;
    in.OnScreen = true;
    in.EdgeDisplay = edges;
    in.Locale = QLocale::c();
    for (int i = 0; i < 4; ++i)
        in.ChannelVisible[size_t(i)] = true;
    makestats(rec, in.ChannelVisible, edges, kWidth);

    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state)
    {
        image.fill(Qt::white);
        QPainter p(&image);
        benchmark::DoNotOptimize(PaintGraph(p, image.rect(), in));
    }
    state.SetItemsProcessed(state.iterations() * int64_t(to - from + 1) * 4);
}

void BM_PaintGraphMillion(benchmark::State& state) { PaintView(state, 0, kSamples - 1, false); }
void BM_PaintGraphMillionEdges(benchmark::State& state) { PaintView(state, 0, kSamples - 1, true); }
void BM_PaintGraphTenThousand(benchmark::State& state) { PaintView(state, 500000, 510000, false); }
void BM_PaintGraphDense(benchmark::State& state) { PaintView(state, 500000, 500060, false); }

} // namespace

BENCHMARK(BM_PaintGraphMillion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintGraphMillionEdges)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintGraphTenThousand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintGraphDense)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
