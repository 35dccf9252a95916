// SPDX-License-Identifier: GPL-3.0-or-later
// The GPS side of the KML export: reading GPX tracks of 5 and 50 MB (time and the memory the
// reading adds at its peak), building the KML of a million-sample recording, and painting the
// preview of a long track.
#include "core/DateTime.h"
#include "gps/KmlExport.h"
#include "gps/TPosDaten.h"
#include "render/TrackPreview.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace
{

using namespace vurodor;
namespace fs = std::filesystem;

const double kStart = EncodeDateTime(2021, 5, 8, 0, 0, 0);

// A track file of about megabytes MB, a point a second, as a receiver writes one.
const fs::path& TrackFile(int megabytes)
{
    static std::map<int, fs::path> files;
    auto it = files.find(megabytes);
    if (it != files.end())
        return it->second;
    const fs::path dir = fs::temp_directory_path() / "vurodor_bench_gps";
    fs::create_directories(dir);
    const fs::path path = dir / ("track" + std::to_string(megabytes) + ".gpx");
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"bench\">"
           "<trk><trkseg>\n";
    const size_t target = size_t(megabytes) * 1000 * 1000;
    size_t written = 0;
    char line[200];
    for (int s = 0; written < target; ++s)
    {
        const int n = std::snprintf(
            line, sizeof line,
            "<trkpt lat=\"%.7f\" lon=\"%.7f\"><ele>%.1f</ele><time>2021-05-%02dT%02d:%02d:%02dZ"
            "</time></trkpt>\n",
            47.99 + 0.00001 * std::sin(s / 500.0) + s * 1e-7, 7.84 + s * 2e-7,
            250 + 5 * std::sin(s / 300.0), 8 + s / 86400, s / 3600 % 24, s / 60 % 60, s % 60);
        out.write(line, n);
        written += size_t(n);
    }
    out << "</trkseg></trk></gpx>\n";
    return files.emplace(megabytes, path).first->second;
}

// A line "Key:   N kB" of /proc/self/status, in bytes; 0 where there is none.
double StatusBytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(key);
    while (std::getline(status, line))
        if (line.compare(0, n, key) == 0)
            return std::atof(line.c_str() + n) * 1024;
    return 0;
}

// The peak of the resident memory while f runs, above what was resident before: the kernel's
// high-water mark, reset first (Linux 4.0 and later).
template <typename F> double PeakGrowth(F&& f)
{
    std::ofstream("/proc/self/clear_refs") << "5";
    const double before = StatusBytes("VmRSS:");
    f();
    return StatusBytes("VmHWM:") - before;
}

void BM_LoadGPX(benchmark::State& state)
{
    const fs::path& path = TrackFile(int(state.range(0)));
    const auto bytes = double(fs::file_size(path));
    size_t points = 0;
    for (auto _ : state)
    {
        TPosDaten pos("bench");
        pos.LoadGPX(path.string());
        points = pos.Track.size();
        benchmark::DoNotOptimize(pos.Track.data());
    }
    // Once more with the memory watched: the peak the reading adds, per byte of file.
    const double peak = PeakGrowth(
        [&]
        {
            TPosDaten pos("bench");
            pos.LoadGPX(path.string());
        });
    state.counters["points"] = double(points);
    state.counters["MB/s"] =
        benchmark::Counter(bytes * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
    state.counters["peak/file"] = peak / bytes;
}
BENCHMARK(BM_LoadGPX)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);

// A million samples a second apart, one channel; every sample becomes a point (0.1 s step).
void BM_BuildKmlMillion(benchmark::State& state)
{
    constexpr int kSamples = 1000000;
    TAufzeichnung rec;
    rec.Channels.push_back(std::make_unique<TKanal>("B-Feld", 'B'));
    rec.Channel(0).SetCount(kSamples);
    rec.Channel(0).Color = 0x0000FF;
    rec.Times.resize(kSamples);
    for (int i = 0; i < kSamples; ++i)
    {
        rec.Times[size_t(i)] = kStart + i / kSecondsPerDay;
        rec.Channel(0).Samples[size_t(i)] = float(20 + 100 * std::sin(i / 500.0) + (i % 7));
    }
    TKmlSettings settings;
    settings.Step = 0.1 / kSecondsPerDay;
    size_t bytes = 0;
    for (auto _ : state)
    {
        TPosDaten pos("bench");
        pos.Track.reserve(kSamples / 2 + 2);
        for (int s = 0; s <= kSamples; s += 2)
            pos.AddTrackPoint(47.99 + s * 1e-7, 7.84 + s * 2e-7, kStart + s / kSecondsPerDay);
        BuildKml(pos, rec, {}, settings);
        bytes = pos.KmlText().size();
    }
    state.counters["KML MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_BuildKmlMillion)->Unit(benchmark::kMillisecond);

// The preview of a track of half a million points, as each change of the time difference paints
// it.
void BM_PaintTrackPreview(benchmark::State& state)
{
    TPosDaten pos("bench");
    for (int s = 0; s < 500000; ++s)
        pos.AddTrackPoint(47.99 + 0.001 * std::sin(s / 5000.0) + s * 1e-7, 7.84 + s * 2e-7,
                          kStart + s / kSecondsPerDay);
    QImage image(480, 320, QImage::Format_RGB32);
    for (auto _ : state)
    {
        image.fill(Qt::white);
        QPainter p(&image);
        PaintTrackPreview(p, image.size(), pos, {kStart + 0.5, kStart + 3, 0});
    }
}
BENCHMARK(BM_PaintTrackPreview)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
