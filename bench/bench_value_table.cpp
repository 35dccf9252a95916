// SPDX-License-Identifier: GPL-3.0-or-later
// The value table over a long view: the viewer recomputes it after every drawing while its
// window exists, so it must cost little next to the drawing itself.
#include "analysis/ValueTable.h"
#include "core/DateTime.h"
#include "ui/common/LocaleDateTime.h"

#include <QLocale>
#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <string>

namespace
{

using namespace vurodor;

// A night of 1,000,000 samples a second apart in four channels, with a comment every
// 1000 samples.
const TAufzeichnung& Night()
{
    static const std::unique_ptr<TAufzeichnung> rec = []
    {
        auto r = std::make_unique<TAufzeichnung>();
        constexpr int n = 1000000;
        const double start = EncodeDateTime(2021, 3, 12, 22, 0, 0);
        r->Times.resize(n);
        for (int i = 0; i < n; ++i)
            r->Times[static_cast<size_t>(i)] = start + i / kSecondsPerDay;
        const char units[] = {'B', 'E', 'U', 'P'};
        for (int c = 0; c < 4; ++c)
        {
            std::string name = "Kanal ";
            name += static_cast<char>('A' + c);
            auto k = std::make_unique<TKanal>(name, units[c]);
            k->SetCount(n);
            for (int i = 0; i < n; ++i)
                k->Samples[static_cast<size_t>(i)] =
                    static_cast<float>(40 + 20 * std::sin(i / 5000.0 + c) + (i % 7));
            r->Channels.push_back(std::move(k));
        }
        for (int i = 500; i < n; i += 1000)
            r->Comments.push_back({"cABCD", -1, -1, -1, -1, i});
        r->ViewFrom = 0;
        r->ViewTo = n - 1;
        return r;
    }();
    return *rec;
}

void BM_ComputeTable(benchmark::State& state)
{
    const TAufzeichnung& rec = Night();
    std::array<bool, kMaxChannels> shown{};
    shown.fill(true);
    ValueTable::Settings s;
    s.Value = ValueTable::Average;
    s.Dauer = static_cast<double>(state.range(0)) / 10;
    const QLocale locale = QLocale::system();
    ValueTable table;
    for (auto _ : state)
    {
        // The window's date-time text, as each recomputation builds it.
        table.ComputeTable(rec, shown, s,
                           [&locale](double t) { return DateTimeText(t, locale).toStdString(); });
        benchmark::DoNotOptimize(table.Lines.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(table.Rows.size()));
}
BENCHMARK(BM_ComputeTable)->ArgNames({"tenths"})->Arg(29)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
