// "Fit to the boxes": finding the largest contents size at which both contents boxes print
// every line, for an album of N tracks. 99 tracks never fit (at 8 points a 93 mm box holds
// under 30 lines), so the search ends after its first layout; 28 tracks fit at 8 points only
// and 3 at a large size, each after the whole search (seven layouts of both boxes).
#include "ContentsFit.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <string>

namespace {

DesignFields album(int tracks)
{
    DesignFields design;
    design.title = "Bench Band - Bench Album";
    for (int i = 1; i <= tracks; ++i)
        design.contents.push_back(std::to_string(i) + ". Song number " + std::to_string(i)
                                  + " of the album  3:45");
    return design;
}

void FindContentsFit(benchmark::State &state)
{
    const DesignFields design = album(static_cast<int>(state.range(0)));
    ContentsFit fit;
    for (auto _ : state) {
        fit = findContentsFit(design);
        benchmark::DoNotOptimize(fit);
    }
    state.counters["size"] = fit.size.value_or(0);
}
BENCHMARK(FindContentsFit)->Arg(99)->Arg(28)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
