#include <benchmark/benchmark.h>

#include <iterator>
#include <vector>

#include "app/ProgramState.h"
#include "bench/WindowBenchSupport.h"
#include "eos/EOS.h"
#include "windows/calc/MathAnal.h"
#include "windows/calc/QtzSolubilityWindow.h"
#include "windows/calc/VolumeWindow.h"

namespace {

const EOS::Composition AllFive{0.6, 0.1, 0.1, 0.1, 0.1};
const EOS::Composition H2OCO2{0.8, 0.2, 0, 0, 0};

// Dense, liquid-like states of the five-component fluid: at 673.15 K and 200 MPa
// the root lies outside the estimate's bracket (Brent fails there, the search
// of the whole volume range finds it); at 973.15 K and 900 MPa Brent finds it in it.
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

// The automatic search over the states of its tests: the salt-bearing liquids
// and the states with a second falling root need the whole-range search, the
// others find their root in the estimate's bracket (the typical case).
struct SearchState {
    const char* name;
    EOS::Composition x;
    double T, P;
};
const SearchState SearchStates[] = {
    {"all five 873.15 K 100 MPa", {0.6, 0.1, 0.1, 0.1, 0.1}, 873.15, 100},
    {"H2O-NaCl 673.15 K 10 MPa", {0.9, 0, 0, 0.1, 0}, 673.15, 10},
    {"salt-rich brine", {0.5, 0, 0, 0.3, 0.2}, 873.15, 50},
    {"NaCl-rich melt", {0.4, 0, 0, 0.6, 0}, 1000, 200},
    {"H2O-KCl", {0.7, 0, 0, 0, 0.3}, 900, 20},
    {"H2O-NaCl liquid and vapour", {0.9, 0, 0, 0.1, 0}, 673.15, 5},
    {"H2O-CO2-NaCl liquid and vapour", {0.8, 0.1, 0, 0.1, 0}, 573.15, 2},
    {"H2O-NaCl low pressure", {0.9, 0, 0, 0.1, 0}, 873.15, 5},
    {"CO2-rich vapour", {0.1, 0.9, 0, 0, 0}, 700, 5},
    {"CO2-CH4 gas", {0, 0.5, 0.5, 0, 0}, 700, 10},
    {"water liquid 573.15 K 10 MPa", {1, 0, 0, 0, 0}, 573.15, 10},
    {"water vapour 583.15 K 1 MPa", {1, 0, 0, 0, 0}, 583.15, 1},
    {"H2O-NaCl liquid in the bracket, vapour stable", {0.95, 0, 0, 0.05, 0}, 623.15, 2},
    {"near the lowest volume", {0.8, 0, 0, 0.2, 0}, 1100, 3000},
    // Brent stops on the bracket's end beside the root; Newton polishes it.
    {"bracket end beside the root",
     {0.8735 / 0.999983, 0.02817 / 0.999983, 0.008043 / 0.999983, 0.02851 / 0.999983, 0.06176 / 0.999983},
     1194.23, 14.4609},
};

void BM_MolarVolumeAtTP_Automatic(benchmark::State& state) {
    const SearchState& s = SearchStates[state.range(0)];
    state.SetLabel(s.name);
    for (auto _ : state)
        benchmark::DoNotOptimize(EOS::MolarVolumeAtTP(s.x, s.T, s.P, EOS::VolumeBracketing::Automatic));
}
BENCHMARK(BM_MolarVolumeAtTP_Automatic)
    ->DenseRange(0, std::size(SearchStates) - 1)
    ->Unit(benchmark::kMicrosecond);

// The searches behind the volume window's results: the volume with the slope of its
// isotherm, then the pure-component and partial volumes (ten volume searches for all five).
void BM_MolarVolumeAndSlopeAtTP(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(EOS::MolarVolumeAndSlopeAtTP(AllFive, 673.15, 200, EOS::VolumeBracketing::Automatic));
}
BENCHMARK(BM_MolarVolumeAndSlopeAtTP)->Unit(benchmark::kMicrosecond);

void BM_MixtureVolumesAtTP(benchmark::State& state) {
    const double V = EOS::MolarVolumeAtTP(AllFive, 673.15, 200, EOS::VolumeBracketing::Automatic).V;
    for (auto _ : state) benchmark::DoNotOptimize(EOS::MixtureVolumesAtTP(AllFive, 673.15, 200, V));
}
BENCHMARK(BM_MixtureVolumesAtTP)->Unit(benchmark::kMicrosecond);

// The analysis window's 1001 pressures, without the list.
void BM_VolumeZeroFunctionTable(benchmark::State& state) {
    const std::vector<double> volumes = EOS::TableArguments(30, 60, EOS::ZeroFunctionSteps);
    for (auto _ : state) benchmark::DoNotOptimize(EOS::VolumeZeroFunctionTable(AllFive, 673.15, 200, volumes));
}
BENCHMARK(BM_VolumeZeroFunctionTable)->Unit(benchmark::kMicrosecond);

// One click of "calculate" of the quartz-solubility window: the volume, then the three estimates.
void BM_QtzSolubilityWindowCalculate(benchmark::State& state) {
    StartWindowBenchmark();
    EOS::MoleFractions = {0.8, 0.1, 0, 0.1, 0};
    QtzSolubilityWindow* w = QtzSolubilityWindowInstance();
    Enter(w, "dataEntryT", "773.15");
    Enter(w, "dataEntryP", "200");
    QAbstractButton* calculate = Button(w, "calculate");
    for (auto _ : state) calculate->click();
    w->close();
}
BENCHMARK(BM_QtzSolubilityWindowCalculate)->Unit(benchmark::kMicrosecond);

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
