#include <benchmark/benchmark.h>

#include <QLabel>

#include "bench/WindowBenchSupport.h"
#include "eos/EOS.h"
#include "windows/calc/LiquidVapourEq.h"

namespace {

// Water with CO2 and NaCl at 673.15 K and 60 cm3/mol: the split converges in 61
// iterations from its first approach.
const EOS::Composition ThreeComponents{0.85, 0.1, 0, 0.05, 0};

void BM_LiquidVapourSplitThreeComponents(benchmark::State& state) {
    for (auto _ : state) {
        const EOS::LiquidVapourResult r = EOS::LiquidVapourEquilibrium(ThreeComponents, 673.15, 60);
        if (!r.Converged()) state.SkipWithError("the split did not converge");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_LiquidVapourSplitThreeComponents)->Unit(benchmark::kMillisecond);

// The same through the window: the first approach and the final calculation.
void BM_LiquidVapourWindowThreeComponents(benchmark::State& state) {
    StartWindowBenchmark();
    EOS::MoleFractions = ThreeComponents;
    LiquidVapourEq window;
    Enter(&window, "dataEntryV", "60");
    Enter(&window, "dataEntryT", "673.15");
    for (auto _ : state) {
        Button(&window, "calculate_first")->click();
        Button(&window, "calculate_final")->click();
        if (window.findChild<QLabel*>("Answer")->text().isEmpty()) state.SkipWithError("no split shown");
    }
}
BENCHMARK(BM_LiquidVapourWindowThreeComponents)->Unit(benchmark::kMillisecond);

}  // namespace
