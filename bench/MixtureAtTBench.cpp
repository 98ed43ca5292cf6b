// The model at one composition and temperature against the free forms, which
// prepare what depends on (x, T) at every call: the unit of the volume searches'
// cost is one five-component pressure at a fresh state.
#include <benchmark/benchmark.h>

#include "eos/EOS.h"

namespace {
const EOS::Composition AllFive{0.6, 0.1, 0.1, 0.1, 0.1};
constexpr double T = 673.15, V = 40.0;

// The perturbation sums keep the parts of the last temperature: the fresh
// state's temperature alternates so that no call finds them kept.
template <class Call>
void AtFreshState(benchmark::State& state, Call call) {
    double t = T;
    for (auto _ : state) {
        benchmark::DoNotOptimize(call(t));
        t = t == T ? T + 0.01 : T;
    }
}

void BM_PressureAtFreshState(benchmark::State& state) {
    AtFreshState(state, [](double t) { return EOS::PressureFromArrayForms(AllFive, t, V); });
}
BENCHMARK(BM_PressureAtFreshState);

void BM_PressureFromSetsAtFreshState(benchmark::State& state) {
    AtFreshState(state, [](double t) { return EOS::PressureFromSets(AllFive, t, V); });
}
BENCHMARK(BM_PressureFromSetsAtFreshState);

void BM_SetsAtFreshState(benchmark::State& state) {
    AtFreshState(state, [](double t) { return EOS::DerivativeSetsAt(AllFive, t, V); });
}
BENCHMARK(BM_SetsAtFreshState);

// The prepared state's calls: the first call at each state prepares it, so one
// is made before the timing.
template <class Call>
void AtPreparedState(benchmark::State& state, Call call) {
    const EOS::MixtureAtT mixture(AllFive, T);
    benchmark::DoNotOptimize(mixture.Sets(V));
    benchmark::DoNotOptimize(mixture.Pressure(V));
    double v = V;
    for (auto _ : state) {
        benchmark::DoNotOptimize(call(mixture, v));
        v = v == V ? V + 1e-3 : V;  // no call sees its own volume twice in a row
    }
}

void BM_MixtureAtTPressure(benchmark::State& state) {
    AtPreparedState(state, [](const EOS::MixtureAtT& m, double v) { return m.Pressure(v); });
}
BENCHMARK(BM_MixtureAtTPressure);

void BM_MixtureAtTPressureWithSlope(benchmark::State& state) {
    AtPreparedState(state, [](const EOS::MixtureAtT& m, double v) { return m.PressureWithSlope(v); });
}
BENCHMARK(BM_MixtureAtTPressureWithSlope);

void BM_MixtureAtTPressureFromSets(benchmark::State& state) {
    AtPreparedState(state, [](const EOS::MixtureAtT& m, double v) { return m.PressureFromSets(v); });
}
BENCHMARK(BM_MixtureAtTPressureFromSets);

void BM_MixtureAtTSets(benchmark::State& state) {
    AtPreparedState(state, [](const EOS::MixtureAtT& m, double v) { return m.Sets(v); });
}
BENCHMARK(BM_MixtureAtTSets);

void BM_MixtureAtTFugacityLogSum(benchmark::State& state) {
    AtPreparedState(state, [](const EOS::MixtureAtT& m, double v) { return m.FugacityLogSum(100, v); });
}
BENCHMARK(BM_MixtureAtTFugacityLogSum);
void BM_MixtureAtTFugacities(benchmark::State& state) {
    AtPreparedState(state, [](const EOS::MixtureAtT& m, double v) { return m.FugacitiesAt(100, v); });
}
BENCHMARK(BM_MixtureAtTFugacities);
}  // namespace
