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
    const std::int64_t mode = state.range(0);
    for (auto _ : state) benchmark::DoNotOptimize(EOS::HardSphereTerm(mode, AllFive, 673.15, 40.0));
}
BENCHMARK(BM_HardSphereTerm)->Arg(0)->Arg(1)->Arg(2);

void BM_PressureTV(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(EOS::PressureTV(AllFive, 673.15, 40.0));
}
BENCHMARK(BM_PressureTV);
}  // namespace
