#include <benchmark/benchmark.h>

#include "eos/EOS.h"

namespace {
const EOS::Composition AllFive{0.6, 0.1, 0.1, 0.1, 0.1};

void BM_PerturbationDerivatives(benchmark::State& state) {
    for (auto _ : state) EOS::PerturbationDerivatives(AllFive, 673.15, 40.0);
}
BENCHMARK(BM_PerturbationDerivatives);
}  // namespace
