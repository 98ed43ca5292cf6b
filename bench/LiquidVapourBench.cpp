#include <benchmark/benchmark.h>

#include <QLabel>

#include "app/ProgramState.h"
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

// The automatic split where every road is tried and none is sound: pure water
// at 700 K and 60 cm3/mol, beyond its critical point, which the bubble and dew
// points at T say is one phase; the five-component fluid at 610 K and 100
// cm3/mol, whose direct run uses up its iterations and which is continued from
// its bubble point and heated from lower temperatures.
void BM_AutomaticSplitNoneSound(benchmark::State& state, EOS::Composition x, double T, double V) {
    for (auto _ : state) {
        const EOS::LiquidVapourResult r = EOS::LiquidVapourEquilibrium(x, T, V);
        if (r.Sound()) state.SkipWithError("a sound split where none was found before");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK_CAPTURE(BM_AutomaticSplitNoneSound, OnePhase, EOS::Composition{1, 0, 0, 0, 0}, 700, 60)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AutomaticSplitNoneSound, FiveComponents610, EOS::Composition{0.88, 0.09, 0.02, 0.006, 0.004},
                  610, 100)
    ->Unit(benchmark::kMillisecond);

// The automatic split near a critical point, where the substitution cannot get:
// H2O-NaCl 0.95/0.05 at 873.15 K and 45.45 cm3/mol (83.5 MPa), heated from a
// lower temperature; pure water 0.005 K below its critical temperature.
void BM_AutomaticSplitNearCritical(benchmark::State& state, EOS::Composition x, double T, double V) {
    for (auto _ : state) {
        const EOS::LiquidVapourResult r = EOS::LiquidVapourEquilibrium(x, T, V);
        if (!r.Sound()) state.SkipWithError("no sound split");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK_CAPTURE(BM_AutomaticSplitNearCritical, WaterNaCl873, EOS::Composition{0.95, 0, 0, 0.05, 0}, 873.15, 45.45)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AutomaticSplitNearCritical, Water648_52, EOS::Composition{1, 0, 0, 0, 0}, 648.52, 61.78)
    ->Unit(benchmark::kMillisecond);
// H2O-KCl 0.93/0.07 at 805 K and 200 cm3/mol (23.71 MPa), heated from 20 K below.
BENCHMARK_CAPTURE(BM_AutomaticSplitNearCritical, WaterKCl805, EOS::Composition{0.93, 0, 0, 0, 0.07}, 805, 200)
    ->Unit(benchmark::kMillisecond);
// Denser than its bubble-point liquid, split at its own pressure beside a phase below
// its tangent plane: H2O-CO2-NaCl 0.79/0.2/0.01 at 594.58 K and 28.04 cm3/mol (171.08
// MPa), and a bulk of it beyond its critical point at 700 K, found one phase so.
BENCHMARK_CAPTURE(BM_AutomaticSplitNearCritical, DenseSaltyCarbonated, EOS::Composition{0.79, 0.2, 0, 0.01, 0},
                  594.58, 28.0435893717)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AutomaticSplitNoneSound, OnePhaseSaltyCarbonated, EOS::Composition{0.79, 0.2, 0, 0.01, 0}, 700,
                  30)
    ->Unit(benchmark::kMillisecond);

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
