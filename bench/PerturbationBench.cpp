/*
 * Times three perturbation calls at one fixed state, 673.15 and 40.0, for three compositions. The
 * benchmark argument is a component count, which Fluid turns into a composition before the timed
 * loop starts.
 */
#include <benchmark/benchmark.h>

#include "eos/EOS.h"

namespace {

// Fluids of one, two and five components, chosen by the benchmark argument.
const EOS::Composition Fluids[] = {
    {1, 0, 0, 0, 0},
    {0.8, 0, 0.2, 0, 0},
    {0.6, 0.1, 0.1, 0.1, 0.1},
};

const EOS::Composition& Fluid(const benchmark::State& state) {
    switch (state.range(0)) {
        case 1: return Fluids[0];
        case 2: return Fluids[1];
        // Argument 5 lands here, as would any count other than 1 or 2, so a further fluid needs
        // its own case.
        default: return Fluids[2];
    }
}

void BM_PerturbationDerivatives(benchmark::State& state) {
    const auto& x = Fluid(state);
    for (auto _ : state) {
        EOS::PerturbationDerivatives(x, 673.15, 40.0);
        // The sink takes a field of the shared EOS::APert, not a value returned by the call.
        benchmark::DoNotOptimize(EOS::APert.A);
    }
}
BENCHMARK(BM_PerturbationDerivatives)->Arg(1)->Arg(2)->Arg(5);

void BM_PerturbationTerm(benchmark::State& state) {
    const auto& x = Fluid(state);
    for (auto _ : state) benchmark::DoNotOptimize(EOS::PerturbationTerm(2, x, 673.15, 40.0));
}
BENCHMARK(BM_PerturbationTerm)->Arg(1)->Arg(2)->Arg(5);

void BM_PerturbationTermByComponent(benchmark::State& state) {
    const auto& x = Fluid(state);
    for (auto _ : state) benchmark::DoNotOptimize(EOS::PerturbationTermByComponent(2, x, 673.15, 40.0));
}
BENCHMARK(BM_PerturbationTermByComponent)->Arg(1)->Arg(2)->Arg(5);

}  // namespace
