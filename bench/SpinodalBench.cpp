#include <benchmark/benchmark.h>

#include "app/ProgramState.h"
#include "bench/WindowBenchSupport.h"
#include "eos/EOS.h"
#include "windows/calc/SpinodalWindow.h"

// The spinodal window's automatic search (the cascade alone and one click of
// "calculate") and its analysis table of 101 determinants (offscreen).
namespace {

const EOS::Composition H2OCO2{0.9, 0.1, 0, 0, 0};
const EOS::Composition H2ONaCl{0.9, 0, 0, 0.1, 0};

// 0: H2O-CO2 at 30 cm3/mol, whose first search ends below every interval (one search);
// 1: H2O-NaCl at 60 cm3/mol, two temperatures, all five intervals searched;
// 2: methane at 100 cm3/mol, no spinodal: five searches use up their 201 steps;
// 3: all five components at 40 cm3/mol, the same with 6 x 6 matrices.
void BM_AutomaticSpinodal(benchmark::State& state) {
    const struct {
        EOS::Composition x;
        double V;
    } cases[] = {{H2OCO2, 30}, {H2ONaCl, 60}, {{0, 0, 1, 0, 0}, 100}, {{0.2, 0.2, 0.2, 0.2, 0.2}, 40}};
    const auto& c = cases[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(EOS::AutomaticSpinodal(c.x, c.V));
}
BENCHMARK(BM_AutomaticSpinodal)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The scan the critical-point search follows, at one volume: 0 H2O-CO2 at 60
// cm3/mol (found by the first pair), 1 five equal parts at 40 (every search
// circles), 2 CO2-CH4 at 40 (the determinant stays below 0).
void BM_SpinodalTemperatureScan(benchmark::State& state) {
    const struct {
        EOS::Composition x;
        double V;
    } cases[] = {{H2OCO2, 60}, {{0.2, 0.2, 0.2, 0.2, 0.2}, 40}, {{0, 0.5, 0.5, 0, 0}, 40}};
    const auto& c = cases[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(EOS::SpinodalTemperatureScan(c.x, c.V));
}
BENCHMARK(BM_SpinodalTemperatureScan)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The spinodal window's procedure: the automatic search and the pressure at its point.
void BM_SpinodalPointAtV(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(EOS::SpinodalPointAtV(H2ONaCl, 60));
}
BENCHMARK(BM_SpinodalPointAtV)->Unit(benchmark::kMicrosecond);

// The analysis window's 101 determinants, without the list.
void BM_StabilityDeterminantTable(benchmark::State& state) {
    const EOS::Composition x{0.6, 0.1, 0.1, 0.1, 0.1};
    for (auto _ : state) benchmark::DoNotOptimize(EOS::StabilityDeterminantTable(x, 40, 200, 600));
}
BENCHMARK(BM_StabilityDeterminantTable)->Unit(benchmark::kMicrosecond);

void BM_SpinodalWindowCalculate(benchmark::State& state) {
    StartWindowBenchmark();
    EOS::MoleFractions = H2ONaCl;
    SpinodalWindow* w = SpinodalWindowInstance();
    Enter(w, "dataEntryV", "60");
    QAbstractButton* calculate = Button(w, "calculate");
    for (auto _ : state) calculate->click();
    w->close();
}
BENCHMARK(BM_SpinodalWindowCalculate)->Unit(benchmark::kMillisecond);

void BM_SpinodalAnalysisTable(benchmark::State& state) {
    StartWindowBenchmark();
    EOS::MoleFractions = {0.6, 0.1, 0.1, 0.1, 0.1};
    MathAnalSpin* w = MathAnalSpinInstance();
    w->Analyse(40);
    Enter(w, "dataEntryLower", "200");
    Enter(w, "dataEntryUpper", "600");
    QAbstractButton* calculate = Button(w, "calculate");
    for (auto _ : state) calculate->click();
    w->close();
}
BENCHMARK(BM_SpinodalAnalysisTable)->Unit(benchmark::kMillisecond);

}  // namespace
