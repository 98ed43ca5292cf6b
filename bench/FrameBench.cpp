/*
 * Times separate calls of the equation of state without a window; all but the spinodal search use
 * one five-component fluid at 673.15 K and volume 40, so their times can be set against each
 * other.
 */
#include <benchmark/benchmark.h>

#include "eos/EOS.h"

namespace {
const EOS::Composition AllFive{0.6, 0.1, 0.1, 0.1, 0.1};

void BM_HardSphereDerivatives(benchmark::State& state) {
    for (auto _ : state) {
        EOS::HardSphereDerivatives(AllFive, 673.15, 40.0);
        benchmark::DoNotOptimize(EOS::AHs);
    }
}
BENCHMARK(BM_HardSphereDerivatives);

void BM_HardSphereTerm(benchmark::State& state) {
    // The argument is passed on as the mode itself, not as an index into a table.
    const std::int64_t mode = state.range(0);
    for (auto _ : state) benchmark::DoNotOptimize(EOS::HardSphereTerm(mode, AllFive, 673.15, 40.0));
}
BENCHMARK(BM_HardSphereTerm)->Arg(0)->Arg(1)->Arg(2);

void BM_PressureTV(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(EOS::PressureTV(AllFive, 673.15, 40.0));
}
BENCHMARK(BM_PressureTV);

void BM_StabilityDeterminant(benchmark::State& state) {
    for (auto _ : state) {
        // Built anew in each pass, so the time covers filling the matrix as well as taking its
        // determinant.
        EOS::Matrix Q = EOS::StabilityMatrix(AllFive, 673.15, 40.0);
        benchmark::DoNotOptimize(EOS::DeterminantLU(Q));
    }
}
BENCHMARK(BM_StabilityDeterminant);

void BM_CriticalDeterminant(benchmark::State& state) {
    for (auto _ : state) {
        EOS::Matrix K = EOS::CriticalMatrix(AllFive, 673.15, 40.0);
        benchmark::DoNotOptimize(EOS::DeterminantLU(K));
    }
}
BENCHMARK(BM_CriticalDeterminant);

void BM_SpinodalTemperature(benchmark::State& state) {
    const EOS::Composition x{0.9, 0.1, 0, 0, 0};
    for (auto _ : state) benchmark::DoNotOptimize(EOS::SpinodalTemperature(x, 60.0, 573.15, 673.15));
}
BENCHMARK(BM_SpinodalTemperature);
}  // namespace
