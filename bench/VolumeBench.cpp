#include <benchmark/benchmark.h>

#include "bench/WindowBenchSupport.h"
#include "eos/EOS.h"
#include "windows/calc/VolumeWindow.h"

namespace {

const EOS::Composition AllFive{0.6, 0.1, 0.1, 0.1, 0.1};
const EOS::Composition H2OCO2{0.8, 0.2, 0, 0, 0};

// Dense, liquid-like states of the five-component fluid: at 673.15 K and 200 MPa
// the root lies outside the estimate's bracket (Brent fails, the secant finds
// it in about 100 iterations); at 973.15 K and 900 MPa Brent finds it in it.
void BM_MolarVolumeAtTP_LiquidLike(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(EOS::MolarVolumeAtTP(AllFive, 673.15, 200, EOS::VolumeBracketing::Automatic));
}
BENCHMARK(BM_MolarVolumeAtTP_LiquidLike)->Unit(benchmark::kMicrosecond);

void BM_MolarVolumeAtTP_LiquidLikeInBracket(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(EOS::MolarVolumeAtTP(AllFive, 973.15, 900, EOS::VolumeBracketing::Automatic));
}
BENCHMARK(BM_MolarVolumeAtTP_LiquidLikeInBracket)->Unit(benchmark::kMicrosecond);

// A dilute, vapour-like state.

void BM_MolarVolumeAtTP_VapourLike(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(EOS::MolarVolumeAtTP(AllFive, 1073.15, 5, EOS::VolumeBracketing::Automatic));
}
BENCHMARK(BM_MolarVolumeAtTP_VapourLike)->Unit(benchmark::kMicrosecond);

// One click of "calculate": the fluid's volume, the pure-component and partial
// volumes, the ideal mixture and the list.
void BenchVolumeWindow(benchmark::State& state, const EOS::Composition& x, const char* T, const char* P) {
    StartWindowBenchmark();
    EOS::MoleFractions = x;
    VolumeWindow* w = VolumeWindowInstance();
    Enter(w, "dataEntryT", T);
    Enter(w, "dataEntryP", P);
    QAbstractButton* calculate = Button(w, "calculate");
    for (auto _ : state) calculate->click();
    w->close();
}

void BM_VolumeWindowCalculate_H2OCO2(benchmark::State& state) { BenchVolumeWindow(state, H2OCO2, "673.15", "100"); }
BENCHMARK(BM_VolumeWindowCalculate_H2OCO2)->Unit(benchmark::kMillisecond);

void BM_VolumeWindowCalculate_AllFive(benchmark::State& state) { BenchVolumeWindow(state, AllFive, "673.15", "200"); }
BENCHMARK(BM_VolumeWindowCalculate_AllFive)->Unit(benchmark::kMillisecond);

// The analysis table: 1001 pressures and rows.
void BM_VolumeAnalysisTable(benchmark::State& state) {
    StartWindowBenchmark();
    EOS::MoleFractions = AllFive;
    MathAnal* w = MathAnalInstance();
    w->Analyse(673.15, 200);
    Enter(w, "dataEntryLower", "30");
    Enter(w, "dataEntryUpper", "60");
    QAbstractButton* calculate = Button(w, "calculate");
    for (auto _ : state) calculate->click();
    w->close();
}
BENCHMARK(BM_VolumeAnalysisTable)->Unit(benchmark::kMillisecond);

}  // namespace
