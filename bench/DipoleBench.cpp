/*
 * Times the dipole part of the equation of state at one fixed T and V, so that the runs of each
 * benchmark differ only in the composition its argument picks from a shared table.
 */
#include <benchmark/benchmark.h>

#include "eos/EOS.h"

namespace {
// One, two and five present components (argument 0, 1, 2).
const EOS::Composition Mixtures[] = {{1, 0, 0, 0, 0}, {0.9, 0, 0, 0.1, 0}, {0.6, 0.1, 0.1, 0.1, 0.1}};
constexpr double T = 673.15, V = 40.0;

void BM_DipoleDerivatives(benchmark::State& state) {
    const EOS::Composition& x = Mixtures[state.range(0)];
    for (auto _ : state) {
        // The call's result is read from the shared EOS::ADip, so that is what DoNotOptimize has
        // to keep alive.
        EOS::DipoleDerivatives(x, T, V);
        benchmark::DoNotOptimize(EOS::ADip);
    }
}
BENCHMARK(BM_DipoleDerivatives)->DenseRange(0, 2);

// Mode 2, the fugacity road; modes 0 and 1 cost the same.
void BM_DipoleTerm(benchmark::State& state) {
    const EOS::Composition& x = Mixtures[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(EOS::DipoleTerm(2, x, T, V));
}
BENCHMARK(BM_DipoleTerm)->DenseRange(0, 2);

void BM_DipoleTermByComponent(benchmark::State& state) {
    const EOS::Composition& x = Mixtures[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(EOS::DipoleTermByComponent(2, x, T, V));
}
BENCHMARK(BM_DipoleTermByComponent)->DenseRange(0, 2);
}  // namespace
