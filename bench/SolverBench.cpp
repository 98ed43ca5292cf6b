#include <benchmark/benchmark.h>

#include <iterator>

#include "eos/EOS.h"

namespace {
const EOS::Composition AllFive{0.6, 0.1, 0.1, 0.1, 0.1};
const EOS::Composition Water{1, 0, 0, 0, 0};

void BM_PressureFromTerms(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(EOS::PressureFromTerms(AllFive, 673.15, 40.0));
}
BENCHMARK(BM_PressureFromTerms);

void BM_FugacitiesFromTerms(benchmark::State& state) {
    for (auto _ : state) EOS::FugacitiesFromTerms(AllFive, 673.15, 100.0, 40.0);
}
BENCHMARK(BM_FugacitiesFromTerms);

void BM_FugacitiesByComponent(benchmark::State& state) {
    for (auto _ : state) EOS::FugacitiesByComponent(AllFive, 673.15, 100.0, 40.0);
}
BENCHMARK(BM_FugacitiesByComponent);

// The bracket of the molar-volume procedure: 0.9 to 1.1 times the estimate.
void BM_VolumeBrentUsualBracket(benchmark::State& state) {
    const double T = 673.15, P = 300;
    const double estimate = EOS::MRKVolume(2, AllFive, T, P);
    for (auto _ : state) benchmark::DoNotOptimize(EOS::VolumeBrent(AllFive, T, P, 0.9 * estimate, 1.1 * estimate, 0));
}
BENCHMARK(BM_VolumeBrentUsualBracket);

void BM_VolumeSecantUsualBracket(benchmark::State& state) {
    const double T = 673.15, P = 300;
    const double estimate = EOS::MRKVolume(2, AllFive, T, P);
    for (auto _ : state) benchmark::DoNotOptimize(EOS::VolumeSecant(AllFive, T, P, 0.9 * estimate, 1.1 * estimate));
}
BENCHMARK(BM_VolumeSecantUsualBracket);

// A bracket around the liquid-like root: the first attempt succeeds.
void BM_PhaseVolumeFirstAttempt(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(EOS::PhaseVolume(0, AllFive, 673.15, 300, 24, 30));
}
BENCHMARK(BM_PhaseVolumeFirstAttempt);

// The two-phase iterations' call: within 5 % of the last volume, liquid and vapour.
void BM_PhaseVolumeNearLastVolume(benchmark::State& state) {
    const EOS::Composition brine{0.95, 0, 0, 0.05, 0};
    for (auto _ : state) {
        benchmark::DoNotOptimize(EOS::PhaseVolume(0, AllFive, 673.15, 300, 0.95 * 26, 1.05 * 26));
        benchmark::DoNotOptimize(EOS::PhaseVolume(1, brine, 623.15, 1, 0.95 * 5000, 1.05 * 5000));
    }
}
BENCHMARK(BM_PhaseVolumeNearLastVolume);

// Water at 573.15 K and 10 MPa from a bracket without a root: both solvers
// fail, then the scans run (liquid upward, vapour downward).
void BM_PhaseVolumeLiquidScan(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(EOS::PhaseVolume(0, Water, 573.15, 10, 20, 25));
}
BENCHMARK(BM_PhaseVolumeLiquidScan);

void BM_PhaseVolumeVapourScan(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(EOS::PhaseVolume(1, Water, 573.15, 10, 20, 25));
}
BENCHMARK(BM_PhaseVolumeVapourScan);

// The automatic temperature search: the range's scan and Brent in its bracket,
// on the states of its tests (the first three once led the secant astray).
struct TemperatureState {
    const char* name;
    EOS::Composition x;
    double T, V;
};
const TemperatureState TemperatureStates[] = {
    {"water 673.15 K", {1, 0, 0, 0, 0}, 673.15, 25.449310735806},
    {"H2O-NaCl 673.15 K", {0.9, 0, 0, 0.1, 0}, 673.15, 23.1988},
    {"H2O-CO2 673.15 K", {0.9, 0.1, 0, 0, 0}, 673.15, 30.842159},
    {"water-methane 673.15 K", {0.8, 0, 0.2, 0, 0}, 673.15, 40},
    {"all five 1000 K", AllFive, 1000, 60},
    {"CO2-CH4 beyond the range", {0, 0.5, 0.5, 0, 0}, 1500, 300},  // the secant answers
};

void BM_AutomaticTemperatureSearch(benchmark::State& state) {
    const TemperatureState& s = TemperatureStates[state.range(0)];
    state.SetLabel(s.name);
    const double P = EOS::PressureTV(s.x, s.T, s.V);
    for (auto _ : state) benchmark::DoNotOptimize(EOS::AutomaticTemperatureSearch(s.x, P, s.V));
}
BENCHMARK(BM_AutomaticTemperatureSearch)
    ->DenseRange(0, std::size(TemperatureStates) - 1)
    ->Unit(benchmark::kMicrosecond);

void BM_MRKVolume(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(EOS::MRKVolume(2, AllFive, 673.15, 100.0));
}
BENCHMARK(BM_MRKVolume);
}  // namespace
