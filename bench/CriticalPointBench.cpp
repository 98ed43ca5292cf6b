#include <benchmark/benchmark.h>

#include "bench/WindowBenchSupport.h"
#include "eos/EOS.h"
#include "windows/calc/CriticalPointWindow.h"

// The critical-point search from the automatic bracket and the analysis table,
// as procedures and as the windows' clicks run them (offscreen).
namespace {

const EOS::Composition Reference{0.9, 0.1, 0, 0, 0};
const EOS::Composition AllFive{0.6, 0.2, 0.1, 0.05, 0.05};

void BM_CriticalPointOfMixture(benchmark::State& state) {
    EOS::Initialise();
    const EOS::Composition& x = state.range(0) == 0 ? Reference : AllFive;
    const auto bracketing = state.range(0) == 0 ? EOS::VolumeBracketing::Automatic : EOS::VolumeBracketing::Manual;
    for (auto _ : state) benchmark::DoNotOptimize(EOS::CriticalPointOfMixture(x, bracketing, 30, 40, 1));
}
// 0: H2O-CO2 from the automatic bracket, 1: all five components from 30-40 cm3/mol.
BENCHMARK(BM_CriticalPointOfMixture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// From the automatic bracket where 40-60 cm3/mol alone finds no point, so that
// the search looks along the spinodal: 0 H2O-CO2 at x_CO2 = 0.24, 1 all five
// components, 2 all five in equal parts (no point anywhere: the whole scan).
void BM_CriticalPointBeyondTheAutomaticBracket(benchmark::State& state) {
    EOS::Initialise();
    const EOS::Composition fluids[] = {{0.76, 0.24, 0, 0, 0}, {0.6, 0.1, 0.1, 0.1, 0.1}, {0.2, 0.2, 0.2, 0.2, 0.2}};
    const EOS::Composition& x = fluids[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(EOS::CriticalPointOfMixture(x, EOS::VolumeBracketing::Automatic, 0, 0, 1));
}
BENCHMARK(BM_CriticalPointBeyondTheAutomaticBracket)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_CriticalPointWindowCalculate(benchmark::State& state) {
    StartWindowBenchmark();
    EOS::MoleFractions = Reference;
    CriticalPointWindow* w = CriticalPointWindowInstance();
    QAbstractButton* calculate = Button(w, "calculate");
    for (auto _ : state) calculate->click();
    w->close();
}
BENCHMARK(BM_CriticalPointWindowCalculate)->Unit(benchmark::kMillisecond);

void BM_CriticalDeterminantTable(benchmark::State& state) {
    EOS::Initialise();
    for (auto _ : state) benchmark::DoNotOptimize(EOS::CriticalDeterminantTable(Reference, 40, 60));
}
BENCHMARK(BM_CriticalDeterminantTable)->Unit(benchmark::kMillisecond);

void BM_CriticalAnalysisTable(benchmark::State& state) {
    StartWindowBenchmark();
    EOS::MoleFractions = Reference;
    MathAnalCrit* w = MathAnalCritInstance();
    Enter(w, "dataEntryLower", "40");
    Enter(w, "dataEntryUpper", "60");
    QAbstractButton* calculate = Button(w, "calculate");
    for (auto _ : state) calculate->click();
    w->close();
}
BENCHMARK(BM_CriticalAnalysisTable)->Unit(benchmark::kMillisecond);

}  // namespace
