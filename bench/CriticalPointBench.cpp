#include <benchmark/benchmark.h>

#include <iterator>

#include "app/ProgramState.h"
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

// The automatic search where the bracket 40-60 cm3/mol alone finds no point:
// 0 H2O-CO2 at x_CO2 = 0.24 (on the line from pure water), 1 all five
// components and 2 all five in equal parts (the line ends before them), 3 a
// brine with NaCl and KCl whose only critical point is on another branch.
void BM_CriticalPointBeyondTheAutomaticBracket(benchmark::State& state) {
    EOS::Initialise();
    const EOS::Composition fluids[] = {
        {0.76, 0.24, 0, 0, 0}, {0.6, 0.1, 0.1, 0.1, 0.1}, {0.2, 0.2, 0.2, 0.2, 0.2}, {0.92, 0, 0, 0.02, 0.06}};
    const EOS::Composition& x = fluids[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(EOS::CriticalPointOfMixture(x, EOS::VolumeBracketing::Automatic, 0, 0, 1));
}
BENCHMARK(BM_CriticalPointBeyondTheAutomaticBracket)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The automatic critical point over a varied table of fluids, two to five
// components, with and without salts, with and without a critical point.
const EOS::Composition VariedFluids[] = {
    {0.9, 0.1, 0, 0, 0},        {0.76, 0.24, 0, 0, 0},     {0.9, 0, 0.1, 0, 0},           {0.97, 0, 0, 0.03, 0},
    {0.85, 0, 0, 0.15, 0},      {0.97, 0, 0, 0, 0.03},     {0.9, 0, 0, 0, 0.1},           {0.87, 0.1, 0, 0.03, 0},
    {0.86, 0.1, 0, 0.02, 0.02}, {0.8, 0.1, 0.1, 0, 0},     {0.96, 0.01, 0.01, 0.01, 0.01}, {0.6, 0.1, 0.1, 0.1, 0.1},
    {0, 0.5, 0.5, 0, 0},        {0.3, 0.7, 0, 0, 0}};
void BM_CriticalPointOfVariedFluids(benchmark::State& state) {
    EOS::Initialise();
    const EOS::Composition& x = VariedFluids[state.range(0)];
    EOS::CriticalPointResult r;
    for (auto _ : state) benchmark::DoNotOptimize(r = EOS::CriticalPointOfMixture(x, EOS::VolumeBracketing::Automatic, 0, 0, 1));
    state.SetLabel(r.Outcome == EOS::CriticalOutcome::Found ? "found" : "none");
}
BENCHMARK(BM_CriticalPointOfVariedFluids)->DenseRange(0, std::size(VariedFluids) - 1)->Unit(benchmark::kMillisecond);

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
